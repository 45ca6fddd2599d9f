#pragma once

#include "sandbox/localservice/LocalServiceControl.h"
#include "sdk/LocalService.h"

#include <memory>

namespace sandbox
{
// Frees a record that the library made: its texts, then itself, all on the process heap.
struct RecordDeleter
{
    void operator()(DocUpdateNoticeRecord* record) const;
    void operator()(UserTokenNoticeRecord* record) const;
    void operator()(NotifyCountRecord* record) const;
};

template <typename Record>
using HeapRecord = std::unique_ptr<Record, RecordDeleter>;

// Each text is a string object of the receiver's kind, so none is null.
HeapRecord<DocUpdateNoticeRecord> MakeDocUpdateNoticeRecord(const DocUpdateNotice& notice);
HeapRecord<UserTokenNoticeRecord> MakeUserTokenNoticeRecord(const std::wstring& token, const std::wstring& domain);
HeapRecord<NotifyCountRecord> MakeNotifyCountRecord(const std::wstring& domain);

// For a record that comes back as the kind with which it was posted.
void FreeRecord(void* record, LocalServiceBuffer kind);

// The texts of a notice as a call notes them.
std::vector<std::string> NotedFields(const DocUpdateNoticeRecord& record);
} // namespace sandbox
