// A user's action on a tracked document, on its way to the local service, and the notices that tell the local service
// of a document's new version.
#pragma once

#include "tracking/TrackedDocRecord.h"

#include <string>
#include <string_view>

// What a handler saw the user do.
struct OperationDesc
{
    std::wstring operatorType;
    std::wstring operatorName;
    std::wstring startTime; // UTC, taken when the handler built the operation
    std::string operands;   // a JSON object in UTF-8, or empty
};

inline constexpr int UserOperationType = 2;

// An operation joined with its document's record, or a new document's information.
struct OperationInfo
{
    Document doc = nullptr; // set only in a document's information
    int type = -1;          // UserOperationType for an operation; nothing else is sent as one
    std::wstring cAppID{};
    std::wstring cDocID{};     // the document-id URL
    std::wstring cVersionID{}; // the version-id URL
    std::wstring parentID{};
    std::wstring versionParentID{};
    std::wstring domain{};
    std::string cUserID{};
    std::wstring startTime{}; // of the operation, or the document's creation
    std::wstring modifiedTime{};
    std::wstring docName{};
    std::wstring docPath{};
    std::wstring docURI{};
    std::wstring originalAuthor{};
    std::wstring originalFilename{};
    int docSize = 0;
    int docPageCount = 0;
    std::wstring operatorType{};
    std::wstring operatorName{};
    std::string operands{};
    bool userIdNeeded = false; // the communication thread holds the operation while it has no user id
    int isCreview = 0;
    std::wstring reviewSessionID{};
    bool pathFromHandler = false; // another plug-in named the document's path
    UploadResult uploadResult = UploadResult::None;
};

// The element of the operation queue.
struct OperationRecord
{
    OperationInfo info;
};

// The operation's JSON; empty for what is no user operation.
std::string OperationToJson(const OperationInfo& info);
std::string WriteOperationJson(const OperationInfo& info);

std::string GetOperatorPriority(std::wstring_view operatorName);

// Queues "Create" for a document that its registration has just made a new tracked document.
void AddCreateOperation(const TrackedDocRecord& record);

// Tell the local service the size of the document's file, at `path` or else at the host's path of the document, and
// the path of a newly registered version. False when the library refused or is missing.
bool NotifyVersionSize(Document doc, const std::wstring& path = {});
bool NotifyVersionPath(Document doc);
