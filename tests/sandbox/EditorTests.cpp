// The checks on which the other tests rely must be able to fail.
#include "base/HostStrings.h"
#include "tests/support/HostTest.h"

namespace
{
using StandInEditor = HostTest;

void CALLBACK TickAndRefuse(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    EXPECT_FALSE(IsWindowEnabled(sandbox::TheEditor().frame.Handle()));
    const HWND box = FindWindowW(nullptr, L"Question");
    for (const wchar_t* caption : {L"Don't ask", L"No"})
        SendMessageW(FindWindowExW(box, nullptr, L"Button", caption), BM_CLICK, 0, 0);
}

TEST_F(StandInEditor, CountsTheHandlesThatItGaveOut)
{
    const CHostWideString first, second;
    const CHostByteString third;
    EXPECT_EQ(editor.handles.Outstanding(), "1 ByteString, 2 WideString");
}

TEST_F(StandInEditor, ItsMessageBoxIsModalAndGivesButtonAndTick)
{
    SetTimer(nullptr, 0, 10, TickAndRefuse);
    KR_CheckBoxRec checkBox{.label = L"Don't ask"};
    EXPECT_EQ(sandbox::MessageWindow::Show({L"Go on?", MB_YESNO, L"Question", &checkBox, editor.frame.Handle()}), IDNO);
    EXPECT_TRUE(checkBox.ticked);
    EXPECT_TRUE(IsWindowEnabled(editor.frame.Handle()));
}
} // namespace
