#include "sandbox/editor/Editor.h"

#include "sandbox/common/Fault.h"
#include "sandbox/editor/Ribbon.h"
#include "sandbox/editor/services/Services.h"

#include <objbase.h>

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

    for (const auto serve :
         {ServeTables, ServeStrings,       ServeApplication, ServeLanguage,    ServeDocuments, ServeDocumentOperations,
          ServePdf,    ServeParser,        ServeTrackingIds, ServeDocIdFile,   ServeUi,        ServeHandlers,
          ServeUsage,  ServeScriptPlugins, ServeTabs,        ServeMessageBars, ServeProgress,  ServeStringMaps,
          ServeRibbon, ServeFiles,         ServeXml,         ServeCrypto,      ServeMail})
        serve(tables);
    frames.push_back(handles.Lend<Frame>(handles.Lend<RibbonBar>({})));
    g_hHftManager = HostTables::Manager();
    g_pluginId = HostTables::PluginId;
}

Editor::~Editor()
{
    dropDown.Close();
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
    frame.Layout();
    frame.RefreshRibbon();
}

Editor& TheEditor()
{
    if (!g_editor)
        Fault("the editor was called after its end");
    return *g_editor;
}
} // namespace sandbox
