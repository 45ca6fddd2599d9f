#include "core/VeltraApp.h"

#include "base/ImportedTable.h"
#include "base/ThreadController.h"
#include "core/PluginInterface.h"
#include "localservice/ServicePluginRecord.h"
#include "localservice/TrackerWnd.h"
#include "sdk/HostApp.h"
#include "service/CloudLogin.h"
#include "ui/LoginToolTipWnd.h"
#include "ui/MessageCenterMgr.h"
#include "ui/TooltipWnd.h"
#include "ui/UpdateNotificationMgr.h"
#include "win/ModuleState.h"

#include <algorithm>
#include <mutex>
#include <tuple>
#include <utility>

CVeltraApp theApp;

CVeltraApp::CVeltraApp() = default;

CVeltraApp::~CVeltraApp()
{
    // The controller is still here only when the host ends without unloading us. We are then under the loader lock,
    // where neither its thread can be waited for nor the host be called, so it is left to the end of the process.
    std::ignore = m_pThreadController.release();
    // Their bars cannot be hidden there either; they end with the host.
    for (auto& manager : m_updateNotificationMgrs)
        std::ignore = manager.release();
}

void CVeltraApp::StartFresh()
{
    LoadStage = PluginStage::Constructed;
    m_pPluginInterface.reset();
    m_pCloudLogin.reset();
    m_pBrowserInterface.reset();
    m_pADInterface.reset();
    m_openDocs.clear();
    const std::scoped_lock lock(m_servicePluginMutex);
    m_servicePluginsStopped = false;
}

TrackedDocRecord CVeltraApp::GetDocRecord(Document doc) const
{
    const auto record = std::ranges::find(m_openDocs, doc, &TrackedDocRecord::doc);
    return record == m_openDocs.end() ? TrackedDocRecord{.doc = doc} : *record;
}

void CVeltraApp::SetDocRecord(TrackedDocRecord record)
{
    if (const auto listed = std::ranges::find(m_openDocs, record.doc, &TrackedDocRecord::doc);
        listed != m_openDocs.end())
        *listed = std::move(record);
    else
        m_openDocs.push_back(std::move(record));
}

std::vector<TrackedDocRecord*> CVeltraApp::FindDocRecords(const std::wstring& docIdUrl,
                                                          const std::wstring& versionIdUrl)
{
    std::vector<TrackedDocRecord*> found;
    for (TrackedDocRecord& record : m_openDocs)
    {
        if (record.docIdUrl == docIdUrl && record.versionIdUrl == versionIdUrl)
            found.push_back(&record);
    }
    return found;
}

CUpdateNotificationMgr* CVeltraApp::MakeUpdateNotificationMgr(Document doc)
{
    // A document has one at most, whatever its record's copies say.
    if (const auto owned = std::ranges::find_if(m_updateNotificationMgrs,
                                                [doc](const auto& manager) { return manager->GetDoc() == doc; });
        owned != m_updateNotificationMgrs.end())
        return owned->get();
    return m_updateNotificationMgrs.emplace_back(std::make_unique<CUpdateNotificationMgr>(doc)).get();
}

void CVeltraApp::DeleteUpdateNotificationMgr(Document doc)
{
    for (TrackedDocRecord& record : m_openDocs)
    {
        if (record.doc == doc)
            record.updateNotificationMgr = nullptr;
    }
    const auto owned =
        std::ranges::find_if(m_updateNotificationMgrs, [doc](const auto& manager) { return manager->GetDoc() == doc; });
    if (owned == m_updateNotificationMgrs.end())
        return;
    // Out of the list first: hiding the bars calls the host, which may call back.
    const std::unique_ptr<CUpdateNotificationMgr> deleted = std::move(*owned);
    m_updateNotificationMgrs.erase(owned);
}

void CVeltraApp::DeleteUpdateNotificationMgrs()
{
    for (TrackedDocRecord& record : m_openDocs)
        record.updateNotificationMgr = nullptr;
    const auto deleted = std::exchange(m_updateNotificationMgrs, {});
}

void CVeltraApp::StopDeferredMessageCenter()
{
    if (const UINT_PTR timer = std::exchange(m_deferTimer, 0))
        KillTimer(nullptr, timer);
    m_queuedMsgCenterUrls.clear();
}

void CVeltraApp::OpenQueuedMessageURLs()
{
    // Opening may run a message loop, in which another tick finds the queue empty.
    for (const std::wstring& url : std::exchange(m_queuedMsgCenterUrls, {}))
        CMessageCenterMgr::GetInstance().ShowInTab(url);
}

void CVeltraApp::CreateTrackerWnd()
{
    m_pTrackerWnd = std::make_unique<CTrackerWnd>();
    if (!m_pTrackerWnd->Create(HostAppGetMainWindow()))
        m_pTrackerWnd.reset();
}

void CVeltraApp::CloseTrackerWnd(DWORD limitMs)
{
    if (m_pTrackerWnd)
        m_pTrackerWnd->EndAboutRequest(limitMs);
    m_pTrackerWnd.reset();
}

void CVeltraApp::CreateLoginTooltip()
{
    if (m_pLoginTooltip || !m_pCloudLogin || !m_pCloudLogin->IsPresent())
        return;
    const ModuleState moduleState;
    m_pLoginTooltip = std::make_unique<CLoginToolTipWnd>();
    if (m_pLoginTooltip->Create())
        ShowWindow(m_pLoginTooltip->Handle(), SW_HIDE);
}

void CVeltraApp::ShowLoginTooltip()
{
    if (!m_pLoginTooltip || !m_pLoginTooltip->Handle())
        return;
    m_pLoginTooltip->m_bShown = true;
    PostMessageW(m_pLoginTooltip->Handle(), WM_TOOLTIP_SHOW, 0, 0);
}

void CVeltraApp::DeletePersonTooltip()
{
    const ModuleState moduleState;
    m_pTooltipWnd.reset();
}

void CVeltraApp::CloseTooltipWnd()
{
    DeletePersonTooltip();
    const ModuleState moduleState;
    m_pLoginTooltip.reset();
}
