#include "base/DateTime.h"
#include "base/HostResources.h"
#include "base/QueryValues.h"
#include "base/Text.h"
#include "base/TraceLog.h"
#include "core/GlobalHandler.h"
#include "core/VeltraApp.h"
#include "res/StringIds.h"
#include "sdk/HostApp.h"
#include "service/CloudLogin.h"
#include "service/VeltraServerManager.h"
#include "tracking/CollectFilter.h"
#include "tracking/DomainAccess.h"
#include "ui/HtmlOpenMessageDlg.h"
#include "ui/UiEventHandler.h"
#include "win/ModuleState.h"

namespace
{
// The page says "1" or "2" when the owner changed the message.
bool MessageWasChanged(const std::wstring& closeType)
{
    return EqualsIgnoringCase(closeType, L"1") || EqualsIgnoringCase(closeType, L"2");
}
} // namespace

void CUserUIEventHandler::OnClickedOpenMessage(Document doc)
{
    if (!IsBrowserPluginReady(TRUE) || !IsLoginPluginReady())
        return;

    const TrackedDocRecord record = theApp.GetDocRecord(doc);
    const std::wstring endPoint = record.ServiceDomain();
    const std::wstring pageTemplate =
        CVeltraServerManager::GetWebServiceURLByDomain(endPoint, PageKey::OpenMessageSettings).value_or(L"");
    TraceLogW(L"CUserUIEventHandler::OnClickedOpenMessage Endpoint=[%s], URLType=[%s], WebURL=[%s]", endPoint,
              std::wstring(L"kvt_messages_open_message_setting"), pageTemplate);

    // The address carries the user's token, so it is never logged.
    const std::wstring token = MultiByteToWideString(GetDomainUserToken(endPoint));
    std::wstring closeType;
    {
        const ModuleState moduleState;
        CHtmlOpenMessageDlg dialog(HostAppGetMainFrameWindow());
        dialog.m_strTitle = LoadHostCString(IDS_CONFIGURE_OPEN_MESSAGE);
        dialog.m_strPageUrl = FillAddressTemplate(pageTemplate, {record.docIdUrl, token});
        dialog.DoModal();
        closeType = dialog.GetCloseType();
    }

    if (MessageWasChanged(closeType))
    {
        OperationDesc operation;
        operation.operatorType = L"Edit";
        operation.operatorName = L"ConfigureOpenMessage";
        operation.startTime = GetCurrentUtcTimeText();
        AddUserOperation(record, std::move(operation));
    }
    TraceLogW(L"CUserUIEventHandler::OnClickedOpenMessage End: WebURL=[%s], CloseType=[%s]", pageTemplate, closeType);
}
