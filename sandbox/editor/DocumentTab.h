#pragma once

#include "sdk/HostDocument.h"
#include "win/Handle.h"
#include "win/Window.h"

#include <string>

namespace sandbox
{
// A document's tab in the frame's tab strip: its icon, which the plug-in sets, its name and a mark while it has
// changes. A click makes its document the active one.
class DocumentTab : public Window
{
public:
    static constexpr SIZE Size{220, 30};

    DocumentTab(Document document, std::wstring name);

    void Open(HWND frame);
    void SetIcon(UniqueIcon icon);
    void SetChanged(bool changed);
    void SetName(std::wstring name);
    HICON Icon() const { return m_icon.Get(); }
    const std::wstring& Name() const { return m_name; }

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    Document m_document;
    std::wstring m_name;
    bool m_changed = false;
    UniqueIcon m_icon;
};

// How an entry of the tab strip looks, for documents and pages alike.
void DrawTabEntry(HDC dc, const RECT& area, HICON icon, const std::wstring& name, bool active, bool changed);
} // namespace sandbox
