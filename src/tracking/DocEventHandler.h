// The host's document events: a document's record from the moment its file opens until it closes.
#pragma once

#include "sdk/HostCallbacks.h"
#include "tracking/TrackedDocRecord.h"

#include <string>

// Every handler runs on the host's user-interface thread and ignores its client data.
class CDocEventHandler
{
public:
    static void OnDocAddRecord(void* client, Document doc, const wchar_t* path);
    static void OnDocDidOpen(void* client, Document doc);
    static void OnDocOperation(void* client, Document doc, const wchar_t* operatorType, const wchar_t* operatorName,
                               StringMap operands);
    static void OnDocWillClose(void* client, Document doc);
    static void OnDocRegister(void* client, Document doc, int unused, const wchar_t* targetPath);
    static void OnDocVersionNotice(void* client, Document doc);
    static void OnDocRefresh(void* client, Document doc);
    static void KRDocOnFinishRender(void* client, DocumentView view);

    // Marks the document's tab as tracked.
    static void UpdateDocIndicatorIcon(Document doc);

    // Once for a tracked document: the mark, unless a registered plug-in claims the document for its own.
    static void ShowIndicatorUnlessClaimed(TrackedDocRecord& record);

    // Reads the ids of the file itself, also from inside a rights-management wrapper. Gives the record's tracked flag.
    static bool ReadDocFileTrackingIds(TrackedDocRecord& record, const std::wstring& filePath);
};

// The record that the host calls through, with every handler guarded.
KR_DocEventCallbacksRec MakeDocEventCallbacks(void* clientData);
