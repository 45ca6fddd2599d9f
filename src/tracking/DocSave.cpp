// The registration of a document that a save makes a tracked document of its own, and what follows a save.
#include "base/DocumentFacts.h"
#include "base/Files.h"
#include "base/Text.h"
#include "base/TipReg.h"
#include "core/GlobalHandler.h"
#include "core/VeltraApp.h"
#include "localservice/TrackerWnd.h"
#include "service/CloudLogin.h"
#include "service/VTLServerManager.h"
#include "tracking/DocEventHandler.h"
#include "tracking/DocInfo.h"
#include "tracking/DomainAccess.h"
#include "tracking/OpenDocuments.h"
#include "tracking/TrackingIds.h"

#include <optional>
#include <utility>

namespace
{
// The URLs that a registration replaces, under which the document's close is still reported.
struct PreviousIds
{
    std::wstring docIdUrl;
    std::wstring versionIdUrl;
};

std::wstring RegistrationDomainOf(const TrackedDocRecord& record)
{
    const std::wstring& domain = record.ServiceDomain();
    return domain.empty() ? GetActiveDocDomain() : domain;
}

// Another plug-in's document-id URL becomes the document's as it stands; its id is what follows the last slash.
void TakeOverPendingDocId(TrackedDocRecord& record)
{
    record.docIdUrl = std::exchange(record.pendingDocIdUrl, {});
    if (const size_t slash = record.docIdUrl.rfind(L'/'); slash != std::wstring::npos)
        record.docId = record.docIdUrl.substr(slash + 1);
}

// A plain save of a document that has no id yet converts it only when the user asked for that.
bool ConvertsOnSave(const TrackedDocRecord& record)
{
    return record.saveMode == SaveMode::Convert || CVeltraTipReg().GetAutoConvert();
}

void ResetSaveState(TrackedDocRecord& record)
{
    record.saveMode = SaveMode::Plain;
    record.saved = false;
    record.uploadResult = UploadResult::None;
}

// Whether the save can register the document: its domain has an application id and a user, and the document has
// changes or a command asked for the registration. Stores what it changed of the record.
bool PrepareRegistration(TrackedDocRecord& record, const std::wstring& domain, const std::wstring& target)
{
    const std::wstring appId = GetDomainAppId(domain);
    if (appId.empty())
        return false;

    if (record.saveMode == SaveMode::Plain)
    {
        if (!HostDocIsChanged(record.doc))
        {
            ResetSaveState(record);
            record.registrationFlag = false;
            theApp.SetDocRecord(record);
            return false;
        }
        // A changed document that is not tracked may be one that its user wants converted, who is offered to sign in.
        // The page pumps messages, and the document may close meanwhile.
        if (!record.tracked && OnFirstUseEvent(domain, FirstUseEvent::DocRegistered) != FirstUseResult::NothingShown &&
            !IsDocumentListed(record.doc))
            return false;
    }

    if (record.filePath.empty())
        record.filePath = target;
    if (record.fileName.empty())
        record.fileName = GetFileNameFromPath(record.filePath);
    record.cAppID = appId;
    record.userId = GetDomainUserId(domain);
    if (record.userId.empty())
    {
        // Its operations wait for a user id from now on.
        record.signInState = CCloudLogin::GetLoginState(domain);
        ResetSaveState(record);
        theApp.SetDocRecord(record);
        return false;
    }

    record.saved = false;
    record.uploadResult = UploadResult::None;
    if (record.docIdUrl.empty())
        record.ownerUserId = record.userId;
    theApp.SetDocRecord(record);
    return true;
}

// New ids for a clone, for a document that another plug-in gave an id, and for a new document that is converted;
// the record is not stored. Gives the save mode that the registration consumed, or nothing when the document keeps
// its ids.
std::optional<SaveMode> GiveNewIds(TrackedDocRecord& record, const std::wstring& domain)
{
    PreviousIds previous;
    bool takenOver = false;
    if (record.saveMode == SaveMode::Clone || !record.pendingDocIdUrl.empty())
    {
        previous.docIdUrl = record.docIdUrl;
        takenOver = !record.pendingDocIdUrl.empty();
        if (takenOver)
            TakeOverPendingDocId(record);
        else
            record.docId = NewGuidString();
        record.versionIdUrl.clear();
    }
    else if (record.docIdUrl.empty() && ConvertsOnSave(record))
    {
        record.docId = NewGuidString();
        record.tracked = true;
    }
    else
    {
        return std::nullopt;
    }

    previous.versionIdUrl = record.versionIdUrl;
    record.versionId = NewGuidString();
    record.domain = domain;
    if (!takenOver)
        record.docIdUrl = AppendDocIdPath(domain, record.docId);
    record.versionIdUrl = AppendVersionIdPath(domain, record.versionId);
    record.prevDocIdUrl = previous.docIdUrl;
    record.prevVersionIdUrl = previous.versionIdUrl;
    record.registrationFlag = true;
    return std::exchange(record.saveMode, SaveMode::Plain);
}

// The service must know the new ids before the file carries them: after a failed upload they are dropped.
void UploadAndWriteIds(TrackedDocRecord record, SaveMode saveMode, const std::wstring& target)
{
    const Document doc = record.doc;
    OperationInfo info;
    FillDocRecord(record, info, target);
    if (theApp.m_pTrackerWnd)
        theApp.m_pTrackerWnd->UploadDocInfoSync(info);
    // The upload pumps messages, and the document may have closed meanwhile.
    if (!IsDocumentListed(doc))
        return;

    record.uploadResult = info.uploadResult;
    if (record.uploadResult == UploadResult::None)
    {
        TrackedDocRecord listed = theApp.GetDocRecord(doc);
        listed.saveMode = SaveMode::Plain;
        theApp.SetDocRecord(listed);
        return;
    }

    if (!info.pathFromHandler)
        CVTLServerManager::SetAppDocPermission(record.domain, record.docIdUrl);
    AddCreateOperation(record);
    theApp.SetDocRecord(record);
    WriteDocTrackingInfo(doc, {
                                  .domain = record.domain,
                                  .docId = WideToMultiByteString(record.docId),
                                  .versionId = WideToMultiByteString(record.versionId),
                                  .newDocument = saveMode == SaveMode::Clone,
                              });
}
} // namespace

void CDocEventHandler::OnDocRegister(void*, Document doc, int, const wchar_t* targetPath)
{
    if (!doc)
        return;
    TrackedDocRecord record = theApp.GetDocRecord(doc);
    const std::wstring domain = RegistrationDomainOf(record), target = TextOrEmpty(targetPath);
    if (!PrepareRegistration(record, domain, target))
        return;
    if (const std::optional<SaveMode> saveMode = GiveNewIds(record, domain))
        UploadAndWriteIds(std::move(record), *saveMode, target);
}

void CDocEventHandler::OnDocVersionNotice(void*, Document doc)
{
    if (!doc)
        return;
    TrackedDocRecord record = theApp.GetDocRecord(doc);
    ShowIndicatorUnlessClaimed(record);
    if (record.tracked && !record.securityMethod.empty())
        record.securityMethod = GetDocAttributeText(doc);
    record.saved = true;
    // A registration gave the file its path and name, which later saves keep.
    if (!record.registrationFlag)
    {
        if (const std::wstring path = GetDocPath(doc); path != record.filePath)
        {
            record.filePath = path;
            record.fileName = GetFileNameFromPath(path);
        }
    }
    theApp.SetDocRecord(record);

    // The file that the save wrote is at the host's path of the document, unless a command registered a copy. The
    // record's path may be one that another plug-in named, which need not be a local file.
    if (record.uploadResult == UploadResult::Uploaded)
        NotifyVersionSize(doc, record.copyPath);
}
