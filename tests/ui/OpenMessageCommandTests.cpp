/*
 * Runs the open-message command on a tracked document and checks what it queues, which address it
 * loads and what it logs. A hook in the fake browser plays the page and closes the dialog, so the
 * command returns and its effects can be read at once. The last test runs the command with no
 * browser and expects a message to the user.
 */
#include "sandbox/web/WebServer.h"
#include "tests/ui/PageTest.h"
#include "ui/UiEventHandler.h"
#include "win/Module.h"

namespace
{
class OpenMessageCommand : public PageTest
{
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The id given here returns as domain + "/cDocID/doc" in the queued operation and in the
        // page address.
        doc = OpenTracked(GetExecutableFolder() + L"\\messages\\Report.pdf", "doc", "v1");
    }

    // Runs the command on a tracked document whose page ends as `close` does.
    void Run(const std::function<void(FakeBrowser::View&)>& close)
    {
        // Must be set before the click, since the page is closed from within the command.
        browser.onLoad = close;
        CUserUIEventHandler::OnClickedOpenMessage(doc);
    }

    static std::function<void(FakeBrowser::View&)> Closing(const std::wstring& closeType)
    {
        // Captures a copy, because the returned function is called after the parameter is gone.
        return [closeType](FakeBrowser::View& view) {
            EXPECT_EQ(FakeBrowser::Call(view, L"Any", L"CloseWindow", closeType), L"True");
        };
    }

    Document doc = nullptr;
};

TEST_F(OpenMessageCommand, RecordsOneOperationWhenThePageSaysThatTheMessageChanged)
{
    // Drops what opening the document may have queued, so that the first case counts its own
    // operations.
    TakeQueued();
    // Close types 1 and 2 each record one operation, while other or empty ones record none. The
    // caption's close is posted, not sent, so it is handled after the load hook has returned.
    const struct
    {
        const char* name;
        std::function<void(FakeBrowser::View&)> close;
        size_t operations;
    } cases[] = {
        {"changed", Closing(L"1"), 1},
        {"removed", Closing(L"2"), 1},
        {"other", Closing(L"3"), 0},
        {"empty", Closing(L""), 0},
        {"caption's close", [](FakeBrowser::View& view) { PostMessageW(view.dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }, 0},
    };
    for (const auto& [name, close, operations] : cases)
    {
        Run(close);
        const std::vector<OperationInfo> queued = TakeQueued();
        // Fatal on a wrong count, because the first element is read next.
        ASSERT_EQ(queued.size(), operations) << name;
        if (operations)
        {
            EXPECT_EQ(queued[0].operatorType, L"Edit");
            EXPECT_EQ(queued[0].operatorName, L"ConfigureOpenMessage");
            EXPECT_EQ(queued[0].cDocID, domain + L"/cDocID/doc");
        }
    }
}

// To printf, %2F is a valid conversion for a floating-point number, so using the template as a
// format would swallow part of %2Feditor.
TEST_F(OpenMessageCommand, FillsThePageAddressWithoutPrintfAndNeverLogsTheToken)
{
    Run(Closing(L"1"));

    ASSERT_EQ(browser.views.size(), 1u);
    // The template's own percent escape stays as it is, and the service reads each value as it was.
    EXPECT_THAT(browser.views[0].url, EndsWith(L"&from=%2Feditor"));
    // Compared after decoding: the document id holds a whole address with slashes of its own, and
    // must come out of the query unchanged and as one value.
    EXPECT_EQ(sandbox::ReadQuery(browser.views[0].url),
              (sandbox::QueryParameters{{L"docId", domain + L"/cDocID/doc"},
                                        {L"access-token", Utf8ToWideString(token)},
                                        {L"from", L"/editor"}}));
    EXPECT_NE(browser.views[0].callbacks.link, nullptr) << "links off the service are kept out of the page";
    // The log line shows the template with %s still in place and the token left blank, not the
    // address that was loaded.
    EXPECT_THAT(TraceLines(),
                Contains(HasSubstr("CUserUIEventHandler::OnClickedOpenMessage End: WebURL=[" + domainText +
                                   "/open-message?docId=%s&access-token=&from=%2Feditor], "
                                   "CloseType=[1]")));
    // Searches the whole trace, as the token could also slip into some other line.
    EXPECT_THAT(TraceLines(), Not(Contains(HasSubstr(token))));
}

class OpenMessageWithoutBrowser : public TrackingTest
{
};

TEST_F(OpenMessageWithoutBrowser, TellsTheUserThatTheBrowserPluginIsMissing)
{
    // The message comes even for a null document, so the check for the browser must not depend on
    // having one.
    CUserUIEventHandler::OnClickedOpenMessage(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0].text, StartsWith(L"The Browser plugin which is used to display the webpages"));
}
} // namespace
