#include "tracking/DocInfo.h"

#include "base/DateTime.h"
#include "base/DocumentFacts.h"
#include "base/Files.h"
#include "base/HostStrings.h"
#include "base/Json.h"
#include "base/Text.h"
#include "base/TraceLog.h"
#include "core/PluginInterface.h"
#include "core/VeltraApp.h"
#include "localservice/DataStorage.h"
#include "service/VTLServerManager.h"
#include "tracking/CollectFilter.h"

namespace
{
constexpr wchar_t RightsManagedMethod[] = L"Veltra DRM Encryption";

// A document without a view is taken for one page.
int PageCountOf(Document doc)
{
    const DocumentView view = HostDocGetView(doc);
    return view ? HostDocViewGetPageCount(view) : 1;
}

// The document's creation date, or else the present, in local time.
std::wstring CreationTimeOf(Document doc)
{
    DateTimeRec created = GetCurrentDateTime();
    ParseDateTime(created, WideToMultiByteString(GetDocInfoString(doc, "CreationDate")));
    return FormatDateTime(created);
}

// A plug-in handler may name the path, unless the record keeps its own.
void TakeSavePath(TrackedDocRecord& record, OperationInfo& info, const std::wstring& targetPath)
{
    CHostWideString path;
    if (theApp.m_pPluginInterface && record.doc && theApp.m_pPluginInterface->GetDocSavePath(record.doc, path.Out()))
    {
        record.filePath = path.Text();
        info.pathFromHandler = true;
    }
    else
    {
        record.filePath = targetPath;
    }
    record.fileName = GetFileNameFromPath(record.filePath);
}

void FillVersion(const TrackedDocRecord& record, OperationInfo& info)
{
    info.cVersionID = record.versionIdUrl;
    info.versionParentID = record.prevVersionIdUrl;
    info.docPath = record.filePath;
    info.docURI = record.docURI;
    info.docSize = 0; // the file is not written yet; its size follows the save
    info.docPageCount = PageCountOf(record.doc);
}

UploadResult Upload(const OperationInfo& info, const TrackedDocRecord& record, const std::string& json)
{
    {
        // The host's text goes back before the service is asked, which may take long.
        const CHostByteString jsonText(json);
        if (theApp.m_pPluginInterface && info.doc &&
            theApp.m_pPluginInterface->OnUploadDocInfo(info.doc, jsonText.Get()))
            return UploadResult::TakenOver;
    }

    // The clone command sends a rights-managed clone's information itself.
    if (record.saveMode == SaveMode::Clone && record.securityMethod == RightsManagedMethod && g_pDataStorage)
    {
        g_pDataStorage->parkedDocInfo = json;
        return UploadResult::Parked;
    }

    if (CVTLServerManager::UploadcDocVersionInfo(info.domain, json))
    {
        TraceLogW(L"UploadCDocInfo Success:: %s", json);
        return UploadResult::Uploaded;
    }
    // The service library's own error is logged by the call.
    TraceLogW(L"UploadCDocInfo Failed:: %d%s", 0, json);
    return UploadResult::None;
}
} // namespace

void FillDocRecord(TrackedDocRecord& record, OperationInfo& info, const std::wstring& targetPath)
{
    std::wstring oldPath = record.filePath;
    if (record.followSavePath)
    {
        TakeSavePath(record, info, targetPath);
    }
    else
    {
        record.followSavePath = true;
        oldPath = GetDocPath(record.doc);
    }

    info.doc = record.doc;
    info.domain = record.ServiceDomain();
    info.cAppID = record.cAppID;
    info.cDocID = record.docIdUrl;
    info.cUserID = record.userId;
    info.modifiedTime = GetCurrentUtcTimeText();
    info.startTime = CreationTimeOf(record.doc);
    info.originalAuthor = GetDocInfoString(record.doc, "Author");
    info.originalFilename = GetFileNameFromPath(oldPath);
    info.docName = record.fileName;
    info.userIdNeeded = record.signInState != 0;

    if (record.registrationFlag)
    {
        info.parentID = record.prevDocIdUrl;
        FillVersion(record, info);
    }
    else if (IsAutoCreateVersionCollected(info.domain))
    {
        FillVersion(record, info);
    }
}

std::string DocInfoToJson(const OperationInfo& info)
{
    Json::Value json(Json::objectValue);
    json["cAppID"] = JsonString(info.cAppID);
    json["cDocID"] = JsonString(info.cDocID);
    json["parentID"] = JsonString(info.parentID);
    json["cUserID"] = info.cUserID;
    json["createTime"] = JsonString(info.startTime);
    json["modifiedTime"] = JsonString(info.modifiedTime);
    json["docName"] = JsonString(info.docName);
    json["originalAuthor"] = JsonString(info.originalAuthor);
    json["originalFilename"] = JsonString(info.originalFilename);
    json["cVersionID"] = JsonString(info.cVersionID);
    json["versionParentID"] = JsonString(info.versionParentID);
    json["docPath"] = JsonString(info.docPath);
    json["docURI"] = JsonString(info.docURI);
    json["docSize"] = info.docSize;
    json["docPageCount"] = info.docPageCount;
    return WriteCompactJson(json);
}

UploadResult UploadCDocInfo(const OperationInfo& info, const TrackedDocRecord& record)
{
    return Upload(info, record, DocInfoToJson(info));
}
