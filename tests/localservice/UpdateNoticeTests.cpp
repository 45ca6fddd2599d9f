#include "sdk/LocalService.h"
#include "tests/localservice/LocalServiceTest.h"
#include "tests/support/ServiceTest.h"

namespace
{
// The library's record, which it would take back; here the test does.
struct TokenNotice
{
    TokenNotice(std::wstring_view token, std::wstring_view domain) : record{HeapText(token), HeapText(domain)} {}
    ~TokenNotice()
    {
        HeapFree(GetProcessHeap(), 0, record.token);
        HeapFree(GetProcessHeap(), 0, record.domain);
    }
    UserTokenNoticeRecord record;
};

class UserTokenNotice : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        account.signedIn = true;
        records.Update(domain, [](DomainApiRecord& record) { record.usertoken = "sandbox-token"; });
    }

    static void Deliver(WPARAM kind, UserTokenNoticeRecord* record)
    {
        ASSERT_TRUE(PostTrackerMessage(WM_USER_TOKEN_NOTICE, kind, reinterpret_cast<LPARAM>(record)));
        PumpUntil([] { return true; });
    }
};

TEST_F(UserTokenNotice, SignsOutOnlyForTheDomainsCurrentToken)
{
    TokenNotice stale(L"old-token", domain);
    Deliver(1, &stale.record);
    EXPECT_TRUE(account.signedIn);

    TokenNotice current(L"sandbox-token", domain);
    Deliver(1, &current.record);
    EXPECT_FALSE(account.signedIn);
}

TEST_F(UserTokenNotice, FromAPageItSignsOutOfTheCurrentServer)
{
    Deliver(2, nullptr);
    EXPECT_FALSE(account.signedIn);
}
} // namespace
