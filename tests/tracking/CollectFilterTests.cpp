#include "tests/tracking/TrackingTest.h"
#include "tracking/CollectFilter.h"

#include <tuple>

namespace
{
using CollectFilter = TrackingTest;

const CollectStrategy OpenOnly{{L"ReadOnly", L"Open"}};
const CollectStrategy CloseOnly{{L"ReadOnly", L"Close"}};

TEST_F(CollectFilter, DecidesByPauseClaimSettingsAndStrategy)
{
    struct Row
    {
        const char* name;
        bool paused = false;
        int claim = TrackedDocRecord::Unclaimed;
        bool hostAllows = true;
        bool userAllows = true;
        CollectStrategy defaults{};
        CollectStrategy own{};
        const wchar_t* type = L"ReadOnly";
        const wchar_t* operatorName = L"Open";
        bool collected = true;
    };
    const Row rows[] = {
        {.name = "a pause stops everything", .paused = true, .claim = 0, .collected = false},
        {.name = "the host forbids it", .hostAllows = false, .collected = false},
        {.name = "the user forbids it", .userAllows = false, .collected = false},
        {.name = "claim 2 follows the user", .claim = 2, .userAllows = false, .collected = false},
        {.name = "claim 0 does not ask the user", .claim = 0, .hostAllows = false, .userAllows = false},
        {.name = "claim 1 does not ask the user",
         .claim = 1,
         .userAllows = false,
         .defaults = CloseOnly,
         .own = OpenOnly},
        {.name = "no cached strategy takes all", .own = CloseOnly},
        {.name = "the default stands in", .defaults = OpenOnly},
        {.name = "the default refuses", .defaults = CloseOnly, .collected = false},
        {.name = "the domain's own refuses", .defaults = OpenOnly, .own = CloseOnly, .collected = false},
        {.name = "the operator is exact", .defaults = OpenOnly, .operatorName = L"open", .collected = false},
        {.name = "the type is exact", .defaults = OpenOnly, .type = L"readOnly", .collected = false},
    };

    const Document doc = sandbox::AddDocument({L"C:\\a.pdf"});
    for (const Row& row : rows)
    {
        g_pDataStorage->collectionPaused = row.paused;
        editor.facts.canCollectData = row.hostAllows;
        SetRegText(HKEY_CURRENT_USER, std::wstring(HostKey) + L"\\Preferences\\General", L"bCollectData",
                   row.userAllows ? L"1" : L"0");
        records.defaultCollectStrategy = row.defaults;
        records.Update(domain, [&](DomainApiRecord& record) { record.collectStrategy = row.own; });
        theApp.SetDocRecord({.doc = doc, .claim = row.claim, .domain = domain});

        EXPECT_EQ(IsOperationCollected(doc, row.type, row.operatorName), row.collected) << row.name;
        AddUserOperation(theApp.GetDocRecord(doc), {row.type, row.operatorName, L"now", ""});
        EXPECT_EQ(TakeQueued().size(), row.collected ? 1u : 0u) << row.name;
    }
}

TEST_F(CollectFilter, AnUnlistedDocumentIsAnUnclaimedOneOfNoDomain)
{
    records.defaultCollectStrategy = CloseOnly;
    records.Update(L"", [](DomainApiRecord& record) { record.collectStrategy = OpenOnly; });
    EXPECT_TRUE(IsOperationCollected(sandbox::AddDocument({L"C:\\a.pdf"}), L"ReadOnly", L"Open"));
    editor.facts.canCollectData = false;
    EXPECT_FALSE(IsOperationCollected(sandbox::AddDocument({L"C:\\b.pdf"}), L"ReadOnly", L"Open"));
}

TEST_F(CollectFilter, AutomaticVersionsAreAPairOfTheStrategy)
{
    EXPECT_TRUE(IsAutoCreateVersionCollected(domain)) << "no cached strategy";
    records.defaultCollectStrategy = OpenOnly;
    EXPECT_FALSE(IsAutoCreateVersionCollected(domain));
    records.Update(domain, [](DomainApiRecord& record) {
        record.collectStrategy = {{L"vTLCreate", L"SaveAutoCreateVersionID"}};
    });
    EXPECT_TRUE(IsAutoCreateVersionCollected(domain));
}

TEST_F(CollectFilter, QueuesTheRecordJoinedWithTheOperationAndDropsCommentsOfType5)
{
    const Document doc = sandbox::AddDocument({L"C:\\a.pdf"});
    const TrackedDocRecord record{
        .doc = doc,
        .signInState = 1,
        .cAppID = L"app",
        .docIdUrl = L"d/cDocID/1",
        .endPoint = L"server",
        .versionIdUrl = L"d/cVersionID/2",
        .userId = "u",
        .filePath = L"C:\\a.pdf",
        .fileName = L"a.pdf",
    };
    AddUserOperation(record, {L"Comment", L"Comment", L"now", "{}"});
    host.DetailsOf(doc).type = 5;
    AddUserOperation(record, {L"Comment", L"Comment", L"now", "{}"});
    AddUserOperation(record, {L"Edit", L"Comment", L"later", ""});

    const std::vector<OperationInfo> queued = TakeQueued();
    ASSERT_EQ(queued.size(), 2u);
    const OperationInfo& first = queued[0];
    EXPECT_EQ(first.type, UserOperationType);
    EXPECT_EQ(first.doc, nullptr);
    EXPECT_TRUE(first.userIdNeeded);
    EXPECT_EQ(first.domain, L"server") << "the end point stands in for a domain";
    EXPECT_EQ(std::tie(first.cAppID, first.cDocID, first.cVersionID, first.docName, first.docPath, first.startTime),
              std::make_tuple(record.cAppID, record.docIdUrl, record.versionIdUrl, record.fileName, record.filePath,
                              std::wstring(L"now")));
    EXPECT_EQ(first.cUserID, "u");
    EXPECT_EQ(first.operands, "{}");
    EXPECT_EQ(queued[1].operatorType, L"Edit");
}
} // namespace
