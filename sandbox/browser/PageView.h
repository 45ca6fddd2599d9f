#pragma once

#include "sandbox/browser/Pages.h"
#include "sdk/BrowserTable.h"
#include "win/Window.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sandbox
{
// A view that fills a dialog of another module, or a page tab, and shows one page in it, with the page's address, a
// line for its state and its controls. It follows the size of the window that holds it. The page calls the owner of the
// view through its record; each reply becomes an event "reply COMMAND TEXT", or "reply COMMAND (none)" when the owner
// left it alone. As a browser's page does, it loads after the call that made or navigated the view has returned, and
// its script runs its steps one event at a time, so that whatever else the thread has to do comes between them. It
// belongs to the dialog's thread.
class PageView : public Window, public CHtmlView, public std::enable_shared_from_this<PageView>
{
public:
    static std::shared_ptr<PageView> Create(const std::wstring& url, HWND dialog,
                                            const BrowserViewCallbacksRec& record);
    ~PageView() override;

    HWND Dialog() const { return m_dialog; }
    const std::wstring& Url() const { return m_url; }
    std::wstring State() const;

    // Loads the page of the address: once it is shown, as an event "page URL", its load-time calls follow. Until
    // then the view shows what it showed.
    void Show(const std::wstring& url);
    bool Loaded() const { return m_loaded; }
    bool IsLoading() const { return m_loading; }

    // A step of the page's script, run as an event of its own after the steps before it, unless the page is left or
    // a step before it gives up (`Abandon`). The dialog may be gone on return from one.
    using Step = std::function<void(PageView&)>;
    void Post(Step step);
    void Abandon()
    {
        m_steps.clear();
        m_loading = false;
    }
    bool HasStepsToTake() const { return !m_steps.empty(); }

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
    void RunStep();

    const HWND m_dialog;
    const BrowserViewCallbacksRec m_record;
    std::wstring m_url;
    const Page* m_page = nullptr;
    bool m_loaded = false;  // once it has shown a page
    bool m_loading = false; // until the page of the last address is shown
    std::deque<Step> m_steps;
    HWND m_address = nullptr;
    HWND m_state = nullptr;
    HWND m_heading = nullptr;
    std::vector<HWND> m_choices;
    std::vector<HWND> m_buttons;
};
} // namespace sandbox
