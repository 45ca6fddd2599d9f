#include "core/GlobalHandler.h"
#include "core/PluginInterface.h"
#include "core/VeltraApp.h"
#include "sdk/HostApp.h"
#include "service/MethodManager.h"
#include "service/ProductInfo.h"
#include "service/VeltraServerManager.h"
#include "tracking/DomainAccess.h"
#include "tracking/DomainApiRecordMap.h"
#include "ui/SystemBrowser.h"
#include "ui/UiEventHandler.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace
{
constexpr wchar_t DrmSecurityMethod[] = L"Veltra DRM Encryption";
constexpr wchar_t TutorialTitle[] = L"vTL-tutorial";

// What a command needs of the active document and its domain before it is enabled.
enum class Need
{
    Document,
    Tracked,
    NotTracked,
    ServiceUsable,
    NotBlocked,
    NoHandlerTakesConversion,
    ClonableSecurity,
    UserIsOwner,
};

struct EnableRule
{
    RibbonCommand command;
    std::initializer_list<Need> needs; // asked in this order; the first that fails decides
};

const std::array EnableRules{
    EnableRule{RibbonCommand::ConvertTovTL,
               {Need::Document, Need::NotTracked, Need::NotBlocked, Need::NoHandlerTakesConversion}},
    EnableRule{RibbonCommand::Clone,
               {Need::Document, Need::Tracked, Need::ServiceUsable, Need::NotBlocked, Need::ClonableSecurity}},
    EnableRule{RibbonCommand::DocHomePage, {Need::Document, Need::Tracked}},
    EnableRule{RibbonCommand::VersionHistory, {Need::Document, Need::Tracked}},
    EnableRule{RibbonCommand::RelatedPeople, {Need::Document, Need::Tracked}},
    EnableRule{RibbonCommand::RegisterNewVersion,
               {Need::ServiceUsable, Need::Document, Need::Tracked, Need::NotBlocked}},
    EnableRule{RibbonCommand::Tutorials, {}},
    EnableRule{RibbonCommand::ConfigureOpenMessage,
               {Need::ServiceUsable, Need::Document, Need::Tracked, Need::UserIsOwner}},
    EnableRule{RibbonCommand::OpenNotifications, {}},
};

struct CommandContext
{
    Document doc;
    TrackedDocRecord record;
    std::wstring domain;
};

// The service cannot be used only while its domain is set up and still has no application id.
bool IsServiceUsable(const std::wstring& domain)
{
    const DomainApiRecord record = DomainApiRecordMap::GetInstance().Find(domain).value_or(DomainApiRecord{});
    return record.initState != InitState::Initialised || !record.cAppID.empty();
}

bool HandlerTakesConversion(Document doc)
{
    if (!theApp.m_pPluginInterface)
        return false;
    int answer = -1;
    return theApp.m_pPluginInterface->DispatchToFirstHandler(doc, &answer) && answer == 1;
}

bool HasClonableSecurity(const CommandContext& context)
{
    if (context.record.securityMethod != DrmSecurityMethod)
        return true;
    return theApp.m_pPluginInterface && theApp.m_pPluginInterface->IsCommandEnabled(context.doc);
}

bool Holds(Need need, const CommandContext& context)
{
    switch (need)
    {
    case Need::Document:
        return context.doc != nullptr;
    case Need::Tracked:
        return context.record.tracked;
    case Need::NotTracked:
        return !context.record.tracked;
    case Need::ServiceUsable:
        return IsServiceUsable(context.domain);
    case Need::NotBlocked:
        return HostDocBlocksCommands(context.doc) == 0;
    case Need::NoHandlerTakesConversion:
        return !HandlerTakesConversion(context.doc);
    case Need::ClonableSecurity:
        return HasClonableSecurity(context);
    case Need::UserIsOwner:
        return !context.record.ownerUserId.empty() && GetDomainUserId(context.domain) == context.record.ownerUserId;
    }
    return false;
}

// The notifications are the service's, not the document's: without a document domain they are the record end
// point's. The host asks at every refresh, so a machine without an end point asks the library only once.
std::wstring StateDomain(const TrackedDocRecord& record, RibbonCommand command)
{
    if (!record.domain.empty())
        return record.domain;
    if (command == RibbonCommand::OpenNotifications)
        return GetRecordEndPointTextAskedOnce();
    return record.endPoint;
}

void OpenTutorials()
{
    OpenInSystemBrowser(GetRedirectUrl(TutorialTitle));
}
} // namespace

void CUserUIEventHandler::OnRibbonClick(void* clientData)
{
    if (!clientData)
        return;
    const auto& data = *static_cast<const RibbonElementClientData*>(clientData);
    const Document doc = HostAppGetActiveDocument();

    if (data.command != RibbonCommand::Tutorials)
    {
        std::wstring domain = theApp.GetDocRecord(doc).ServiceDomain();
        if (data.command == RibbonCommand::OpenNotifications)
            domain.clear();
        if (!InitApiForCurrentDomain(domain.c_str()))
            return;
    }

    switch (data.command)
    {
    case RibbonCommand::ConvertTovTL:
        OnClickedConvertTovTL(doc, static_cast<int>(SaveMode::Convert));
        break;
    case RibbonCommand::Clone:
        OnClickedForkDocument(doc, true, {});
        break;
    case RibbonCommand::RegisterNewVersion:
        OnClickedPublishVersion(doc);
        break;
    case RibbonCommand::Tutorials:
        OpenTutorials();
        break;
    case RibbonCommand::ConfigureOpenMessage:
        OnClickedOpenMessage(doc);
        break;
    case RibbonCommand::OpenNotifications:
        OnClickedOpenNotification(data.element);
        break;
    case RibbonCommand::DocHomePage:
        CGlobalHandler::OpenvTLDocHomePage(doc, PageKey::DocHomePage);
        break;
    case RibbonCommand::VersionHistory:
        CGlobalHandler::OpenvTLDocHomePage(doc, PageKey::VersionHistory);
        break;
    case RibbonCommand::RelatedPeople:
        CGlobalHandler::OpenvTLDocHomePage(doc, PageKey::RelatedPeople);
        break;
    }
}

int CUserUIEventHandler::OnRibbonUpdateState(void* clientData)
{
    if (!clientData)
        return 0;
    const auto& data = *static_cast<const RibbonElementClientData*>(clientData);
    const auto rule = std::ranges::find(EnableRules, data.command, &EnableRule::command);
    if (rule == EnableRules.end())
        return 0;

    const Document doc = HostAppGetActiveDocument();
    TrackedDocRecord record = theApp.GetDocRecord(doc);
    std::wstring domain = StateDomain(record, data.command);
    const CommandContext context{doc, std::move(record), std::move(domain)};
    for (const Need need : rule->needs)
    {
        if (!Holds(need, context))
            return 0;
    }
    return 1;
}

void CUserUIEventHandler::DeleteClientData(void* clientData)
{
    std::unique_ptr<RibbonElementClientData>(static_cast<RibbonElementClientData*>(clientData));
}
