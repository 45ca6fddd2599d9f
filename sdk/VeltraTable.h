// The table that Veltra publishes for other plug-ins. An entry runs on its caller's thread. It gives a text by filling
// a string of the caller, and leaves that string alone when it has nothing to give.
#pragma once

#include "sdk/DocEventHandler.h"
#include "sdk/HostDocument.h"
#include "sdk/HostStrings.h"
#include "sdk/HostTables.h"

// The string object of the plug-ins' common runtime: one pointer to a text on the process heap.
class CString;

inline constexpr TableName VeltraTable{"Veltra Extension HFT", 1};
inline constexpr int VeltraTableSize = 29;

// An id "URL" is the domain, "/cDocID/" or "/cVersionID/", and the id; without a domain the id alone.
inline constexpr TableEntry<0, void(ByteString* docIdUrl)> VeltraNewTrackingId;
inline constexpr TableEntry<1, void(ByteString* docIdUrl)> VeltraNewTrackingId2;
inline constexpr TableEntry<2, void(Document, ByteString* docIdUrl)> VeltraGetViewDocIdURL;
inline constexpr TableEntry<3, void(Document, ByteString* versionIdUrl)> VeltraGetViewVersionIdURL;
inline constexpr TableEntry<4, int(Document)> VeltraIsTrackedDocument;
// The string is the caller's own, not its address; it may be shortened to the bare id.
inline constexpr TableEntry<5, void(Document, ByteString docIdUrl, int updateRecord)> VeltraSetDocIdFromURL;
inline constexpr TableEntry<6, void(Document, ByteString versionIdUrl)> VeltraSetVersionIdFromURL;
inline constexpr TableEntry<7, void(PdfDocument, ByteString* docIdUrl)> VeltraGetDocIdURL;
inline constexpr TableEntry<8, void(PdfDocument, ByteString* versionIdUrl)> VeltraGetVersionIdURL;
inline constexpr TableEntry<9, void(ByteString* text)> VeltraGetDeviceInfoText;
// An empty domain stands for the current one.
inline constexpr TableEntry<10, void(WideString domain, ByteString* appId)> VeltraGetAppId;
// The handler must stay valid until Veltra is unloaded.
inline constexpr TableEntry<11, int(IVTL_DocEventHandler*)> VeltraRegisterDocEventHandler;
// The current domain's paths of the id that the host derives from the user's document-id file.
inline constexpr TableEntry<12, void(ByteString* docIdPath)> VeltraGetDocIdPath;
inline constexpr TableEntry<13, void(ByteString* versionIdPath)> VeltraGetVersionIdPath;
// Closes the home-page tab when it shows the home page of that document on that domain's server. Always 0.
inline constexpr TableEntry<14, int(const wchar_t* domain, ByteString docId)> VeltraCloseHomePage;
// 1 when the service may be used for the domain, or with an empty text for the record end point.
inline constexpr TableEntry<15, int(const wchar_t* domain)> VeltraInitApiForCurrentDomain;
// The user's profile page on the domain's server, in a tab or in the system's browser, as the user chose.
inline constexpr TableEntry<16, void(const wchar_t* domain)> VeltraShowUserProfileTab;
// The answer of the first registered handler that takes the request, else -1.
inline constexpr TableEntry<17, int(void* request)> VeltraDispatchPluginRequest;
inline constexpr TableEntry<18, int(int showMessage)> VeltraIsBrowserPluginReady;
// The domain's message center, as when the user asks the account plug-in for it.
inline constexpr TableEntry<19, void(const wchar_t* domain)> VeltraOpenMsgCenterTab;
// The kind is "0" for registering a new version and "1" for starting a review.
inline constexpr TableEntry<20, int(Document, ByteString kind)> VeltraGetAppDocPermission;
inline constexpr TableEntry<21, int()> VeltraIsServiceLibraryLoaded;
inline constexpr TableEntry<22, void(const wchar_t* domain, WideString docId)> VeltraSetAppDocPermission;
// Any address in the home-page tab, or in the system's browser, as the user chose; the ids are the page's. Zero when no
// tab could be made.
inline constexpr TableEntry<23, int(WideString url, WideString docId, WideString versionId)> VeltraOpenUrlInTab;
// Clones a tracked document beside it, under its name with the suffix. An interactive clone asks, reports and opens
// the clone in place of its source; otherwise the source stays open. The clone's path goes to the result string.
inline constexpr TableEntry<24, void(Document, CString* result, int interactive, CString suffix)> VeltraForkDocument;
// Where a tracked document's records go.
inline constexpr TableEntry<25, void(Document, ByteString* endPoint)> VeltraGetRecordEndPoint;
inline constexpr TableEntry<26, void(PdfDocument, ByteString* endPoint)> VeltraGetDocRecordEndPoint;
inline constexpr TableEntry<27, int(const wchar_t* domain, ByteString key, WideString* address)> VeltraGetWebServiceURL;
inline constexpr TableEntry<28, int(const wchar_t* domain, ByteString docId, ByteString* ownerId)> VeltraGetDocOwnerID;
