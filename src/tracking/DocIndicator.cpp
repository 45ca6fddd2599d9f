// The tracking indicator in a document's tab, and the about page after the first rendered document.
#include "base/HostResources.h"
#include "base/TipReg.h"
#include "base/TraceLog.h"
#include "core/GlobalHandler.h"
#include "core/PluginInterface.h"
#include "core/VeltraApp.h"
#include "localservice/TrackerWnd.h"
#include "sdk/HostFurniture.h"
#include "tracking/DocEventHandler.h"
#include "win/Icon.h"
#include "win/ScopeGuard.h"

namespace
{
// The indicator's pictures: 16 pixels, and 24 for a screen of high density.
constexpr WORD IDB_TRACKED_INDICATOR = 3049;
constexpr WORD IDB_TRACKED_INDICATOR_LARGE = 3063;
} // namespace

void CDocEventHandler::UpdateDocIndicatorIcon(Document doc)
{
    if (!HostTabsAvailable())
        return;
    const HWND tab = HostDocGetTabWindow(doc);
    const UniqueHostBitmap bitmap =
        LoadHostBitmap(CGlobalHandler::GetInstance().m_bHighDpi ? IDB_TRACKED_INDICATOR_LARGE : IDB_TRACKED_INDICATOR);
    if (!tab || !bitmap)
        return;

    const HDC screen = GetDC(nullptr);
    const ScopeGuard releaseScreen([screen] { ReleaseDC(nullptr, screen); });
    if (const UniqueIcon icon = CreateIconFromBitmap(UniqueBitmap(HostBitmapToIconBitmap(bitmap.Get(), screen))))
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

void CDocEventHandler::KRDocOnFinishRender(void*, DocumentView view)
{
    const Document doc = view ? HostDocViewGetDocument(view) : nullptr;
    if (!doc)
        return;
    TrackedDocRecord record = theApp.GetDocRecord(doc);
    if (record.tracked && !record.indicatorShown)
    {
        // A plug-in that claims the document shows an indicator of its own.
        if (theApp.m_pPluginInterface && !theApp.m_pPluginInterface->QueryFirstHandler(doc))
            UpdateDocIndicatorIcon(doc);
        record.indicatorShown = true;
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
