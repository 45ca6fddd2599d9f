#include "base/Files.h"
#include "base/HostFacts.h"
#include "base/HostResources.h"
#include "base/HostStrings.h"
#include "base/MessageBoxes.h"
#include "base/QueryValues.h"
#include "base/Text.h"
#include "base/TipReg.h"
#include "base/TraceLog.h"
#include "core/GlobalHandler.h"
#include "core/VeltraApp.h"
#include "localservice/DataStorage.h"
#include "localservice/LocalServiceImport.h"
#include "res/StringIds.h"
#include "sdk/HostApp.h"
#include "sdk/HostFurniture.h"
#include "service/CloudLogin.h"
#include "service/VTLServerManager.h"
#include "service/VeltraServerManager.h"
#include "tracking/DomainAccess.h"
#include "tracking/OpenDocuments.h"
#include "tracking/Operations.h"
#include "tracking/TrackingIdEntries.h"
#include "tracking/TrackingIds.h"
#include "ui/HtmlPublishUpdateDlg.h"
#include "ui/NoOwnerDlg.h"
#include "ui/UiEventHandler.h"
#include "win/Guard.h"
#include "win/ModuleState.h"
#include "win/ScopeGuard.h"

#include <io.h>
#include <wininet.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

namespace
{
constexpr int WriteAccess = 2; // for _waccess
constexpr wchar_t EmptyText[] = L"";

// An object that the host hands back to us for release; its first virtual operation releases it.
class HostReleasable
{
public:
    virtual void Release(int flags) = 0;

protected:
    ~HostReleasable() = default;
};

int ReleaseCallback(void*, const wchar_t* name, void*, void* object)
{
    if (name == EmptyText || !object)
        return 0;
    static_cast<HostReleasable*>(object)->Release(0);
    return 1;
}

// The host may hand objects back for release for exactly as long as the command runs.
class ReleaseHostObject
{
public:
    ReleaseHostObject() : m_handle(HostAppRegisterHandler(&m_record)) {}
    ReleaseHostObject(const ReleaseHostObject&) = delete;
    ReleaseHostObject& operator=(const ReleaseHostObject&) = delete;
    ~ReleaseHostObject()
    {
        if (m_handle)
            HostAppUnregisterHandler(m_handle);
    }

private:
    KR_HostObjectHandlerRec m_record{.release = Guarded<ReleaseCallback>};
    HostObjectHandler m_handle;
};

bool EnsureSignedIn(const std::wstring& domain)
{
    return CCloudLogin::IsSignedIn(domain) || GetActiveDocLoginState(domain, 0) != 0;
}

bool CanReachServer(const std::wstring& domain)
{
    if (InternetCheckConnectionW(domain.c_str(), FLAG_ICC_FORCE_CONNECTION, 0))
        return true;
    HostMessageBoxById(IDS_CANNOT_CONNECT, MB_ICONERROR, HostAppGetMainFrameWindow());
    return false;
}

// Without the right to register, the owner is named, or when nobody is, the user may clone the document instead.
bool MayRegister(Document doc)
{
    if (CVTLServerManager::GetAppeDocPermission(doc, PermissionKind::NewVersion))
        return true;
    if (const std::string email = GetDocOwnerEmail(doc); !email.empty())
    {
        const std::wstring text =
            FillPlaceholders(LoadHostCString(IDS_NO_PERMISSION_TO_REGISTER), {Utf8ToWideString(email)});
        HostMessageBox(text, EmptyText, MB_OK, HostAppGetMainFrameWindow());
        return false;
    }
    INT_PTR answer = IDCANCEL;
    {
        const ModuleState moduleState;
        CNoOwnerDlg dialog;
        answer = dialog.DoModal();
    }
    if (answer == IDOK)
        CUserUIEventHandler::OnClickedForkDocument(doc, true, {});
    return false;
}

// A version is registered from what is saved.
bool SavedChanges(Document doc)
{
    if (!HostDocIsChanged(doc))
        return true;
    if (HostMessageBoxById(IDS_SAVE_BEFORE_REGISTERING, MB_YESNO | MB_ICONINFORMATION, HostAppGetMainFrameWindow()) ==
        IDNO)
        return false;
    // The box handles messages, and the document may have closed meanwhile.
    if (!IsDocumentListed(doc))
        return false;
    ForgetDocumentSaved(doc);
    HostDocSave(doc, 0, 0, 1);
    return IsDocumentSavedSince(doc);
}

void WriteVersionIntoDocument(Document doc, const std::wstring& versionIdUrl)
{
    const CHostByteString versionId(WideToHostBytes(versionIdUrl));
    SetVersionIdFromURL(doc, versionId.Get());
}

// The document's new version id, with the one it replaces kept as its previous one. Unless it is kept, the old one
// comes back, in the record and in the document.
class VersionChange
{
public:
    VersionChange(Document doc, const std::wstring& domain)
        : m_doc(doc), m_record(theApp.GetDocRecord(doc)), m_setAside(m_record.prevVersionIdUrl)
    {
        const std::wstring guid = NewGuidString();
        m_record.prevVersionIdUrl = m_record.versionIdUrl;
        m_record.versionId = guid;
        m_record.versionIdUrl = AppendVersionIdPath(domain, guid);
        theApp.SetDocRecord(m_record);
        WriteVersionIntoDocument(doc, m_record.versionIdUrl);
    }
    VersionChange(const VersionChange&) = delete;
    VersionChange& operator=(const VersionChange&) = delete;
    ~VersionChange() { Undo(); }

    const TrackedDocRecord& Record() const { return m_record; }

    void Keep() { m_done = true; }

    // Nothing for a document that closed meanwhile: its handle is no longer the host's.
    void Undo()
    {
        if (std::exchange(m_done, true) || !IsDocumentListed(m_doc))
            return;
        TrackedDocRecord record = theApp.GetDocRecord(m_doc);
        record.versionIdUrl = m_record.prevVersionIdUrl;
        record.versionId = VersionIdOf(record.versionIdUrl);
        record.prevVersionIdUrl = m_setAside;
        theApp.SetDocRecord(record);
        WriteVersionIntoDocument(m_doc, record.versionIdUrl);
    }

private:
    static std::wstring VersionIdOf(const std::wstring& url)
    {
        const size_t separator = url.find(VersionIdSeparator);
        return separator == std::wstring::npos
                   ? url
                   : url.substr(separator + std::char_traits<wchar_t>::length(VersionIdSeparator));
    }

    Document m_doc;
    TrackedDocRecord m_record;
    std::wstring m_setAside;
    bool m_done = false;
};

void RemoveTempCopy(const std::wstring& path)
{
    if (path.empty() || !PathExists(path) || _waccess(path.c_str(), WriteAccess) != 0)
        return;
    if (_wremove(path.c_str()) != 0)
        TraceLogA("OnClickedPublishVersion: remove temp file failed.errno:%d", errno);
}

void RecordRegistration(Document doc, bool updateNotice)
{
    using UniqueStringMap = UniqueHandle<StringMap, HostStringMapDestroy>;
    const UniqueStringMap properties(HostStringMapNew(1));
    HostStringMapSet(properties.Get(), L"Add Update Notification", updateNotice ? "True" : "False");
    HostAppRecordUsageEvent(doc, "Edit", "RegisterNewVersion", properties.Get());
    HostStringMapClear(properties.Get());
}

bool IsRegistered(const std::wstring& closeType)
{
    return EqualsIgnoringCase(closeType, L"1") || EqualsIgnoringCase(closeType, L"2");
}
} // namespace

std::wstring CUserUIEventHandler::MakeTempCopy(const TrackedDocRecord& record)
{
    std::array<wchar_t, MAX_PATH> temp{};
    std::array<wchar_t, MAX_PATH> full{};
    GetTempPathW(static_cast<DWORD>(temp.size()), temp.data());
    const DWORD length = GetFullPathNameW(temp.data(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    const std::wstring folder = length > 0 && length < full.size() ? full.data() : temp.data();
    const std::wstring path = MakeUniqueFileName(folder + record.fileName);

    bool written = false;
    {
        // The copy is none of the user's doing.
        if (g_pDataStorage)
            g_pDataStorage->collectionPaused = true;
        const ScopeGuard resume([] {
            if (g_pDataStorage)
                g_pDataStorage->collectionPaused = false;
        });
        written = HostDocSaveAs(record.doc, path.c_str(), 0, 0, 1, 1) != 0;
    }
    return written ? path : std::wstring();
}

void CUserUIEventHandler::OnClickedPublishVersion(Document doc)
{
    const ReleaseHostObject hostObjects;
    if (!IsBrowserPluginReady(TRUE) || !IsLoginPluginReady())
        return;

    const std::wstring domain = theApp.GetDocRecord(doc).ServiceDomain();
    if (!EnsureSignedIn(domain) || !CanReachServer(domain) || !MayRegister(doc) || !SavedChanges(doc))
        return;

    VersionChange change(doc, domain);
    const TrackedDocRecord& record = change.Record();
    const std::wstring versionDomain = record.ServiceDomain();

    const std::wstring copyPath = MakeTempCopy(record);
    const ScopeGuard removeCopy([&] { RemoveTempCopy(copyPath); });
    const std::string token = GetDomainUserToken(versionDomain);

    const std::optional<std::wstring> pageTemplate =
        CVeltraServerManager::GetWebServiceURLByDomain(versionDomain, PageKey::RegisterVersion);
    if (!pageTemplate)
        return;

    CHtmlPublishUpdateDlg dialog(HostAppGetMainFrameWindow());
    dialog.m_strPageUrl =
        FillAddressTemplate(*pageTemplate, {record.docIdUrl, IsLumora() ? L"1" : L"0", MultiByteToWideString(token)});
    dialog.m_strTitle = LoadHostCString(IDS_REGISTER_VERSION);
    dialog.m_docRecord = record;
    dialog.m_uploadRecord.filePath = copyPath;
    dialog.m_uploadRecord.versionIdUrl = record.versionIdUrl;
    dialog.m_uploadRecord.prevVersionIdUrl = record.prevVersionIdUrl;
    dialog.m_nUpdateNotice = 0;

    // The local service holds its notices back while a registration runs.
    const ScopeGuard reply(
        [] { CallExport(g_pLocalServiceImport, &LocalService_Import::KLS_vTLActiveReply, "PublishVersion"); });
    {
        const ModuleState moduleState;
        dialog.DoModal();
    }

    // The service's version stands only with a file that carries it: not for a document that closed meanwhile, nor
    // when the page was cut short, by the editor's quit or the user, after it had the version to upload.
    const auto deleteVersion = [&] {
        CVTLServerManager::DeleteDocVersion(versionDomain, token, WideToMultiByteString(record.versionIdUrl));
    };
    if (!IsRegistered(dialog.m_strCloseType))
    {
        if (dialog.m_strCloseType.empty() && dialog.m_bVersionHandedOut)
            deleteVersion();
        return;
    }
    if (!IsDocumentListed(doc) || !HostDocSaveVersion(doc, 0, 0, 1, 1))
    {
        deleteVersion();
        return;
    }
    change.Keep();
    RecordRegistration(doc, dialog.m_nUpdateNotice != 0);
    if (theApp.GetDocRecord(doc).filePath != record.filePath)
        NotifyVersionPath(doc);
    CGlobalHandler::PromptWithDontShowAgain(dialog.m_strSuccessMsg, UserFlag::DoNotShowAgain);
}
