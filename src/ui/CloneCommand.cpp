#include "base/DocumentFacts.h"
#include "base/Files.h"
#include "base/HostResources.h"
#include "base/MessageBoxes.h"
#include "base/Text.h"
#include "base/TraceLog.h"
#include "core/GlobalHandler.h"
#include "core/PluginInterface.h"
#include "core/VeltraApp.h"
#include "localservice/DataStorage.h"
#include "localservice/LocalServiceImport.h"
#include "res/StringIds.h"
#include "sdk/HostApp.h"
#include "service/CloudLogin.h"
#include "service/VTLServerManager.h"
#include "tracking/OpenDocuments.h"
#include "tracking/Operations.h"
#include "ui/DocIdSnapshot.h"
#include "ui/UiEventHandler.h"
#include "win/ScopeGuard.h"

#include <string>

namespace
{
constexpr wchar_t RightsManagedMethod[] = L"Veltra DRM Encryption";

// Every registered handler must agree; without the object that holds them nothing may be cloned.
bool HandlersApprove(Document doc)
{
    return theApp.m_pPluginInterface && theApp.m_pPluginInterface->CanCloneDoc(doc);
}

bool EnsureSignedIn(const std::wstring& domain)
{
    if (CCloudLogin::IsSignedIn(domain) || GetActiveDocLoginState(domain, 0) != 0)
        return true;
    HostMessageBoxById(IDS_PLEASE_LOG_IN, MB_ICONINFORMATION, HostAppGetMainFrameWindow());
    return false;
}

// The record announces the clone and names its file, which the registration reads during the save.
void AnnounceClone(Document doc, const std::wstring& clonePath)
{
    TrackedDocRecord record = theApp.GetDocRecord(doc);
    record.saveMode = SaveMode::Clone;
    record.saved = false;
    record.uploadResult = UploadResult::None;
    record.followSavePath = false;
    record.filePath = clonePath;
    record.fileName = GetFileNameFromPath(clonePath);
    record.copyPath = clonePath;
    theApp.SetDocRecord(record);
}

bool CopyRightsOnService(const TrackedDocRecord& record)
{
    VTLServer* const server = CVTLServerManager::GetvTLServer(record.ServiceDomain());
    if (!server)
    {
        TraceLogA("CVTLServerManager::CopyDRMInfo End: GetvTLServer nullptr");
        return false;
    }
    const int error = server->CopyDRMInfo(WideToMultiByteString(record.cAppID).c_str(),
                                          WideToMultiByteString(record.prevDocIdUrl).c_str(),
                                          WideToMultiByteString(record.docIdUrl).c_str());
    TraceLogA("CVTLServerManager::CopyDRMInfo End: ErrorCode=[%d]", error);
    return error == 0;
}

// A rights-managed clone's information was parked by the registration: it goes to the service through the local
// service, and the source's rights are copied to the clone.
bool CompleteRightsManagedClone(Document doc, const TrackedDocRecord& record)
{
    if (!g_pDataStorage)
        return false;
    const std::string domain = WideToUtf8String(record.ServiceDomain());
    if (CallExport(g_pLocalServiceImport, &LocalService_Import::KLS_UpLoadVTL, domain.c_str(),
                   g_pDataStorage->parkedDocInfo.c_str()) != 0)
        return false;
    g_pDataStorage->parkedDocInfo.clear();
    const bool copied = CopyRightsOnService(record);
    NotifyVersionSize(doc, record.copyPath);
    return copied;
}

// The source is itself again: its ids, path and name, and a next save that follows its own path.
void RestoreSource(Document doc, const DocIdSnapshot& source)
{
    source.PutBack(doc);
    TrackedDocRecord record = theApp.GetDocRecord(doc);
    record.followSavePath = true;
    record.copyPath.clear();
    theApp.SetDocRecord(record);
}
} // namespace

std::wstring CUserUIEventHandler::OnClickedForkDocument(Document doc, bool interactive, const std::wstring& suffix)
{
    if (!IsLoginPluginReady() || !HandlersApprove(doc))
        return {};
    if (!EnsureSignedIn(theApp.GetDocRecord(doc).ServiceDomain()))
        return {};
    if (interactive && !CGlobalHandler::PromptForkDoc())
        return {};
    // The question, and a dialog that led to the command, handle messages: the document may have closed meanwhile.
    if (!IsDocumentListed(doc))
        return {};

    const DocIdSnapshot source(theApp.GetDocRecord(doc));
    const bool hadChanges = HostDocIsChanged(doc) != 0;
    if (!hadChanges)
        HostDocSetChanged(doc);
    std::wstring clonePath = GetVTLOutputPath(doc, interactive ? LoadHostCString(IDS_CLONE_SUFFIX) : suffix);
    AnnounceClone(doc, clonePath);

    // Until the clone is known to be good, its file goes and the source is put back as it was. A source that closed
    // during the save is no longer the host's to touch.
    const auto discardClone = [&] {
        DeleteFileW(clonePath.c_str());
        if (!IsDocumentListed(doc))
            return;
        RestoreSource(doc, source);
        if (!hadChanges)
            HostDocClearChanged(doc);
    };
    ScopeGuard undo(discardClone);

    // The clone is good once its file is written with the ids that the registration gave it.
    const bool written = HostDocSaveAs(doc, clonePath.c_str(), 0, 0, 1, 1) != 0;
    const TrackedDocRecord record = theApp.GetDocRecord(doc);
    bool cloned = written && IsDocumentListed(doc) && source.IsReplacedIn(record);
    if (cloned && record.securityMethod == RightsManagedMethod)
        cloned = CompleteRightsManagedClone(doc, record);
    if (!cloned)
    {
        undo.Dismiss();
        discardClone();
        if (interactive)
            CGlobalHandler::PromptForkDocResult(false);
        return {};
    }

    undo.Dismiss();
    HostAppRecordUsageEvent(doc, "SaveAs", "ForkcDocument", nullptr);
    // The clone has its own record once it is opened; the source stays, or closes, as itself.
    RestoreSource(doc, source);
    if (!interactive)
        return clonePath;
    HostDocClose(doc, 0, 0, 0);
    HostDocOpen(clonePath.c_str(), 0, 1, 1);
    CGlobalHandler::PromptForkDocResult(true);
    return clonePath;
}
