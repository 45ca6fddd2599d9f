#pragma once

#include "sdk/HostDocument.h"

#include <string>

class CUpdateNotificationMgr;

// How the next save of a document is registered. The host may convert with a number of its own.
enum class SaveMode
{
    Plain = -1,
    Convert = 0,
    Clone = 1,
};

// What became of the last upload of a document's information.
enum class UploadResult
{
    None = -1, // failed, or none ran
    TakenOver = 0,
    Parked = 1,
    Uploaded = 2,
};

// What the plug-in knows of one open document. Handlers take a copy from the application object, change it and store
// it back. An "Url" is an id in the form that the service takes: the domain, "/cDocID/" or "/cVersionID/", and the id.
struct TrackedDocRecord
{
    static constexpr int Unclaimed = -1;

    // The domain whose record serves the document.
    const std::wstring& ServiceDomain() const { return domain.empty() ? endPoint : domain; }

    Document doc = nullptr; // the key
    bool tracked = false;
    int claim = Unclaimed; // the answer of the first plug-in that took the document when it opened
    SaveMode saveMode = SaveMode::Plain;
    int signInState = 0; // not 0: the document's operations wait for a user id
    bool saved = false;
    bool registrationFlag = false; // new ids were made for the coming save
    bool followSavePath = true;    // the next registration takes the file's path from the save
    UploadResult uploadResult = UploadResult::None;

    std::wstring cAppID{};
    std::wstring docId{};
    std::wstring docIdUrl{};
    std::wstring domain{};          // as it is stored with the PDF
    std::wstring endPoint{};        // as the service's initialisation settled it
    std::wstring pendingDocIdUrl{}; // from another plug-in, for the next registration
    std::wstring versionId{};
    std::wstring versionIdUrl{};
    std::wstring lastNotifiedVersionId{};
    std::string userId{};
    std::wstring prevDocIdUrl{}; // before the last registration
    std::wstring prevVersionIdUrl{};

    std::wstring filePath{};
    std::wstring copyPath{}; // the copy that a command's save registers, where the document keeps its own file
    std::wstring docURI{};   // nothing sets it, but the service expects the member
    std::wstring fileName{};
    std::wstring openTime{};
    std::wstring securityMethod{};

    CUpdateNotificationMgr* updateNotificationMgr = nullptr; // not owned: the copies of a record share it
    std::string ownerUserId{};
    bool ownerFound = false;
    bool indicatorShown = false;
    bool aboutPageAllowed = true;
};
