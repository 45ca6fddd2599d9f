#include "download/InternetMark.h"

#include "base/QueryValues.h"
#include "base/Text.h"
#include "win/Com.h"
#include "win/Handle.h"

#include <windows.h>

#include <shobjidl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace
{
constexpr wchar_t ZoneStream[] = L":Zone.Identifier";

bool IsSecret(std::wstring_view parameter)
{
    return IsSecretParameter(parameter.substr(0, parameter.find(L'=')));
}

// False when the system has no Attachment Services for the file. Where it has them, they decide: a file that they
// refuse may be gone, and gets no stream either.
bool HandToAttachmentServices(const std::wstring& path, const std::wstring& source)
{
    const ComScope com;
    ComPtr<IAttachmentExecute> attachment;
    if (FAILED(CoCreateInstance(CLSID_AttachmentServices, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&attachment))) ||
        FAILED(attachment->SetLocalPath(path.c_str())) || FAILED(attachment->SetSource(source.c_str())))
        return false;
    attachment->Save();
    return true;
}

// Elsewhere a name with a colon may make a file of that name beside the one that was to be marked.
bool KeepsNamedStreams(const std::wstring& path)
{
    std::vector<wchar_t> volume(path.size() + 2);
    DWORD flags = 0;
    return GetVolumePathNameW(path.c_str(), volume.data(), static_cast<DWORD>(volume.size())) &&
           GetVolumeInformationW(volume.data(), nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
           (flags & FILE_NAMED_STREAMS) != 0;
}

void WriteZoneIdentifier(const std::wstring& path, const std::wstring& source)
{
    // Opening the stream of a file that is not there would make the file.
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES || !KeepsNamedStreams(path))
        return;
    const UniqueKernelHandle stream(CreateFileW((path + ZoneStream).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!stream)
        return;
    const std::string text = ZoneIdentifierText(source);
    DWORD written = 0;
    WriteFile(stream.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}
} // namespace

std::wstring LinkWithoutSecrets(std::wstring_view link)
{
    const size_t fragmentStart = std::min(link.find(L'#'), link.size());
    const size_t queryStart = link.substr(0, fragmentStart).find(L'?');
    if (queryStart == link.npos)
        return std::wstring(link);

    std::wstring kept(link.substr(0, queryStart));
    wchar_t separator = L'?';
    std::wstring_view query = link.substr(queryStart + 1, fragmentStart - queryStart - 1);
    for (bool more = true; more;)
    {
        const size_t end = std::min(query.find(L'&'), query.size());
        const std::wstring_view parameter = query.substr(0, end);
        if (!parameter.empty() && !IsSecret(parameter))
        {
            kept.append(1, separator).append(parameter);
            separator = L'&';
        }
        more = end < query.size();
        query.remove_prefix(std::min(end + 1, query.size()));
    }
    return kept.append(link.substr(fragmentStart));
}

std::string ZoneIdentifierText(std::wstring_view link)
{
    std::string url;
    for (const char c : WideToUtf8String(link))
    {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
        {
            url += c;
            continue;
        }
        char escape[4];
        std::snprintf(escape, sizeof(escape), "%%%02X", static_cast<unsigned char>(c));
        url += escape;
    }
    // The internet zone; Windows' own downloads write it the same way.
    return "[ZoneTransfer]\r\nZoneId=3\r\nHostUrl=" + url + "\r\n";
}

void MarkAsFromInternet(const std::wstring& path, const std::wstring& link)
{
    const std::wstring source = LinkWithoutSecrets(link);
    if (!HandToAttachmentServices(path, source))
        WriteZoneIdentifier(path, source);
}
