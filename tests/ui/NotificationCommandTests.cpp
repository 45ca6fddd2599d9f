/*
 * Checks how the notification panel gets its size from its address, and what a click on its button
 * shows for different sign-in states. The command runs against a fake account and a fake browser,
 * whose recorded ticket request and views are compared with what the case expects. The panel
 * outlives the click that made it and is reused by the next one, so a test that wants a new page
 * must destroy the panel first.
 */
#include "tests/ui/CommandTest.h"
#include "ui/DlgOpenNotification.h"
#include "ui/UiEventHandler.h"
#include "win/Screen.h"

namespace
{
TEST(NotificationPanelSize, ComesFromTheAddressInLogicalPixelsOrKeepsTheTemplates)
{
    // Each value is scaled by dpi / 96: 300 at 144 gives 450, and 301 at 120 gives 376.25, cut to
    // 376. A side that is missing, negative, not a number or too large comes out as 0 without
    // affecting the other side. In the case with repeated keys, h=wide replaces the earlier h=2
    // and so gives 0, while 300px still counts as 300.
    const struct
    {
        const wchar_t* url;
        int dpi;
        SIZE size;
    } cases[] = {
        {L"http://s.example/n?w=300&h=400", 144, {450, 600}},
        {L"http://s.example/n?w=300&h=400", 96, {300, 400}},
        {L"http://s.example/n?w=301&h=99", 120, {376, 123}}, // truncated toward zero
        {L"http://s.example/n?h=400", 144, {0, 600}},
        {L"http://s.example/n?w=1&h=2&w=300px&h=wide", 96, {300, 0}}, // later pairs win; the number at the start
        {L"http://s.example/n?w=-300&h=99999999999", 96, {0, 0}},
        {L"http://s.example/n?w=30000&h=400", 192, {0, 800}}, // no screen is that wide
        {L"http://s.example/n", 144, {0, 0}},
    };
    for (const auto& [url, dpi, size] : cases)
    {
        const SIZE given = NotificationPanelSize(url, dpi);
        EXPECT_EQ(given.cx, size.cx) << url << " " << dpi;
        EXPECT_EQ(given.cy, size.cy) << url << " " << dpi;
    }
}

class NotificationPanel : public CommandTest
{
protected:
    // The panel belongs to static state of the handler, not to the fixture. Left open, it would be
    // taken for the current panel in the next test, whose first click would then make no view.
    ~NotificationPanel() override { CUserUIEventHandler::DestroyNotificationPanel(); }
};

TEST_F(NotificationPanel, ShowsTheServersPageWithATicketOrTheSwitchPageOrNothing)
{
    // The address as it is before a ticket is added; the ticket request must name exactly this
    // text.
    const std::wstring page = domain + L"/notifications?w=280&h=360&from=%2Feditor";
    const struct
    {
        const char* name;
        int servers;
        bool refusesSignIn;
        bool hasToken;
        std::wstring url; // empty: nothing is shown
    } cases[] = {
        {"one server", 1, false, true, page + L"&ticket=sandbox-ticket"},
        {"several servers", 2, false, true, domain + L"/notification-switch?w=280&h=240&from=%2Feditor"},
        {"one server without a token", 1, false, false, L""},
        {"no server, signed in now", 0, false, true, page + L"&ticket=sandbox-ticket"},
        {"no server and the sign-in refused", 0, true, true, L""},
    };
    for (const auto& [name, servers, refusesSignIn, hasToken, url] : cases)
    {
        account.serverCount = servers;
        account.refusesSignIn = refusesSignIn;
        account.lastTicketRequest.clear();
        // The user is known in each case; an empty token is what sets the third case apart, where
        // nothing may be shown.
        records.Set(domain, {.cAppID = L"app",
                             .initState = InitState::Failed,
                             .userid = UserId,
                             .usertoken = hasToken ? account.token : ""});
        // A panel kept from the previous case would be reused by the click, and the view list
        // would stay empty.
        CUserUIEventHandler::DestroyNotificationPanel();
        browser.views.clear();

        CUserUIEventHandler::OnClickedOpenNotification(nullptr);
        // Even a refused sign-in or a missing token ends quietly, without a message box.
        EXPECT_THAT(messages, IsEmpty()) << name;
        if (url.empty())
        {
            EXPECT_THAT(browser.views, IsEmpty()) << name;
            continue;
        }
        ASSERT_EQ(browser.views.size(), 1u) << name;
        EXPECT_EQ(browser.views[0].url, url) << name;
        EXPECT_NE(browser.views[0].callbacks.link, nullptr) << name;
        // The ticket is asked for the address that the page has without it.
        if (servers != 2)
        {
            // Fatal on a wrong count, because the elements at 1 and 3 are read next.
            ASSERT_EQ(account.lastTicketRequest.size(), 4u) << name;
            EXPECT_EQ(account.lastTicketRequest[1], Utf8ToWideString(account.token)) << name;
            EXPECT_EQ(account.lastTicketRequest[3], page) << name;
        }
        else
        {
            // The switch page belongs to no single server yet, so no ticket is requested for it.
            EXPECT_THAT(account.lastTicketRequest, IsEmpty()) << name;
        }
    }
}

TEST_F(NotificationPanel, IsSizedByItsAddressNamesItsServerAndKeepsItsPageOnTheNextClick)
{
    CUserUIEventHandler::OnClickedOpenNotification(nullptr);
    ASSERT_EQ(browser.views.size(), 1u);
    // Refers into browser.views, so it must not be used after the last click below, which adds an
    // element.
    const FakeBrowser::View& view = browser.views[0];
    RECT place{};
    GetWindowRect(view.dialog, &place);
    // The same function is asked at the screen's own DPI. The outer window rectangle has to match
    // it exactly, which leaves no room for a frame.
    const SIZE size = NotificationPanelSize(view.url, GetScreenDpi());
    EXPECT_EQ(place.right - place.left, size.cx);
    EXPECT_EQ(place.bottom - place.top, size.cy);
    EXPECT_FALSE(GetWindowLongW(view.dialog, GWL_STYLE) & (WS_CAPTION | WS_BORDER | WS_CHILD));
    EXPECT_EQ(FakeBrowser::Call(view, L"Veltra", L"GetToken"), Utf8ToWideString(account.token)) << "the page's server";

    CUserUIEventHandler::OnClickedOpenNotification(nullptr);
    // The count stays at 1: the second click finds the living window and loads nothing.
    EXPECT_EQ(browser.views.size(), 1u);
    EXPECT_TRUE(IsWindow(view.dialog));

    // Enter goes nowhere; the host destroys the window when its drop-down closes, and the next click makes it anew.
    MSG enter{view.dialog, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    editor.Dispatch(enter);
    EXPECT_TRUE(IsWindow(view.dialog));
    // Destroyed directly and not through the handler, which therefore has to notice by itself that
    // its window is gone before the next click can make a second view.
    DestroyWindow(view.dialog);
    EXPECT_EQ(browser.destroyed, 1);
    CUserUIEventHandler::OnClickedOpenNotification(nullptr);
    EXPECT_EQ(browser.views.size(), 2u);
}
} // namespace
