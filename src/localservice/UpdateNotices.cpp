#include "localservice/UpdateNotices.h"

#include "base/Text.h"
#include "base/TraceLog.h"
#include "core/GlobalHandler.h"
#include "core/VeltraApp.h"
#include "localservice/LocalServiceImport.h"
#include "service/CloudLogin.h"
#include "service/VeltraServerManager.h"
#include "tracking/DomainAccess.h"
#include "tracking/DomainApiRecordMap.h"
#include "ui/UpdateNotificationMgr.h"
#include "win/Handle.h"
#include "win/ScopeGuard.h"

#include <memory>

namespace
{
// Gives a record back to the library, which made it.
template <LocalServiceBuffer Kind>
void GiveBack(void* record)
{
    CallExport(g_pLocalServiceImport, &LocalService_Import::KLS_ReleaseBuffer, record, Kind);
}

template <typename Record, LocalServiceBuffer Kind>
using LibraryRecord = UniqueHandle<Record*, GiveBack<Kind>>;

// A record that the receiver frees itself: its texts and the record are on the process heap.
void FreeDocUpdateNotice(DocUpdateNoticeRecord* notice)
{
    for (wchar_t* text : {notice->reserved0, notice->message, notice->link, notice->noticeText, notice->reserved4,
                          notice->docId, notice->versionId, notice->newVersionId})
        HeapFree(GetProcessHeap(), 0, text);
    HeapFree(GetProcessHeap(), 0, notice);
}

using OwnedDocUpdateNotice = UniqueHandle<DocUpdateNoticeRecord*, FreeDocUpdateNotice>;

std::wstring Text(const wchar_t* text)
{
    return TextOrEmpty(text);
}

UpdateNotice NoticeFor(const DocUpdateNoticeRecord& notice, const TrackedDocRecord& match)
{
    return {.message = Text(notice.message),
            .noticeText = Text(notice.noticeText),
            .link = Text(notice.link),
            .newVersionId = Text(notice.newVersionId),
            .linkType = notice.linkType,
            .domain = match.ServiceDomain()};
}

// Once the records are read: showing a bar calls the host, which may change the list.
void ShowAll(std::vector<std::pair<CUpdateNotificationMgr*, UpdateNotice>>& toShow)
{
    for (auto& [manager, update] : toShow)
        manager->AddNotification(std::move(update));
}

bool IsCurrentToken(const std::wstring& domain, const std::wstring& token)
{
    return !token.empty() && token == MultiByteToWideString(GetDomainUserToken(domain), CP_ACP);
}
} // namespace

void OnDocUpdateNotification(DocUpdateNoticeRecord* notice)
{
    TraceLogW(L"OnDocUpdateNotification begin");
    if (notice)
    {
        const ScopeGuard giveBack([notice] {
            GiveBack<LocalServiceBuffer::DocUpdateNotice>(notice);
            TraceLogW(L"OnDocUpdateNotification KLS_ReleaseBuffer");
        });
        const std::vector<TrackedDocRecord*> matches =
            theApp.FindDocRecords(Text(notice->docId), Text(notice->versionId));
        if (!matches.empty())
            CallExport(g_pLocalServiceImport, &LocalService_Import::KLS_SendDocUpdateNoticeReply, notice);

        const std::wstring newVersionId = Text(notice->newVersionId);
        std::vector<std::pair<CUpdateNotificationMgr*, UpdateNotice>> toShow;
        for (TrackedDocRecord* match : matches)
        {
            if (!match->updateNotificationMgr)
            {
                TraceLogW(L"OnDocUpdateNotification CreateUpdateNotify FAILED. pNoticeBar is NULL");
                continue;
            }
            // Each version is announced once in each open copy.
            if (match->lastNotifiedVersionId.empty())
                match->lastNotifiedVersionId = match->versionIdUrl;
            if (newVersionId == match->lastNotifiedVersionId)
                continue;
            toShow.emplace_back(match->updateNotificationMgr, NoticeFor(*notice, *match));
            match->lastNotifiedVersionId = newVersionId;
        }
        ShowAll(toShow);
    }
    TraceLogW(L"OnDocUpdateNotification end");
}

void OnShowDocUpdateBar(DocUpdateNoticeRecord* notice)
{
    const OwnedDocUpdateNotice owned(notice);
    if (!notice)
        return;
    std::vector<std::pair<CUpdateNotificationMgr*, UpdateNotice>> toShow;
    for (const TrackedDocRecord* match : theApp.FindDocRecords(Text(notice->docId), Text(notice->versionId)))
    {
        if (match->updateNotificationMgr)
            toShow.emplace_back(match->updateNotificationMgr, NoticeFor(*notice, *match));
    }
    ShowAll(toShow);
}

void OnUserTokenNotice(TokenNotice kind, UserTokenNoticeRecord* notice)
{
    theApp.CreateLoginTooltip();
    if (kind == TokenNotice::Invalid && notice)
    {
        const LibraryRecord<UserTokenNoticeRecord, LocalServiceBuffer::UserTokenNotice> owned(notice);
        const std::wstring domain = Text(notice->domain);
        if (IsCurrentToken(domain, Text(notice->token)))
        {
            CCloudLogin::SignOut(domain);
            theApp.ShowLoginTooltip();
        }
    }
    else if (kind == TokenNotice::ServerError)
    {
        // A page's notice names the page's server; one without a record concerns the current server.
        const std::unique_ptr<PageServerNotice> owned(static_cast<PageServerNotice*>(notice));
        const std::wstring domain = owned ? owned->server : CVeltraServerManager::GetCurrentDomain();
        if (!GetDomainUserToken(domain).empty())
        {
            CCloudLogin::SignOut(domain);
            theApp.ShowLoginTooltip();
        }
    }
}

void OnServiceNotification(int untreatedCount, NotifyCountRecord* notice)
{
    if (!notice)
        return;
    std::wstring domain;
    {
        const LibraryRecord<NotifyCountRecord, LocalServiceBuffer::NotifyCount> owned(notice);
        domain = Text(notice->domain);
    }

    DomainApiRecordMap& records = DomainApiRecordMap::GetInstance();
    records.Update(domain, [&](DomainApiRecord& record) { record.untreatedNotify = untreatedCount; });
    CGlobalHandler::GetInstance().ShowVeltraNotification(untreatedCount > 0 || records.TotalUntreatedNotify() > 0);
}

void DropNotice(UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* const record = reinterpret_cast<void*>(lParam);
    if (message == WM_DOC_UPDATE_NOTICE && record)
    {
        GiveBack<LocalServiceBuffer::DocUpdateNotice>(record);
    }
    else if (message == WM_DOC_UPDATE_NOTICE_NO_REPLY)
    {
        const OwnedDocUpdateNotice owned(static_cast<DocUpdateNoticeRecord*>(record));
    }
    else if (message == WM_USER_TOKEN_NOTICE && static_cast<TokenNotice>(wParam) == TokenNotice::Invalid)
    {
        const LibraryRecord<UserTokenNoticeRecord, LocalServiceBuffer::UserTokenNotice> owned(
            static_cast<UserTokenNoticeRecord*>(record));
    }
    else if (message == WM_USER_TOKEN_NOTICE && static_cast<TokenNotice>(wParam) == TokenNotice::ServerError)
    {
        const std::unique_ptr<PageServerNotice> owned(
            static_cast<PageServerNotice*>(static_cast<UserTokenNoticeRecord*>(record)));
    }
    else if (message == WM_NOTIFY_COUNT)
    {
        const LibraryRecord<NotifyCountRecord, LocalServiceBuffer::NotifyCount> owned(
            static_cast<NotifyCountRecord*>(record));
    }
}
