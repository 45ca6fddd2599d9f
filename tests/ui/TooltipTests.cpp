// The person and login tooltips through the loaded plug-in: when they are made, shown and hidden, where they point,
// and the marker that keeps the person tooltip to the first start.
#include "base/TipReg.h"
#include "core/AppEvents.h"
#include "localservice/UpdateNoticeSubscription.h"
#include "sdk/HostRibbon.h"
#include "tests/localservice/LocalServiceTest.h"
#include "tests/support/ServiceTest.h"
#include "ui/LoginToolTipWnd.h"
#include "ui/TooltipWnd.h"

namespace
{
using testing::Each;
using testing::Field;

RECT UserButtonPlace()
{
    const RibbonElement button = HostRibbonFindElement(HostAppGetRibbonBar(nullptr), "", "", UserButtonName);
    RECT place{};
    HostRibbonGetElementRect(button, &place);
    return place;
}

RECT PlaceOf(HWND window)
{
    RECT place{};
    GetWindowRect(window, &place);
    return place;
}

// Runs the timer's procedure as Windows would once it is due, after making sure that it was set.
void FireTimer(const CTooltipWnd& tooltip, UINT_PTR timer)
{
    ASSERT_TRUE(KillTimer(tooltip.Handle(), timer)) << "timer " << timer << " was set";
    const auto proc = timer == CTooltipWnd::ShowTimer ? CTooltipWnd::ShowTimerProc : CTooltipWnd::HideTimerProc;
    proc(tooltip.Handle(), WM_TIMER, timer, 0);
    HandleQueued();
    HandleQueued(); // and what the handlers posted
}

class Tooltips : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // Room for the tip beside the user button at the frame's right end.
        MoveWindow(editor.frame.Handle(), 0, 0, 700, 500, TRUE);
    }

    static HWND TipWindow(const CTooltipWnd& tooltip) { return tooltip.Tip().Handle(); }

    static void ExpectUnderUserButton(const CTooltipWnd& tooltip)
    {
        const RECT button = UserButtonPlace();
        const RECT tip = PlaceOf(TipWindow(tooltip));
        EXPECT_GT(button.right, button.left) << "the button is on the ribbon";
        EXPECT_EQ(tip.left, button.left);
        EXPECT_EQ(tip.top, button.bottom);
    }
};

TEST_F(Tooltips, TheFirstStartShowsThePersonTooltipOnceUnderTheUserButtonUntilItsTimeIsUp)
{
    // The editor told the plug-in of its main frame while loading it.
    ASSERT_TRUE(theApp.m_pTooltipWnd);
    const CTooltipWnd& person = *theApp.m_pTooltipWnd;
    const HWND tip = TipWindow(person);
    ASSERT_TRUE(tip);
    EXPECT_FALSE(IsWindowVisible(person.Handle()));
    EXPECT_FALSE(IsWindowVisible(tip));
    EXPECT_EQ(CVeltraTipReg().Read(UserFlag::HasShowPersonTooltipWnd), 1u);

    wchar_t className[32]{};
    GetClassNameW(tip, className, 32);
    EXPECT_STREQ(className, L"CPPToolTip");
    EXPECT_EQ(GetWindowLongW(tip, GWL_EXSTYLE) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW), WS_EX_TOPMOST | WS_EX_TOOLWINDOW);

    FireTimer(person, CTooltipWnd::ShowTimer);
    EXPECT_TRUE(person.m_bShown);
    EXPECT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(GetWindow(tip, GW_OWNER), editor.frame.Handle());
    ExpectUnderUserButton(person);

    // The text and its "Hide" link, wrapped at 280 pixels at 96 dots per inch.
    const auto& pieces = person.Tip().Drawer().Pieces();
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.front().text, L"Open");
    EXPECT_EQ(pieces.back().text, L"Hide");
    EXPECT_TRUE(pieces.back().bold);
    EXPECT_EQ(person.Tip().Drawer().MsgOf(pieces.back().link), 1);
    EXPECT_LE(person.Tip().Drawer().Size().cx, 280);

    FireTimer(person, CTooltipWnd::HideTimer);
    EXPECT_FALSE(IsWindowVisible(tip));
    EXPECT_FALSE(theApp.m_pTooltipWnd) << "the tracker window deleted it";
    EXPECT_FALSE(IsWindow(tip));

    // Nothing brings it back in this run.
    CreateTooltipWnd();
    EXPECT_FALSE(theApp.m_pTooltipWnd);
}

TEST_F(Tooltips, HideHidesThePersonTooltipAtOnceAndDeletesIt)
{
    const CTooltipWnd& person = *theApp.m_pTooltipWnd;
    FireTimer(person, CTooltipWnd::ShowTimer);
    const HWND tip = TipWindow(person);
    const HtmlDrawer::Piece& hide = person.Tip().Drawer().Pieces().back();
    ASSERT_GE(hide.link, 0);

    // The user points at the link and clicks it.
    const POINT origin = person.Tip().TextOrigin();
    const LPARAM at = MAKELPARAM(origin.x + (hide.area.left + hide.area.right) / 2,
                                 origin.y + (hide.area.top + hide.area.bottom) / 2);
    PostMessageW(tip, WM_MOUSEMOVE, 0, at);
    PostMessageW(tip, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(tip, WM_LBUTTONUP, 0, at);
    HandleQueued();
    HandleQueued();
    HandleQueued();
    EXPECT_FALSE(theApp.m_pTooltipWnd);
    EXPECT_FALSE(IsWindow(tip));
}

TEST_F(Tooltips, AShownTooltipFollowsTheUserButtonWhenTheFrameMovesOrChangesItsSize)
{
    const CTooltipWnd& person = *theApp.m_pTooltipWnd;
    FireTimer(person, CTooltipWnd::ShowTimer);
    const RECT before = PlaceOf(TipWindow(person));

    MoveWindow(editor.frame.Handle(), 30, 20, 700, 500, TRUE);
    ExpectUnderUserButton(person);
    EXPECT_EQ(PlaceOf(TipWindow(person)).left, before.left + 30);

    MoveWindow(editor.frame.Handle(), 30, 20, 650, 500, TRUE);
    ExpectUnderUserButton(person);
    EXPECT_EQ(PlaceOf(TipWindow(person)).left, before.left - 20);
}

class SecondStart : public Tooltips
{
protected:
    void SetUp() override
    {
        SetRegBytes(HKEY_CURRENT_USER, PluginKey, UserFlag::HasShowPersonTooltipWnd, REG_DWORD, {"\1\0\0\0", 4});
        Tooltips::SetUp();
    }
};

TEST_F(SecondStart, ShowsNoPersonTooltip)
{
    EXPECT_FALSE(theApp.m_pTooltipWnd);
    EXPECT_EQ(CVeltraTipReg().Read(UserFlag::FirstTimeRunApp), 1u) << "the first-run marker still moves on";
}

class LoginTooltip : public Tooltips
{
protected:
    void SetUp() override
    {
        Tooltips::SetUp();
        localService.Link();
        SubscribeDocSearchNotice(domain, "sandbox-token", theApp.m_pTrackerWnd->Handle());
    }

    ~LoginTooltip() override { EXPECT_EQ(service.OutstandingRecords(), 0u) << "every record went back"; }

    // The service rejects the token of a signed-in user.
    void RejectToken()
    {
        account.signedIn = true;
        records.Update(domain, [](DomainApiRecord& record) { record.usertoken = "sandbox-token"; });
        ASSERT_TRUE(service.PostUserTokenNotice(L"sandbox-token", domain));
        HandleQueued();
        HandleQueued();
    }

    const sandbox::LocalServiceLibrary localService;
    sandbox::LocalServiceControl& service = localService.Control();
};

TEST_F(LoginTooltip, ARejectedTokenShowsTheLoginTooltipWithoutALinkEachTime)
{
    EXPECT_FALSE(theApp.m_pLoginTooltip) << "made by the first notice";
    RejectToken();
    ASSERT_TRUE(theApp.m_pLoginTooltip);
    const CTooltipWnd& login = *theApp.m_pLoginTooltip;
    EXPECT_FALSE(account.signedIn);
    EXPECT_TRUE(login.m_bShown);
    EXPECT_TRUE(IsWindowVisible(TipWindow(login)));
    ExpectUnderUserButton(login);

    const auto& pieces = login.Tip().Drawer().Pieces();
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.front().text, L"Login");
    EXPECT_THAT(pieces, Each(Field(&HtmlDrawer::Piece::link, -1)));
    EXPECT_NE(pieces.front().baseline, pieces.back().baseline) << "wrapped at 280 pixels";
    EXPECT_THAT(pieces, Each(Field(&HtmlDrawer::Piece::area, Field(&RECT::right, testing::Le(280)))));

    FireTimer(login, CTooltipWnd::HideTimer);
    EXPECT_FALSE(IsWindowVisible(TipWindow(login)));
    EXPECT_TRUE(theApp.m_pLoginTooltip) << "it stays for the next rejection";
    EXPECT_TRUE(theApp.m_pTooltipWnd) << "the person tooltip is not the login tooltip's to delete";

    RejectToken();
    EXPECT_TRUE(IsWindowVisible(TipWindow(login)));
}
} // namespace
