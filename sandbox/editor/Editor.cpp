/*
 * Ties the editor's state to the plug-in: the constructor fills the host tables and makes the main
 * frame's handle, and the other methods change documents, pages and frames, then lay out the
 * window, log an event or call the plug-in. TheEditor gives the one live instance to code that has
 * no reference to it, through g_editor, which the constructor sets first and the destructor clears
 * near its end. Frames are known by handle, and those with an entry in sideFrames have a window of
 * their own, while the main frame uses the member frame.
 */
#include "sandbox/editor/Editor.h"

#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Ribbon.h"
#include "sandbox/editor/services/Services.h"

#include <objbase.h>

#include <algorithm>

namespace sandbox
{
namespace
{
Editor* g_editor = nullptr;
}

Editor::Editor()
{
    if (std::exchange(g_editor, this))
        Fault("there is an editor already");
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    // The order matters where two of these serve the same table and selector, as the later
    // procedure replaces the earlier one.
    for (const auto serve :
         {ServeTables, ServeStrings,       ServeApplication, ServeLanguage,    ServeDocuments, ServeDocumentOperations,
          ServePdf,    ServeParser,        ServeTrackingIds, ServeDocIdFile,   ServeUi,        ServeHandlers,
          ServeUsage,  ServeScriptPlugins, ServeTabs,        ServeMessageBars, ServeProgress,  ServeStringMaps,
          ServeRibbon, ServeFiles,         ServeXml,         ServeCrypto,      ServeMail})
        serve(tables);
    // The main frame's handle wraps the handle of its ribbon bar. It goes in first, and CloseFrame
    // never takes it out.
    frames.push_back(handles.Lend<Frame>(handles.Lend<RibbonBar>({})));
    g_hHftManager = HostTables::Manager();
    g_pluginId = HostTables::PluginId;
}

Editor::~Editor()
{
    // The windows go while g_editor is still set, as their code may call TheEditor. The members
    // themselves are destroyed after this body, when TheEditor would fault.
    dropDown.Close();
    sideFrames.clear();
    frame.Destroy();
    // The ribbon goes with the editor, and with it the plug-ins' data.
    for (const Frame each : frames)
        ClearRibbon(handles[each]);
    g_hHftManager = nullptr;
    g_editor = nullptr;
    CoUninitialize();
}

void Editor::Dispatch(MSG& message) const
{
    const KR_MessageFilterCallbacksRec* const filter = registered.messageFilter;
    if (filter && filter->preTranslate && filter->preTranslate(filter->clientData, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void Editor::Activate(Document document)
{
    activeDocument = document;
    // An active page would cover the document, so it is dropped before the layout.
    activePage = nullptr;
    frame.Layout();
    frame.RefreshRibbon();
}

PageTab& Editor::OpenPage(std::wstring title, UniqueIcon icon, PageTab::CanCloseProc canClose)
{
    // Each page has its own allocation, so the reference given back stays valid when the vector
    // grows or other pages close.
    PageTab& page = *pages.emplace_back(std::make_unique<PageTab>(std::move(title), std::move(icon), canClose));
    page.Open(frame.Handle(), frame.ClientWindow());
    ActivatePage(page);
    return page;
}

void Editor::ActivatePage(PageTab& page)
{
    activePage = &page;
    frame.Layout();
    events.Emit("tab " + WideToUtf8String(page.Title()));
}

void Editor::ClosePage(PageTab& page)
{
    const auto owned = std::ranges::find(pages, &page, &std::unique_ptr<PageTab>::get);
    if (owned == pages.end())
        Fault("a page tab was closed twice");
    // Keeps the page alive to the end of the method, since its title is still needed for the
    // event. It leaves the list before its window is destroyed, so that FindPage and Layout no
    // longer meet it.
    const std::unique_ptr<PageTab> closing = std::move(*owned);
    pages.erase(owned);
    // The last page left takes over: with A, B and C open and B active, closing B activates C.
    // Closing a page that is not active changes nothing here.
    if (activePage == &page)
        activePage = pages.empty() ? nullptr : pages.back().get();
    // The view goes with the window, and tells its owner.
    page.Destroy();
    events.Emit("tab-closed " + WideToUtf8String(page.Title()));
    frame.Layout();
}

PageTab* Editor::FindPage(HWND window) const
{
    const auto page = std::ranges::find_if(pages, [&](const auto& each) { return each->Handle() == window; });
    // A page without a window has a null handle too, so a null argument must not count as a match.
    return window && page != pages.end() ? page->get() : nullptr;
}

void Editor::HoldCommandValue(const std::string& name, std::wstring value)
{
    // The values can be read only during the callback below. The erase then drops every value held
    // under this name, not just the new one.
    commandValues[name].push_back(std::move(value));
    if (registered.appEvents && registered.appEvents->commandValuesHeld)
        registered.appEvents->commandValuesHeld();
    commandValues.erase(name);
}

void Editor::OpenFrame()
{
    // A side frame has no ribbon bar behind it, hence the null.
    const Frame opened = handles.Lend<Frame>(nullptr);
    auto window = std::make_unique<SideFrame>();
    // The count is taken before the new frame is added: beside the main frame alone, the title
    // ends in "(2)".
    window->Open(facts.title + L" (" + std::to_wstring(frames.size() + 1) + L")");
    sideFrames.emplace(opened, std::move(window));
    frames.push_back(opened);
    events.Emit("frame opened");
    // Told last, so that the plug-in can already use the handle, the window and the status bar.
    plugin.FrameCreated(opened);
}

void Editor::CloseFrame()
{
    if (frames.size() < 2)
        Fault("there is no frame to close but the main one");
    const Frame closing = frames.back();
    // Told first, while the handle still resolves and the window still stands.
    plugin.FrameDestroyed(closing);
    frames.pop_back();
    sideFrames.erase(closing);
    handles.Release(closing);
    events.Emit("frame closed");
}

HWND Editor::WindowOf(Frame of)
{
    static_cast<void>(handles[of]); // a stale frame ends the run here
    const auto side = sideFrames.find(of);
    // The lookup above has proved the frame live, so one without a side window is the main frame.
    return side == sideFrames.end() ? frame.Handle() : side->second->Handle();
}

StatusStrip& Editor::StatusOf(Frame of)
{
    static_cast<void>(handles[of]);
    const auto side = sideFrames.find(of);
    return side == sideFrames.end() ? frame.Status() : side->second->Status();
}

void Editor::RefreshStatusBars()
{
    frame.Status().Refresh();
    for (const auto& [each, window] : sideFrames)
        window->Status().Refresh();
}

void Editor::ClearStatusBars()
{
    frame.Status().Clear();
    for (const auto& [each, window] : sideFrames)
        window->Status().Clear();
}

Editor& TheEditor()
{
    if (!g_editor)
        Fault("the editor was called after its end");
    return *g_editor;
}
} // namespace sandbox
