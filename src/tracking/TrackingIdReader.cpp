#include "tracking/TrackingIdReader.h"

#include "base/HostStrings.h"
#include "base/Text.h"
#include "tracking/DocEventHandler.h"
#include "tracking/HostHandles.h"
#include "tracking/TrackingIds.h"
#include "win/Guard.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace
{
using namespace std::string_view_literals;

// The handlers whose wrappers and inner PDFs carry ids.
constexpr std::array RightsManagementFilters{"KelvaneRMS"sv, "KelvaneRMSV2"sv, "MicrosoftIRMServices"sv};

bool IsRightsManagementFilter(std::string_view name)
{
    return std::ranges::find(RightsManagementFilters, name) != RightsManagementFilters.end();
}

std::string NameIn(PdfDictionary dictionary, const char* key)
{
    return dictionary ? AskBytes(HostPdfDictGetName, dictionary, key) : std::string();
}

std::wstring ReadId(TrackingIds store, TrackingIdKind kind)
{
    CHostByteString id, second;
    HostTrackIdGet(store, kind, id.Out(), second.Out());
    return MultiByteToWideString(id.Text());
}

// The inner PDF of a wrapper, read from the file itself: the stream ends where the wrapper begins.
struct PayloadFileClient
{
    UniqueKernelHandle file;
    std::int64_t payloadSize = 0;
};

// Zero unless the whole block lies inside the payload and could be read: the parser must never take a short read for
// the document's bytes.
int StreamReadBlock(void* clientData, void* buffer, int position, int size)
{
    const auto& client = *static_cast<const PayloadFileClient*>(clientData);
    LARGE_INTEGER fileSize{};
    if (!client.file || position < 0 || size < 0 || std::int64_t{position} + size > client.payloadSize ||
        !GetFileSizeEx(client.file.Get(), &fileSize) || std::int64_t{position} + size > fileSize.QuadPart)
        return 0;

    DWORD read = 0;
    const LARGE_INTEGER start{.QuadPart = position};
    return SetFilePointerEx(client.file.Get(), start, nullptr, FILE_BEGIN) &&
           ReadFile(client.file.Get(), buffer, static_cast<DWORD>(size), &read, nullptr) &&
           read == static_cast<DWORD>(size);
}

int StreamGetSize(void* clientData)
{
    return static_cast<int>(static_cast<const PayloadFileClient*>(clientData)->payloadSize);
}

void StreamRelease(void* clientData)
{
    const std::unique_ptr<PayloadFileClient> client(static_cast<PayloadFileClient*>(clientData));
}

UniqueHostFile NewPayloadStream(const std::wstring& filePath, int payloadSize)
{
    auto client = std::make_unique<PayloadFileClient>(PayloadFileClient{
        .file = UniqueKernelHandle(CreateFileW(filePath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)),
        .payloadSize = payloadSize,
    });
    UniqueHostFile stream(HostFileStreamNewReader({
        .clientData = client.get(),
        .readBlock = Guarded<StreamReadBlock>,
        .getSize = Guarded<StreamGetSize>,
        .release = Guarded<StreamRelease>,
    }));
    if (stream)
        std::ignore = client.release(); // the stream's release procedure frees it
    return stream;
}
} // namespace

void ReadTrackingIds(PdfDocument pdf, TrackedDocRecord& record)
{
    const UniqueTrackingIds store(pdf ? HostTrackIdOpen(pdf) : nullptr);
    if (!store || !HostTrackIdIsTracked(store.Get()))
        return;

    record.tracked = true;
    record.docId = ReadId(store.Get(), TrackingIdKind::DocumentId);
    record.versionId = ReadId(store.Get(), TrackingIdKind::VersionId);
    record.domain = MultiByteToWideString(AskBytes(HostTrackIdGetDomain, store.Get()));
    record.docIdUrl = AppendDocIdPath(record.domain, record.docId);
    record.versionIdUrl = AppendVersionIdPath(record.domain, record.versionId);
}

void ReadFileTrackingIds(const std::wstring& filePath, int payloadSize, TrackedDocRecord& record)
{
    const UniqueHostFile stream = NewPayloadStream(filePath, payloadSize);
    // Declared after the stream, so that it lets go of the stream before the stream goes.
    const UniquePdfParser parser(stream ? HostPdfParserNew() : nullptr);
    if (parser && HostPdfParserStartStream(parser.Get(), stream.Get(), 0, 0) == ParseStatus::UnknownSecurity &&
        IsRightsManagementFilter(NameIn(HostPdfParserGetEncryptDict(parser.Get()), "Filter")))
        ReadTrackingIds(HostPdfParserGetDocument(parser.Get()), record);
}

bool CDocEventHandler::ReadDocFileTrackingIds(TrackedDocRecord& record, const std::wstring& filePath)
{
    int payloadSize = 0;
    {
        const UniquePdfParser parser(HostPdfParserNew());
        if (!parser)
            return record.tracked;
        if (HostPdfParserStartFile(parser.Get(), filePath.c_str(), 0) != ParseStatus::Parsed)
        {
            ReadTrackingIds(HostPdfParserGetDocument(parser.Get()), record);
            return record.tracked;
        }
        const PdfDictionary trailer = HostPdfParserGetTrailer(parser.Get());
        if (!trailer || !IsRightsManagementFilter(NameIn(HostPdfDictGetDict(trailer, "Wrapper"), "Type")))
            return record.tracked;
        payloadSize = HostPdfDictGetInteger(trailer, "WrapperOffset");
    }
    // A negative length is as broken as none.
    if (payloadSize > 0)
        ReadFileTrackingIds(filePath, payloadSize, record);
    return record.tracked;
}
