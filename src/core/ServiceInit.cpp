// The service is set up for each domain when something first needs it.
#include "base/MessageBoxes.h"
#include "base/TraceLog.h"
#include "core/FirstUse.h"
#include "core/GlobalHandler.h"
#include "core/PluginInterface.h"
#include "core/VeltraApp.h"
#include "localservice/ServiceStart.h"
#include "localservice/TrackerWnd.h"
#include "res/StringIds.h"
#include "service/AppRegistration.h"
#include "service/CloudLogin.h"
#include "service/CollectStrategy.h"
#include "service/MethodManager.h"
#include "tracking/DomainApiRecordMap.h"

namespace
{
// An information page of this kind stands in for what the caller asked for.
constexpr int InitPromptInsteadOfRequest = 2;

// The look-up pumps messages, through which the same domain may be asked for again: the tracker window then runs one
// look-up after the other.
std::wstring LookUpDomain(const std::wstring& text, bool endPointIsHost)
{
    return theApp.m_pTrackerWnd ? theApp.m_pTrackerWnd->GetDomainSync(text, endPointIsHost) : std::wstring();
}

void ShowInitFailed()
{
    HostMessageBoxById(IDS_SERVER_INIT_FAILED, MB_OK, HostAppGetMainFrameWindow());
}

// The service may leave an information page for the users of a domain. Gives the answer for the set-up domain.
int ShowDomainInformationPage(const DomainApiRecord& record)
{
    int type = 0, sizeX = 0, sizeY = 0;
    std::wstring url;
    ParsePromptJson(record.initPromptText, type, url, sizeX, sizeY);
    if (type != 0)
        ShowInitPrompt(type, sizeX, sizeY, url);
    return type == InitPromptInsteadOfRequest ? FALSE : TRUE;
}
} // namespace

std::wstring CGlobalHandler::DoInitApi(bool endPointIsHost, const std::wstring& text)
{
    TraceLogA("CGlobalHandler::DoInitApi Domain=[%s]", text);
    std::wstring domain = LookUpDomain(text, endPointIsHost);
    const bool found = !domain.empty();

    if (theApp.m_pPluginInterface)
        theApp.m_pPluginInterface->OnInitKvtsdkResult(domain, InitKind::ServiceLibrary,
                                                      found ? InitResult::Succeeded : InitResult::Failed);
    if (found)
    {
        DomainApiRecordMap::GetInstance().Update(
            domain, [](DomainApiRecord& record) { record.initState = InitState::Initialised; });
        QueueCollectStrategyJob(domain);
    }
    EnsureAppId(domain, found);
    if (theApp.m_pTrackerWnd)
        StartRunLocalServiceThread(domain);

    TraceLogA("CGlobalHandler::DoInitApi End: Domain=[%s]", domain);
    return domain;
}

int InitApiForCurrentDomain(const wchar_t* text)
{
    std::wstring server = TextOrEmpty(text);
    const bool endPointIsHost = server.empty();
    if (endPointIsHost)
        server = GetRecordEndPointText();

    const DomainApiRecord record = DomainApiRecordMap::GetInstance().Find(server).value_or(DomainApiRecord{});
    switch (record.initState)
    {
    case InitState::Initialised:
        return ShowDomainInformationPage(record);
    case InitState::Failed:
        ShowInitFailed();
        return FALSE;
    case InitState::NotInitialised:
        break;
    }

    if (!IsLoginPluginReady())
        return FALSE;
    if (!CGlobalHandler::GetInstance().DoInitApi(endPointIsHost, server).empty())
        return TRUE;
    ShowInitFailed();
    return FALSE;
}

BOOL IsBrowserPluginReady(BOOL showMessage)
{
    const bool ready = theApp.m_pBrowserInterface && theApp.m_pBrowserInterface->IsPresent();
    if (!ready && showMessage)
        HostMessageBoxById(IDS_BROWSER_PLUGIN_DISABLED, MB_OK, GetParentWindow());
    return ready;
}

BOOL IsLoginPluginReady()
{
    if (theApp.m_pCloudLogin && theApp.m_pCloudLogin->IsPresent())
        return TRUE;
    HostMessageBoxById(IDS_ACCOUNT_PLUGIN_REQUIRED, MB_OK, GetParentWindow());
    return FALSE;
}

int DispatchPluginRequest(void* request)
{
    // A handler that declines may still have written its answer.
    int answer = -1;
    return theApp.m_pPluginInterface && theApp.m_pPluginInterface->DispatchToFirstHandler(request, &answer) ? answer
                                                                                                            : -1;
}
