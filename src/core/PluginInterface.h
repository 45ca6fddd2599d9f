#pragma once

#include "sdk/DocEventHandler.h"

#include <mutex>
#include <string>
#include <vector>

// The document-event handlers that other plug-ins registered, and which stay theirs. They are called in order of
// registration; one that registers during a pass is called from the next pass on. Any thread may use this.
class CPluginInterface
{
public:
    void Register(IVTL_DocEventHandler* handler);

    // Every handler is told.
    void OnInitKvtsdkResult(const std::wstring& domain, InitKind kind, InitResult result) const;
    void OnBrowserCommand(const wchar_t* category, const wchar_t* command, const wchar_t* argument) const;

    // The first handler that answers non-zero wins, and the rest are not asked.
    bool DispatchToFirstHandler(void* request, int* result) const;
    bool QueryFirstHandler(Document doc) const;
    bool OnUploadDocInfo(Document doc, ByteString docInfoJson) const;
    bool GetDocSavePath(Document doc, WideString* path) const;
    bool IsCommandEnabled(Document doc) const;

    // Every handler must agree.
    bool CanCloneDoc(Document doc) const;

private:
    // A copy, so that no lock is held while foreign code runs.
    std::vector<IVTL_DocEventHandler*> Handlers() const;

    template <typename Question>
    bool AnyHandler(Question question) const;

    mutable std::mutex m_mutex;                    // guards m_handlers
    std::vector<IVTL_DocEventHandler*> m_handlers; // may hold repeats, as they were registered
};

int RegisterDocEventHandlerEntry(IVTL_DocEventHandler* handler);
