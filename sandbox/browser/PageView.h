#pragma once

#include "sandbox/browser/Pages.h"
#include "sdk/BrowserTable.h"
#include "win/Window.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sandbox
{
// A view that fills a dialog of another module, or a page tab, and shows one page in it, with the page's address, a
// line for its state and its controls. It follows the size of the window that holds it. The page calls the owner of the
// view through its record; each reply becomes an event "reply COMMAND TEXT", or "reply COMMAND (none)" when the owner
// left it alone. It belongs to the dialog's thread.
class PageView : public Window, public CHtmlView, public std::enable_shared_from_this<PageView>
{
public:
    static std::shared_ptr<PageView> Create(const std::wstring& url, HWND dialog,
                                            const BrowserViewCallbacksRec& record);
    ~PageView() override;

    HWND Dialog() const { return m_dialog; }
    const std::wstring& Url() const { return m_url; }
    std::wstring State() const;

    // Shows the page of the address, as an event "page URL".
    void Show(const std::wstring& url);

    // The owner of a tab's view shows another page in it.
    void Navigate2(const wchar_t* url, DWORD flags, const wchar_t* targetFrame, const wchar_t* headers,
                   const void* postData, DWORD postDataSize) override;

    // The page follows a link: its owner may take it, or else the page shows it.
    void FollowLink(const std::wstring& url);

    // A script call of the page; null when the reply was left alone. The dialog may be gone on return.
    std::optional<std::wstring> CallInCategory(const wchar_t* category, const wchar_t* command,
                                               const std::wstring& argument);
    std::optional<std::wstring> Call(const wchar_t* command, const std::wstring& argument = {})
    {
        return CallInCategory(L"Veltra", command, argument);
    }

    void SetState(const std::wstring& text) const;

    // "on" or "off" for one of the page's choices.
    const char* Choice(const char* member) const;

    // The view's own keyboard handling, for a message that is meant for it.
    bool TakeKey(MSG& message) const;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    PageView(HWND dialog, const BrowserViewCallbacksRec& record) : m_dialog(dialog), m_record(record) {}

    static LRESULT CALLBACK FollowDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR view);
    void Build();
    void Layout() const;
    HWND AddControl(const wchar_t* kind, const wchar_t* text, DWORD style, int id);
    void Press(int id);

    const HWND m_dialog;
    const BrowserViewCallbacksRec m_record;
    std::wstring m_url;
    const Page* m_page = nullptr;
    HWND m_address = nullptr;
    HWND m_state = nullptr;
    HWND m_heading = nullptr;
    std::vector<HWND> m_choices;
    std::vector<HWND> m_buttons;
};
} // namespace sandbox
