#include "ui/UpdateNotificationBar.h"

#include "base/HostResources.h"
#include "base/HostStrings.h"
#include "base/MessageBoxes.h"
#include "base/Text.h"
#include "base/ThreadController.h"
#include "core/GlobalHandler.h"
#include "core/VeltraApp.h"
#include "download/DownloadListMgr.h"
#include "res/StringIds.h"
#include "sdk/HostApp.h"
#include "sdk/HostFurniture.h"
#include "service/JobDocUpdateNotifySendEmail.h"
#include "service/ServiceUrls.h"
#include "tracking/DomainAccess.h"
#include "win/Guard.h"
#include "win/ModuleState.h"
#include "win/ScopeGuard.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace
{
// The link type of a link that fetches the newer version itself.
constexpr int DirectDownload = 1;

using UniqueGlobal = UniqueHandle<HGLOBAL, GlobalFree>;

// Puts the text on the clipboard as Unicode. False when the clipboard could not be opened or did not take it.
bool PutOnClipboard(const std::wstring& text)
{
    if (!OpenClipboard(nullptr))
        return false;
    const ScopeGuard close([] { CloseClipboard(); });
    EmptyClipboard();
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (!block)
        return false;
    void* const memory = GlobalLock(block.Get());
    if (!memory)
        return false;
    std::memcpy(memory, text.c_str(), bytes);
    GlobalUnlock(block.Get());
    // Once the clipboard has the block, it is the clipboard's.
    if (!SetClipboardData(CF_UNICODETEXT, block.Get()))
        return false;
    std::ignore = block.Release();
    return true;
}

// The bar's name in the host's narrow form; empty when it has none.
std::string HostNameOf(const std::wstring& name)
{
    const CHostWideString wide(name);
    CHostByteString narrow;
    HostByteStringFromWideString(wide.Get(), narrow.Out());
    return narrow.Text();
}
} // namespace

struct CUpdateNotificationBar::ButtonRow
{
    UpdateBarButton button;
    int titleId;
    const char* id;
    MessageBarButtonProc proc;
};

UpdateBarButton ButtonFor(const std::wstring& link, int linkType, const std::wstring& noticeText)
{
    if (!link.empty())
        return linkType == DirectDownload ? UpdateBarButton::Download : UpdateBarButton::CopyLink;
    return noticeText.empty() ? UpdateBarButton::None : UpdateBarButton::SendEmail;
}

CUpdateNotificationBar::CUpdateNotificationBar(Document doc, UpdateNotice notice)
    : m_strMessage(std::move(notice.message)), m_strNoticeText(std::move(notice.noticeText)),
      m_strLink(std::move(notice.link)), m_strNewVersionID(std::move(notice.newVersionId)),
      m_nLinkType(notice.linkType), m_hDoc(doc), m_strDomain(std::move(notice.domain))
{
}

const CUpdateNotificationBar::ButtonRow* CUpdateNotificationBar::ButtonRowFor(UpdateBarButton button)
{
    static constexpr std::array Rows{
        ButtonRow{UpdateBarButton::Download, IDS_DOWNLOAD, "GetUpdateDocument", Guarded<OnGetUpdateDocument>},
        ButtonRow{UpdateBarButton::CopyLink, IDS_COPY_LINK, "GetUpdateDocument", Guarded<OnCopyLink>},
        ButtonRow{UpdateBarButton::SendEmail, IDS_SEND_EMAIL, "SendEmail", Guarded<OnSendEmail>},
    };
    const auto row = std::ranges::find(Rows, button, &ButtonRow::button);
    return row == Rows.end() ? nullptr : &*row;
}

void CUpdateNotificationBar::Show(const std::wstring& name, int flag)
{
    const std::string hostName = HostNameOf(name);
    if (flag == 0 || hostName.empty())
    {
        HostMessageBarShow(m_hDoc, hostName.c_str(), flag);
        return;
    }

    m_strName = name;
    {
        const CHostWideStringArray titles(HostWideStringArrayNew());
        const CHostByteStringArray ids(HostByteStringArrayNew());
        std::vector<MessageBarButtonProc> procs;
        if (const ButtonRow* const row = ButtonRowFor(ButtonFor(m_strLink, m_nLinkType, m_strNoticeText)))
        {
            const std::wstring title = LoadHostCString(row->titleId);
            HostWideStringArrayAdd(titles.Get(), title.c_str(), -1);
            HostByteStringArrayAdd(ids.Get(), row->id, -1);
            procs.push_back(row->proc);
        }
        const std::wstring title = LoadHostCString(IDS_UPDATE_NOTIFICATION);
        HostMessageBarAdd(m_hDoc, {.clientData = {this, this},
                                   .name = hostName.c_str(),
                                   .message = m_strMessage.c_str(),
                                   .word14 = 1,
                                   .word28 = 1,
                                   .buttonIds = ids.Get(),
                                   .buttonTitles = titles.Get(),
                                   .buttonProcs = procs.data(),
                                   .word38 = 0,
                                   .word40 = 1,
                                   .title = title.c_str()});
    }
    HostMessageBarShow(m_hDoc, hostName.c_str(), flag);
}

void CUpdateNotificationBar::OnGetUpdateDocument(void* bar)
{
    static_cast<const CUpdateNotificationBar*>(bar)->GetUpdateDocument();
}

void CUpdateNotificationBar::OnCopyLink(void* bar)
{
    static_cast<const CUpdateNotificationBar*>(bar)->CopyLink();
}

void CUpdateNotificationBar::OnSendEmail(void* bar)
{
    static_cast<const CUpdateNotificationBar*>(bar)->SendEmail();
}

// The bar stays: a second click starts a second download.
void CUpdateNotificationBar::GetUpdateDocument() const
{
    const std::wstring link = m_strLink;
    const std::string token = GetDomainUserToken(m_strDomain);
    if (link.empty() || token.empty())
        return;
    const ModuleState moduleState;
    CDownloadPDFManage* const manager = CGlobalHandler::GetInstance().m_pDownloadListMgr.get();
    if (!manager)
        return;
    const HWND mainWindow = HostAppGetMainWindow();
    manager->ShowList(mainWindow);
    // The token is for the document's own server; a link to another site is fetched without it.
    const bool ownServer = IsOnServer(link, m_strDomain);
    manager->RunDownloadDialog(ownServer ? AppendAccessToken(link, Utf8ToWideString(token)) : link, mainWindow);
}

void CUpdateNotificationBar::CopyLink() const
{
    // The bare link: the user's token is for the download alone.
    if (m_strLink.empty() || !PutOnClipboard(m_strLink))
        return;
    HostMessageBoxById(IDS_LINK_COPIED, MB_ICONINFORMATION | MB_OK, HostAppGetMainFrameWindow());
}

void CUpdateNotificationBar::SendEmail() const
{
    if (m_strNoticeText.empty() || !theApp.m_pThreadController)
        return;
    auto job = std::make_unique<CKC_JobDocUpdateNotifySendEmail>();
    job->SetParams(m_strDomain, WideToUtf8String(m_strNoticeText), GetDomainUserToken(m_strDomain),
                   WideToUtf8String(m_strNewVersionID));
    theApp.m_pThreadController->AddJob(std::move(job));
}
