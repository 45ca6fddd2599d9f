// The tracking indicator in a document's tab, and the about page after the first rendered document.
#include "base/HostResources.h"
#include "base/TipReg.h"
#include "base/TraceLog.h"
#include "core/GlobalHandler.h"
#include "core/PluginInterface.h"
#include "core/VeltraApp.h"
#include "localservice/TrackerWnd.h"
#include "res/PictureIds.h"
#include "sdk/HostFurniture.h"
#include "tracking/DocEventHandler.h"
#include "win/Icon.h"
#include "win/Screen.h"

void CDocEventHandler::UpdateDocIndicatorIcon(Document doc)
{
    if (!HostTabsAvailable())
        return;
    const HWND tab = HostDocGetTabWindow(doc);
    const UniqueHostBitmap bitmap =
        LoadHostBitmap(CGlobalHandler::GetInstance().m_bHighDpi ? IDB_TRACKED_INDICATOR_LARGE : IDB_TRACKED_INDICATOR);
    if (!tab || !bitmap)
        return;

    const ScreenDC screen = GetScreenDC();
    if (const UniqueIcon icon = CreateIconFromBitmap(UniqueBitmap(HostBitmapToIconBitmap(bitmap.Get(), screen.Get()))))
        HostTabsSetIcon(tab, icon.Get());
}

void CDocEventHandler::OnDocRefresh(void*, Document doc)
{
    if (!doc)
        return;
    if (TrackedDocRecord record = theApp.GetDocRecord(doc); record.tracked && !record.indicatorShown)
    {
        UpdateDocIndicatorIcon(doc);
        record.indicatorShown = true;
        theApp.SetDocRecord(record);
    }
}

void CDocEventHandler::ShowIndicatorUnlessClaimed(TrackedDocRecord& record)
{
    if (!record.tracked || record.indicatorShown)
        return;
    // A plug-in that claims the document shows an indicator of its own.
    if (theApp.m_pPluginInterface && !theApp.m_pPluginInterface->QueryFirstHandler(record.doc))
        UpdateDocIndicatorIcon(record.doc);
    record.indicatorShown = true;
}

void CDocEventHandler::KRDocOnFinishRender(void*, DocumentView view)
{
    const Document doc = view ? HostDocViewGetDocument(view) : nullptr;
    if (!doc)
        return;
    TrackedDocRecord record = theApp.GetDocRecord(doc);
    if (record.tracked && !record.indicatorShown)
    {
        ShowIndicatorUnlessClaimed(record);
        theApp.SetDocRecord(record);
    }

    CGlobalHandler& handler = CGlobalHandler::GetInstance();
    if (record.aboutPageAllowed && !handler.m_bAboutRequested &&
        CVeltraTipReg().GetFirstTimeRunApp() == FirstRun::LaterRun)
    {
        // At most once a run, unless the tracker window finds that the page could not be shown.
        handler.m_bAboutRequested = true;
        TraceLogA("CDocEventHandler::KRDocOnFinishRender PostMessage: Show vTL About Dlg");
        PostTrackerMessage(WM_TRACKER_GET_ABOUT_URL);
    }
}
