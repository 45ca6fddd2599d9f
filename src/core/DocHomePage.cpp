// The ribbon's way to a tracked document's pages on the service.
#include "base/MessageBoxes.h"
#include "base/QueryValues.h"
#include "base/Text.h"
#include "base/TraceLog.h"
#include "core/GlobalHandler.h"
#include "core/VeltraApp.h"
#include "res/StringIds.h"
#include "service/ServiceUrls.h"
#include "service/VeltraServerManager.h"
#include "tracking/DomainAccess.h"
#include "ui/DocHomePageView.h"

void CGlobalHandler::OpenvTLDocHomePage(Document doc, const char* key)
{
    TraceLogA("CGlobalHandler::OpenvTLDocHomePage begin");
    if (!theApp.m_pCloudLogin)
        return TraceLogA("CGlobalHandler::OpenvTLDocHomePage End: theApp.m_pCloudLogin nullptr");
    if (!IsBrowserPluginReady(FALSE))
    {
        HostMessageBoxById(IDS_BROWSER_PLUGIN_DISABLED, MB_OK, GetParentWindow());
        return TraceLogA("CGlobalHandler::OpenvTLDocHomePage End: CGlobalHandler::IsBrowserPluginLoaded not loaded");
    }

    const TrackedDocRecord record = theApp.GetDocRecord(doc);
    const std::wstring& domain = record.ServiceDomain();
    const std::wstring page = CVeltraServerManager::GetWebServiceURLByDomain(domain, key).value_or(L"");
    TraceLogA("CUserUIEventHandler::OnClickedHomePagePrivateControl Endpoint=[%s], URLType=[%s], WebURL=[%s]", domain,
              key, page);
    // Without an address for the page there is nothing to open.
    if (page.empty())
        return TraceLogA("CGlobalHandler::OpenvTLDocHomePage End");

    // The token's place stays empty: the ticket signs the user in instead.
    const std::wstring url = FillAddressTemplate(page, {record.docIdUrl, L""});
    const std::wstring ticketed = AddLoginTicket(url, domain, MultiByteToWideString(GetDomainUserToken(domain)),
                                                 MultiByteToWideString(GetDomainUserEmail(domain)));
    CDocHomePageView::GetInstance().OpenHomePage(ticketed, record.docIdUrl, record.versionIdUrl, record.fileName);
    TraceLogA("CGlobalHandler::OpenvTLDocHomePage WebURL=[%s]", url);
    TraceLogA("CGlobalHandler::OpenvTLDocHomePage End");
}
