#pragma once

#include "win/Handle.h"
#include "win/Window.h"

#include <string>

namespace sandbox
{
// A tab that shows a web page beside the documents' tabs: an entry in the frame's strip, with its icon and title, and
// the tab's own window, which fills the document area while the tab is the active one and holds the page's view. The
// tab is known by that window; WM_CLOSE to it closes the tab.
class PageTab : public Window
{
public:
    using CanCloseProc = int (*)();

    PageTab(std::wstring title, UniqueIcon icon, CanCloseProc canClose);

    // The window is a child of the document area, which is a child of the frame; the entry is the frame's own.
    void Open(HWND frame, HWND area);

    const std::wstring& Title() const { return m_title; }
    void SetTitle(std::wstring title);
    HICON Icon() const { return m_icon.Get(); }
    HWND EntryWindow() const { return m_entry.Handle(); }

    // As the user closes it: the view's owner may keep it open.
    void CloseAsUser();

private:
    // The entry in the strip; a click makes the tab the active one.
    class Entry : public Window
    {
    public:
        explicit Entry(PageTab& tab) : m_tab(tab) {}

    private:
        LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
        PageTab& m_tab;
    };

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::wstring m_title;
    UniqueIcon m_icon;
    CanCloseProc m_canClose;
    Entry m_entry{*this};
};
} // namespace sandbox
