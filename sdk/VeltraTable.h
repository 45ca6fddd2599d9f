// The table that Veltra publishes for other plug-ins. An entry runs on its caller's thread. It gives a text by filling
// a string of the caller, and leaves that string alone when it has nothing to give.
#pragma once

#include "sdk/DocEventHandler.h"
#include "sdk/HostDocument.h"
#include "sdk/HostStrings.h"
#include "sdk/HostTables.h"

inline constexpr TableName VeltraTable{"Veltra Extension HFT", 1};
inline constexpr int VeltraTableSize = 29;

inline constexpr TableEntry<9, void(ByteString* text)> VeltraGetDeviceInfoText;
// An empty domain stands for the current one.
inline constexpr TableEntry<10, void(WideString domain, ByteString* appId)> VeltraGetAppId;
// The handler must stay valid until Veltra is unloaded.
inline constexpr TableEntry<11, int(IVTL_DocEventHandler*)> VeltraRegisterDocEventHandler;
// The kind is "0" for registering a new version and "1" for starting a review.
inline constexpr TableEntry<20, int(Document, ByteString kind)> VeltraGetAppDocPermission;
inline constexpr TableEntry<21, int()> VeltraIsServiceLibraryLoaded;
inline constexpr TableEntry<22, void(const wchar_t* domain, WideString docId)> VeltraSetAppDocPermission;
inline constexpr TableEntry<27, int(const wchar_t* domain, ByteString key, WideString* address)> VeltraGetWebServiceURL;
inline constexpr TableEntry<28, int(const wchar_t* domain, ByteString docId, ByteString* ownerId)> VeltraGetDocOwnerID;
