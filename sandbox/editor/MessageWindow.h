#pragma once

#include "sdk/HostUi.h"
#include "win/Window.h"

#include <optional>
#include <string>

namespace sandbox
{
struct MessageRequest
{
    std::wstring text;
    UINT type;
    std::wstring caption;
    KR_CheckBoxRec* checkBox;
    HWND parent;
};

// The editor's message box, which unlike Windows' own can have a check box.
class MessageWindow : public Window
{
public:
    // Modal, on the calling thread. Gives the button that was pressed.
    static int Show(const MessageRequest& request);

private:
    explicit MessageWindow(const MessageRequest& request) : m_request(request) {}

    void Open();
    bool IsQuestion() const { return (m_request.type & MB_TYPEMASK) == MB_YESNO; }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    const MessageRequest& m_request;
    std::optional<int> m_answer;
};
} // namespace sandbox
