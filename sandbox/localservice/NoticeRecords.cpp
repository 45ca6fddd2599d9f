#include "sandbox/localservice/NoticeRecords.h"

#include "sandbox/common/NotedCall.h"

#include <array>
#include <new>

namespace sandbox
{
namespace
{
wchar_t* HeapText(std::wstring_view text)
{
    void* const memory = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, (text.size() + 1) * sizeof(wchar_t));
    if (!memory)
        throw std::bad_alloc();
    text.copy(static_cast<wchar_t*>(memory), text.size());
    return static_cast<wchar_t*>(memory);
}

// A record whose texts are all null, so that the deleter can take it at any step of its filling.
template <typename Record>
HeapRecord<Record> NewRecord()
{
    void* const memory = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(Record));
    if (!memory)
        throw std::bad_alloc();
    return HeapRecord<Record>(static_cast<Record*>(memory));
}

auto Texts(DocUpdateNoticeRecord& record)
{
    return std::array{&record.reserved0, &record.message, &record.link,      &record.noticeText,
                      &record.reserved4, &record.docId,   &record.versionId, &record.newVersionId};
}

auto Texts(UserTokenNoticeRecord& record)
{
    return std::array{&record.token, &record.domain};
}

auto Texts(NotifyCountRecord& record)
{
    return std::array{&record.domain};
}

template <typename Record>
void Free(Record* record)
{
    if (!record)
        return;
    for (wchar_t** const text : Texts(*record))
    {
        if (*text)
            HeapFree(GetProcessHeap(), 0, *text);
    }
    HeapFree(GetProcessHeap(), 0, record);
}

template <typename Record>
void Fill(Record& record, std::initializer_list<std::wstring_view> texts)
{
    auto text = texts.begin();
    for (wchar_t** const field : Texts(record))
        *field = HeapText(*text++);
}
} // namespace

void RecordDeleter::operator()(DocUpdateNoticeRecord* record) const
{
    Free(record);
}

void RecordDeleter::operator()(UserTokenNoticeRecord* record) const
{
    Free(record);
}

void RecordDeleter::operator()(NotifyCountRecord* record) const
{
    Free(record);
}

HeapRecord<DocUpdateNoticeRecord> MakeDocUpdateNoticeRecord(const DocUpdateNotice& notice)
{
    auto record = NewRecord<DocUpdateNoticeRecord>();
    Fill(*record, {L"", notice.message, notice.link, notice.noticeText, L"", notice.docId, notice.versionId,
                   notice.newVersionId});
    record->linkType = notice.linkType;
    return record;
}

HeapRecord<UserTokenNoticeRecord> MakeUserTokenNoticeRecord(const std::wstring& token, const std::wstring& domain)
{
    auto record = NewRecord<UserTokenNoticeRecord>();
    Fill(*record, {token, domain});
    return record;
}

HeapRecord<NotifyCountRecord> MakeNotifyCountRecord(const std::wstring& domain)
{
    auto record = NewRecord<NotifyCountRecord>();
    Fill(*record, {domain});
    return record;
}

void FreeRecord(void* record, LocalServiceBuffer kind)
{
    switch (kind)
    {
    case LocalServiceBuffer::DocUpdateNotice:
        return Free(static_cast<DocUpdateNoticeRecord*>(record));
    case LocalServiceBuffer::UserTokenNotice:
        return Free(static_cast<UserTokenNoticeRecord*>(record));
    case LocalServiceBuffer::NotifyCount:
        return Free(static_cast<NotifyCountRecord*>(record));
    }
}

std::vector<std::string> NotedFields(const DocUpdateNoticeRecord& record)
{
    return With(record.reserved0, record.message, record.link, record.noticeText, record.reserved4, record.docId,
                record.versionId, record.newVersionId, record.linkType);
}
} // namespace sandbox
