#include "tests/support/HostTest.h"
#include "win/Module.h"
#include "win/Window.h"

#include <stdexcept>

namespace
{
constexpr wchar_t ClassName[] = L"TestWindow";

class TestWindow : public Window
{
public:
    explicit TestWindow(HWND parent = nullptr, DWORD style = 0)
    {
        EXPECT_TRUE(Create({.className = ClassName, .style = style, .parent = parent}));
    }

    bool takesMessages = false;
    int offered = 0;

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP && wParam == 0)
            throw std::runtime_error("no number");
        return message == WM_APP ? static_cast<LRESULT>(wParam * 2) : Window::OnMessage(message, wParam, lParam);
    }

    bool PreTranslateMessage(MSG&) override
    {
        ++offered;
        return takesMessages;
    }
};

TEST(Window, HandlesMessagesSurvivesExceptionsAndLeavesNoClassBehind)
{
    WNDCLASSW windowClass;
    {
        TestWindow parent;
        const TestWindow child(parent.Handle(), WS_CHILD);
        EXPECT_EQ(SendMessageW(child.Handle(), WM_APP, 0, 0), 0);
        EXPECT_EQ(SendMessageW(child.Handle(), WM_APP, 21, 0), 42);

        parent.Destroy();
        EXPECT_EQ(child.Handle(), nullptr) << "it went with its parent";
    }
    EXPECT_FALSE(GetClassInfoW(ThisModule(), ClassName, &windowClass));
}

TEST(Window, PreTranslationClimbsThroughForeignWindowsToTheTopLevelButNotToItsOwner)
{
    TestWindow owner;
    TestWindow top(owner.Handle(), WS_POPUP);
    const HWND foreign = CreateWindowW(L"Static", L"", WS_CHILD, 0, 0, 0, 0, top.Handle(), nullptr, nullptr, nullptr);
    TestWindow inner(foreign, WS_CHILD);
    MSG message{};
    message.hwnd = inner.Handle();

    EXPECT_FALSE(Window::PreTranslate(message));
    inner.takesMessages = true;
    EXPECT_TRUE(Window::PreTranslate(message));

    EXPECT_THAT((std::array{inner.offered, top.offered, owner.offered}), ElementsAre(2, 1, 0));
}
} // namespace
