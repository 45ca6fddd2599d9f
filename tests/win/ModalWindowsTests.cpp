#include "tests/support/HostTest.h"
#include "win/Dialog.h"
#include "win/ModalWindows.h"
#include "win/Thread.h"

#include <optional>

namespace
{
constexpr int TestTemplate = 9001;

// A box as somebody else makes it: it takes the first command that it is given as its answer.
class Box : public Window
{
public:
    explicit Box(DWORD style) { Create({.className = L"ModalWindowsTestBox", .style = WS_POPUP | style}); }

    // Takes the thread's messages until the box has its answer, or a mark that is posted after what is queued now.
    std::optional<int> Run()
    {
        PostMessageW(Handle(), WM_APP, 0, 0);
        for (MSG message; !m_answer && !m_marked && GetMessageW(&message, nullptr, 0, 0) > 0;)
            DispatchMessageW(&message);
        return m_answer;
    }

    std::optional<int> Answer() const { return m_answer; }

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && !m_answer)
            m_answer = LOWORD(wParam);
        m_marked = m_marked || message == WM_APP;
        return Window::OnMessage(message, wParam, lParam);
    }

    std::optional<int> m_answer;
    bool m_marked = false;
};

class SignallingDialog : public Dialog
{
public:
    SignallingDialog() : Dialog(TestTemplate, nullptr) {}
    const UniqueKernelHandle up{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    HWND window = nullptr;

private:
    bool OnInitDialog() override
    {
        window = Handle();
        SetEvent(up.Get());
        return true;
    }
};
} // namespace

// One of our dialogs that another thread runs ends as its Cancel would, and the unload waits until it has.
TEST(ModalWindows, TheUnloadEndsADialogOfAnotherThreadWithCancelAndWaitsForIt)
{
    SignallingDialog dialog;
    INT_PTR result = 0;
    const UniqueKernelHandle thread = StartThread([&] { result = dialog.DoModal(); });
    ASSERT_TRUE(thread);
    ASSERT_EQ(WaitForSingleObject(dialog.up.Get(), 10'000), WAIT_OBJECT_0);

    ModalWindows::EndAll(10'000);
    EXPECT_FALSE(IsWindow(dialog.window));
    ASSERT_EQ(WaitForSingleObject(thread.Get(), 10'000), WAIT_OBJECT_0);
    EXPECT_EQ(result, IDCANCEL);
}

// A box that is made after the unload began is ended as soon as it is made: the first enabled top-level window of the
// thread, not the disabled one that the system may make for the thread first.
TEST(ModalWindows, ABoxThatComesUpAfterTheUnloadBeganIsEndedWithItsCommand)
{
    const ModalWindows::Scope modal(ModalWindows::EndCommandOf(MB_YESNO));
    ModalWindows::EndAll(0);
    EXPECT_TRUE(modal.Ended());

    const Box systemWindow(WS_DISABLED);
    Box box(0);
    EXPECT_EQ(box.Run(), IDNO);
    EXPECT_FALSE(systemWindow.Answer());
}
