#include "tests/support/HostTest.h"
#include "win/Dialog.h"

#include <functional>

namespace
{
constexpr int TestTemplate = 9001;
constexpr int ChildTemplate = 9002;

// Runs `start` once its window exists, and lets a test decide what its pre-translation takes.
class TestDialog : public Dialog
{
public:
    TestDialog(int templateId, HWND parent, std::function<bool(TestDialog&)> start)
        : Dialog(templateId, parent), m_start(std::move(start))
    {
    }

    bool swallowsEnter = false;
    int enterKeysSeen = 0;
    bool ownerWasEnabled = true;

private:
    bool OnInitDialog() override
    {
        ownerWasEnabled = IsWindowEnabled(GetWindow(Handle(), GW_OWNER)) != FALSE;
        return m_start(*this);
    }

    bool PreTranslateMessage(MSG& message) override
    {
        if (message.message != WM_KEYDOWN || message.wParam != VK_RETURN)
            return false;
        ++enterKeysSeen;
        return swallowsEnter;
    }

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP)
        {
            EndDialog(static_cast<INT_PTR>(wParam));
            return 0;
        }
        return Dialog::OnMessage(message, wParam, lParam);
    }

    std::function<bool(TestDialog&)> m_start;
};

class DialogLoop : public testing::Test
{
protected:
    DialogLoop() { owner = CreateWindowW(L"Static", L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, {}, {}, {}, {}); }
    ~DialogLoop() override { DestroyWindow(owner); }

    // Posts the message to the dialog once it exists.
    static std::function<bool(TestDialog&)> Posting(UINT message, WPARAM wParam = 0)
    {
        return [=](TestDialog& dialog) { return PostMessageW(dialog.Handle(), message, wParam, 0) != FALSE; };
    }

    HWND owner = nullptr;
};

TEST_F(DialogLoop, EndsWithTheValueOfItsEndAndGivesItsOwnerBack)
{
    const struct
    {
        const char* name;
        int templateId;
        std::function<bool(TestDialog&)> start;
        INT_PTR result;
    } cases[] = {
        {"OK button", TestTemplate, Posting(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED)), IDOK},
        {"Cancel", TestTemplate, Posting(WM_COMMAND, IDCANCEL), IDCANCEL},
        {"caption's close", TestTemplate, Posting(WM_SYSCOMMAND, SC_CLOSE), IDCANCEL},
        {"WM_CLOSE", TestTemplate, Posting(WM_CLOSE), IDCANCEL},
        {"its own end", TestTemplate, Posting(WM_APP, 42), 42},
        {"refused start", TestTemplate, [](TestDialog&) { return false; }, -1},
        {"no such template", 9999, Posting(WM_APP, 1), -1},
    };
    for (const auto& [name, templateId, start, result] : cases)
    {
        TestDialog dialog(templateId, owner, start);
        EXPECT_EQ(dialog.DoModal(), result) << name;
        EXPECT_EQ(dialog.Handle(), nullptr) << name;
        EXPECT_TRUE(IsWindowEnabled(owner)) << name;
        if (templateId == TestTemplate)
        {
            EXPECT_FALSE(dialog.ownerWasEnabled) << name;
        }
    }
}

TEST_F(DialogLoop, ADialogDestroyedFromOutsideCountsAsCancelled)
{
    // The owner's end takes the dialog with it.
    TestDialog owned(TestTemplate, owner, [this](TestDialog&) { return PostMessageW(owner, WM_CLOSE, 0, 0) != FALSE; });
    EXPECT_EQ(owned.DoModal(), IDCANCEL);
    EXPECT_FALSE(IsWindow(owner));
}

TEST_F(DialogLoop, OffersEveryMessageToPreTranslationBeforeTheDialogManager)
{
    const auto pressEnter = [](TestDialog& dialog) {
        const HWND button = GetDlgItem(dialog.Handle(), IDOK);
        PostMessageW(button, WM_KEYDOWN, VK_RETURN, 0);
        return PostMessageW(dialog.Handle(), WM_APP, 7, 0) != FALSE;
    };

    TestDialog swallowing(TestTemplate, owner, pressEnter);
    swallowing.swallowsEnter = true;
    EXPECT_EQ(swallowing.DoModal(), 7) << "Enter never reached the default button";
    EXPECT_EQ(swallowing.enterKeysSeen, 1);

    TestDialog passing(TestTemplate, owner, pressEnter);
    EXPECT_EQ(passing.DoModal(), IDOK) << "the dialog manager pressed the default button";
    EXPECT_EQ(passing.enterKeysSeen, 1);
}

TEST_F(DialogLoop, AChildDialogLivesHiddenInItsParentAsLongAsItsParent)
{
    TestDialog refused(ChildTemplate, nullptr, [](TestDialog&) { return false; });
    EXPECT_FALSE(refused.CreateChild(owner));
    EXPECT_EQ(refused.Handle(), nullptr);

    TestDialog child(ChildTemplate, nullptr, [](TestDialog&) { return true; });
    EXPECT_FALSE(child.CreateChild(nullptr));
    ASSERT_TRUE(child.CreateChild(owner));
    EXPECT_EQ(GetParent(child.Handle()), owner);
    EXPECT_FALSE(IsWindowVisible(child.Handle()));
    EXPECT_FALSE(child.CreateChild(owner)) << "one window at a time";

    DestroyWindow(owner);
    EXPECT_EQ(child.Handle(), nullptr);
}
} // namespace
