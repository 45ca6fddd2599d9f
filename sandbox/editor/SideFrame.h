#pragma once

#include "sandbox/editor/StatusStrip.h"
#include "win/Window.h"

#include <string>

namespace sandbox
{
// A frame that the editor opens beside its main one, as for a second window on the documents: a header and a status
// bar of its own, whose plug-in items it shows as events "frame-item shown" and "frame-item hidden". It has no ribbon.
// The user does not close it: the editor does, once the plug-in was told.
class SideFrame : public Window
{
public:
    void Open(const std::wstring& title);

    StatusStrip& Status() { return m_statusBar; }

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Layout();

    std::wstring m_title;
    StatusStrip m_statusBar;
};
} // namespace sandbox
