#include "base/DataPaths.h"
#include "base/Files.h"
#include "localservice/DataStorage.h"
#include "service/CollectStrategy.h"
#include "service/VTLServerManager.h"
#include "tests/support/ServiceTest.h"

namespace
{
constexpr char Operation[] = "GetServiceCollectStrategy";

class Strategy : public ServiceTest
{
protected:
    // The job is given the record as it was before the domain got its application id.
    void RunJob(InitState state = InitState::Initialised)
    {
        const DomainApiRecord record{.domain = domain, .initState = state, .collectStrategyText = "stale"};
        theApp.m_pThreadController->AddJob(std::make_unique<CKC_JobGetCollectStrategy>(record));
        FinishJobs();
    }

    std::optional<std::string> File() const { return ReadWholeFile(GetCollectStrategyFilePath(domain)); }
};

TEST(StrategyText, GivesPairsInOrderAndNoneForWhatIsNoListOfNames)
{
    const std::pair<const char*, CollectStrategy> cases[] = {
        {R"({"B": ["x"], "A": ["é", 2, true]})", {{L"A", L"é"}, {L"A", L"2"}, {L"A", L"true"}, {L"B", L"x"}}},
        {R"({"A": null, "B": "x", "C": {"x": "y"}, "D": [null, [], {}, "z"]})", {{L"D", L"z"}}},
        {R"([["x"]])", {}},
        {"<html>", {}},
    };
    for (const auto& [json, pairs] : cases)
        EXPECT_EQ(ParseCollectStrategy(json), pairs) << json;
}

TEST_F(Strategy, TheDefaultIsReadAtStartUp)
{
    EXPECT_THAT(records.defaultCollectStrategy, IsEmpty());
    // Found while loaded: an unloaded plug-in asks the host nothing.
    const std::wstring path = GetCollectStrategyFilePath(L"");
    editor.plugin.Unload();
    PutFile(path, "{\"vTLCreate\": [\"SaveAutoCreateVersionID\"]}\0junk"s);
    Load();
    EXPECT_EQ(records.defaultCollectStrategy, (CollectStrategy{{L"vTLCreate", L"SaveAutoCreateVersionID"}}));
}

TEST_F(Strategy, TheThirdAttemptIsStoredAsItCameBesideTheRecordsOtherFields)
{
    const std::string json = "{ \"A\" : [\"é\"] }\r\n";
    records.Set(domain, {.cAppID = L"set meanwhile"});
    library.Answer(Operation, json);
    library.Fail(Operation, 2);
    RunJob();

    const DomainApiRecord record = records.Find(domain).value();
    EXPECT_EQ(record.collectStrategy, (CollectStrategy{{L"A", L"é"}}));
    EXPECT_EQ(record.collectStrategyText, json);
    EXPECT_EQ(record.cAppID, L"set meanwhile");
    EXPECT_EQ(File(), json);
    EXPECT_THAT(records.defaultCollectStrategy, IsEmpty());

    library.Answer(Operation, "<html>");
    RunJob();
    EXPECT_THAT(records.Find(domain)->collectStrategy, IsEmpty());
    EXPECT_EQ(File(), "<html>");
}

TEST_F(Strategy, NothingIsStoredWithoutAnAnswerAndQuittingEndsTheAttempts)
{
    const auto attempts = [&] { return library.Calls(Operation).size(); };
    RunJob(InitState::Failed);
    EXPECT_EQ(attempts(), 0u);
    library.Answer(Operation, "");
    RunJob();
    EXPECT_EQ(attempts(), 1u);
    library.Fail(Operation);
    RunJob();
    EXPECT_EQ(attempts(), 4u);

    g_pDataStorage->quitFlag = true;
    RunJob();
    EXPECT_EQ(attempts(), 4u);
    CVTLServerManager::GetServiceCollectStrategy(domain);
    EXPECT_EQ(attempts(), 5u);

    EXPECT_FALSE(records.Find(domain));
    EXPECT_EQ(File(), std::nullopt);
}
} // namespace
