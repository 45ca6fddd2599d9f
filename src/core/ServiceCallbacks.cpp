#include "core/ServiceCallbacks.h"

#include "base/HostStrings.h"
#include "base/Text.h"
#include "core/GlobalHandler.h"
#include "core/VeltraApp.h"
#include "sdk/HostApp.h"
#include "service/CloudLogin.h"
#include "service/MethodManager.h"
#include "tracking/DomainAccess.h"
#include "tracking/TrackingIdEntries.h"
#include "tracking/TrackingIdReader.h"
#include "ui/CommonHtmlTabViewMgr.h"
#include "ui/UiEventHandler.h"
#include "win/Guard.h"

namespace
{

// What the host asks of a document's ids, and of the service's application id.
enum class ServiceInfo
{
    AppId = 0,
    DocIdUrl = 1,
    VersionIdUrl = 2,
};

int OnScannerAndConvert(void*)
{
    const std::wstring endPoint = GetRecordEndPointText();
    if (!CCloudLogin::IsSignedIn(endPoint))
        CGlobalHandler::GetInstance().ShowVeltraLogDialog(endPoint, "ScannerAndConvert");
    return 1;
}

// Non-zero: the test that stopped the conversion.
int RefusesConversion(Document doc)
{
    if (const int blocked = HostDocBlocksCommands(doc))
        return blocked;
    return IsTrackedDocument(doc);
}

int OnConvertToTrackedDoc(void*, Document doc)
{
    if (const int refused = RefusesConversion(doc))
        return refused;
    CUserUIEventHandler::OnClickedConvertTovTL(doc, 0);
    return 0;
}

int OnConvertToTrackedDocEx(void*, Document doc, int flag)
{
    if (const int refused = RefusesConversion(doc))
        return refused;
    HostDocSetChanged(doc);
    CUserUIEventHandler::OnClickedConvertTovTL(doc, flag);
    return 0;
}

// Both texts are UTF-8.
void OnOpenServiceUrl(void*, ByteString url, ByteString title)
{
    CCommonHtmlTabViewMgr::GetInstance().OpenUrl(Utf8ToWideString(TextOf(url)), Utf8ToWideString(TextOf(title)));
}

void OnGetDocServiceInfo(void*, Document doc, int kind, ByteString answer)
{
    if (!doc)
    {
        if (kind == static_cast<int>(ServiceInfo::AppId))
            Answer(&answer, GetDomainAppId({}));
        return;
    }
    // A copy: the list is not changed.
    TrackedDocRecord record = theApp.GetDocRecord(doc);
    if (!record.tracked && record.uploadResult != UploadResult::TakenOver)
        ReadTrackingIds(HostDocGetPdfDocument(doc), record);
    if (kind == static_cast<int>(ServiceInfo::DocIdUrl))
        Answer(&answer, record.docIdUrl);
    else if (kind == static_cast<int>(ServiceInfo::VersionIdUrl))
        Answer(&answer, record.versionIdUrl);
}

int IsCollectDataEnabled(void*)
{
    return CGlobalHandler::ReloadCollectSettings() ? 1 : 0;
}

void OnGetRecordEndPoint(void*, Document doc, ByteString answer)
{
    GetRecordEndPointEntry(doc, &answer);
}

void OnGetDocRecordEndPoint(void*, PdfDocument pdf, ByteString answer)
{
    GetDocRecordEndPointEntry(pdf, &answer);
}

int IsDocRecordTracked(void*, Document doc)
{
    return doc && theApp.GetDocRecord(doc).tracked ? 1 : 0;
}

int OnForkDocument(void*, Document doc, WideString suffix, WideString answer)
{
    const std::wstring clonePath = CUserUIEventHandler::OnClickedForkDocument(doc, false, TextOf(suffix));
    if (clonePath.empty())
        return 0;
    Answer(&answer, clonePath);
    return 1;
}

int OnQueryHostFlag(void*)
{
    return HostExtIsServiceOff();
}
} // namespace

KR_ServiceCallbacksRec MakeServiceCallbacks(void* clientData)
{
    return {
        .clientData = clientData,
        .scannerAndConvert = Guarded<OnScannerAndConvert, 1>,
        .ignoredRequest = IgnoreEvent,
        .convertToTrackedDoc = Guarded<OnConvertToTrackedDoc, 1>,
        .convertToTrackedDocEx = Guarded<OnConvertToTrackedDocEx, 1>,
        .openServiceUrl = Guarded<OnOpenServiceUrl>,
        .getDocServiceInfo = Guarded<OnGetDocServiceInfo>,
        .isCollectDataEnabled = Guarded<IsCollectDataEnabled, 0>,
        .getRecordEndPoint = Guarded<OnGetRecordEndPoint>,
        .getDocRecordEndPoint = Guarded<OnGetDocRecordEndPoint>,
        .isDocRecordTracked = Guarded<IsDocRecordTracked, 0>,
        .forkDocument = Guarded<OnForkDocument, 0>,
        .queryHostFlag = Guarded<OnQueryHostFlag, 0>,
    };
}
