#include "core/AppEvents.h"

#include "base/HostFacts.h"
#include "base/HostResources.h"
#include "base/MessageBoxes.h"
#include "base/Text.h"
#include "base/TipReg.h"
#include "base/TraceLog.h"
#include "localservice/CommunicationThread.h"
#include "localservice/DataStorage.h"
#include "localservice/KVTSDKImport.h"
#include "localservice/LocalServiceImport.h"
#include "res/StringIds.h"
#include "sdk/HostApp.h"
#include "service/ServiceLibrary.h"

namespace
{
// Tells the user which library the installation lacks, and closes the host, which cannot work without it.
void ReportMissingLibrary(int messageId)
{
    const std::wstring text = FillPlaceholders(LoadHostCString(messageId), {GetAppNameW()});
    const HWND mainFrame = HostAppGetMainFrameWindow();
    HostMessageBox(text, L"", MB_OK | MB_ICONINFORMATION, mainFrame);
    if (mainFrame)
        PostMessageW(mainFrame, WM_CLOSE, 0, 0);
}

// 1 from the first run's start until the second run's, and 0 from then on.
void MoveFirstRunMarker()
{
    const CVeltraTipReg flags;
    switch (flags.GetFirstTimeRunApp())
    {
    case FirstRun::NotMarked:
        flags.SetFirstTimeRunApp(1);
        break;
    case FirstRun::FirstRun:
        flags.SetFirstTimeRunApp(0);
        break;
    case FirstRun::LaterRun:
        break;
    }
}
} // namespace

void CAppEventHandler::OnAppWillQuit()
{
    ResetOpenDocFlags();
    if (g_pDataStorage)
    {
        ClearUserIdWait(*g_pDataStorage);
        g_pDataStorage->quitFlag = true;
    }
    TraceLogA("Veltra Plugin KRAppWillQuit Begin");
    if (VTLPlatform* const platform = GetPlatform())
        platform->Shutdown();
    TraceLogA("Veltra Plugin KRAppWillQuit End");
}

void CreateTooltipWnd()
{
    const std::shared_ptr<KVTSDK_Import> serviceLibrary = g_pKVTSDKImport.load();
    if (!serviceLibrary || !serviceLibrary->IsLoaded())
        return ReportMissingLibrary(IDS_SERVICE_LIBRARY_MISSING);
    if (!g_pLocalServiceImport || !g_pLocalServiceImport->IsLoaded())
        return ReportMissingLibrary(IDS_LOCAL_SERVICE_LIBRARY_MISSING);
    MoveFirstRunMarker();
}
