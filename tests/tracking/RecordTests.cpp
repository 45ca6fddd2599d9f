#include "base/HostStrings.h"
#include "tests/support/ServiceTest.h"
#include "tracking/DomainAccess.h"
#include "tracking/ServerList.h"

#include <thread>

using Records = ServiceTest;

TEST_F(Records, ADocumentHasOneRecordInTheOrderOfOpening)
{
    const Document a = sandbox::AddDocument({L"a"}), b = sandbox::AddDocument({L"b"}), c = sandbox::AddDocument({L"c"});
    theApp.SetDocRecord({.doc = a});
    theApp.SetDocRecord({.doc = b, .docIdUrl = L"doc", .versionIdUrl = L"version"});
    theApp.SetDocRecord({.doc = a, .docIdUrl = L"doc", .versionIdUrl = L"version"});

    const auto isOf = [](Document doc) { return testing::Field(&TrackedDocRecord::doc, doc); };
    EXPECT_THAT(theApp.FindDocRecords(L"doc", L"version"), ElementsAre(isOf(a), isOf(b)));
    EXPECT_THAT(theApp.FindDocRecords(L"doc", L"Version"), IsEmpty());
    EXPECT_EQ(theApp.GetDocRecord(a).docIdUrl, L"doc");
    EXPECT_THAT(theApp.GetDocRecord(c), isOf(c));
    EXPECT_EQ(theApp.m_openDocs.size(), 2u);
}

TEST_F(Records, DomainsAreExactKeysAndOnlyTheAppIdFallsBackOnTheCurrentOne)
{
    records.Set(domain, {.usertoken = "token"});
    SetDomainAppId(domain, L"äpp");
    SetDomainAppId(L"other", L"other app");

    EXPECT_EQ(GetDomainUserToken(domain), "token");
    EXPECT_EQ(GetDomainUserToken(L""), "");
    EXPECT_FALSE(records.Find(L"Other"));
    EXPECT_EQ(records.Find(L"other")->domain, L"other");
    EXPECT_EQ(records.Find(L"other")->initState, InitState::NotInitialised);

    const auto appIdOf = [&](const wchar_t* name) {
        return AskBytes(VeltraGetAppId, PublishedTable(), CHostWideString(name).Get());
    };
    EXPECT_EQ(appIdOf(L""), "äpp");
    EXPECT_EQ(appIdOf(L"other"), "other app");
    library.Fail("GetCurrentDomain");
    EXPECT_EQ(appIdOf(L""), "");
}

TEST_F(Records, ScansCoverEveryDomain)
{
    records.Set(L"a", {.untreatedNotify = 2});
    records.Set(L"b", {.lsState = LocalServiceState::Starting, .untreatedNotify = 3});
    EXPECT_TRUE(records.HasLocalServiceState(LocalServiceState::Starting));
    EXPECT_FALSE(records.HasLocalServiceState(LocalServiceState::Linked));
    EXPECT_FALSE(records.HasLocalServiceState(LocalServiceState::NotAsked));
    EXPECT_EQ(records.TotalUntreatedNotify(), 5);
    records.ClearUntreatedNotify();
    EXPECT_EQ(records.TotalUntreatedNotify(), 0);
}

TEST_F(Records, WritersOfOneDomainLoseNoChangeOfEachOther)
{
    constexpr int rounds = 20'000;
    {
        const std::jthread other([&] {
            for (int round = 0; round < rounds; ++round)
                SetDomainAppId(domain, std::to_wstring(round));
        });
        for (int round = 0; round < rounds; ++round)
            records.Update(domain, [](DomainApiRecord& record) { ++record.untreatedNotify; });
    }
    EXPECT_EQ(records.TotalUntreatedNotify(), rounds);
    EXPECT_EQ(GetDomainAppId(domain), std::to_wstring(rounds - 1));
}

TEST_F(Records, UnloadGivesTheLibraryItsPromptTextsBack)
{
    records.Set(domain, {.initPromptText = library.HandOut("{}")});
    EXPECT_EQ(library.OutstandingTexts(), 1u);
    editor.plugin.Unload();
    EXPECT_EQ(library.OutstandingTexts(), 0u);
    EXPECT_EQ(records.Find(domain)->initPromptText, nullptr);
}

TEST_F(Records, TheServerListHoldsOnlyServersWithAWholeAccount)
{
    HostLoginGetServerCount.Set(account.table, [] { return 2; }); // it cannot report the second
    EXPECT_EQ(ServerListToJson(), L"null\n");
    records.Set(domain, {.userid = "id", .useremail = "a@b"});
    EXPECT_EQ(ServerListToJson(), L"null\n");

    records.Set(domain,
                {.userid = "id", .usertoken = "t", .useremail = WideToMultiByteString(L"zoë@b"), .untreatedNotify = 3});
    EXPECT_EQ(ServerListToJson(), LR"([{"bDefault":1,"name":"Veltra Sandbox","untreatedNotify":3,"url":")" + domain +
                                      LR"(","useremail":"zoë@b","userid":"id","usertoken":"t"}])" + L"\n");
}
