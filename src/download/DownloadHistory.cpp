#include "download/DownloadHistory.h"

#include "base/DataPaths.h"
#include "base/Encoding.h"
#include "base/Files.h"
#include "base/HistoryCipher.h"
#include "base/HostCrypto.h"
#include "base/Json.h"
#include "base/TraceLog.h"
#include "download/DownloadTask.h"
#include "win/Handle.h"

#include <dpapi.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace
{
constexpr std::wstring_view TokenKey = L"access_token=";

// Marks a token that only this user can read back; a token without it is stored in the clear, as older files have.
constexpr std::wstring_view ProtectedMark = L"dpapi:";

using LocalBuffer = UniqueHandle<void*, LocalFree>;

// Where the token of a link is: after its key, up to the next parameter.
std::optional<std::pair<size_t, size_t>> FindToken(const std::wstring& link)
{
    const size_t key = link.find(TokenKey);
    if (key == link.npos)
        return std::nullopt;
    const size_t start = key + TokenKey.size();
    return std::pair(start, std::min(link.find(L'&', start), link.size()) - start);
}

std::string Protect(const std::string& secret)
{
    DATA_BLOB in{static_cast<DWORD>(secret.size()), reinterpret_cast<BYTE*>(const_cast<char*>(secret.data()))};
    DATA_BLOB out{};
    if (!CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return {};
    const LocalBuffer owner(out.pbData);
    std::string encoded = Base64Encode({reinterpret_cast<const char*>(out.pbData), out.cbData});
    std::erase_if(encoded, [](char c) { return c == '\r' || c == '\n'; });
    return encoded;
}

// Empty when it was protected for somebody else.
std::string Unprotect(const std::string& encoded)
{
    std::string bytes = Base64Decode(encoded);
    DATA_BLOB in{static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE*>(bytes.data())};
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return {};
    const LocalBuffer owner(out.pbData);
    return {reinterpret_cast<const char*>(out.pbData), out.cbData};
}

std::wstring ProtectLinkToken(std::wstring link)
{
    if (const auto token = FindToken(link); token && token->second > 0)
    {
        const std::string secret = WideToUtf8String(link.substr(token->first, token->second));
        link.replace(token->first, token->second, std::wstring(ProtectedMark) + Utf8ToWideString(Protect(secret)));
    }
    return link;
}

std::wstring RevealLinkToken(std::wstring link)
{
    if (const auto token = FindToken(link);
        token && link.compare(token->first, ProtectedMark.size(), ProtectedMark) == 0)
    {
        const std::wstring encoded =
            link.substr(token->first + ProtectedMark.size(), token->second - ProtectedMark.size());
        link.replace(token->first, token->second, Utf8ToWideString(Unprotect(WideToUtf8String(encoded))));
    }
    return link;
}

// The file keeps the encoder's CR LF as a text-mode file writes it, CR CR LF. The reader skips every line break.
std::string WithTextFileLineBreaks(std::string_view content)
{
    std::string text;
    text.reserve(content.size() + content.size() / 64);
    for (const char c : content)
    {
        if (c == '\n')
            text += '\r';
        text += c;
    }
    return text;
}

Json::Value EntryOf(const DownloadFileInfo& info)
{
    Json::Value entry(Json::objectValue);
    entry["FileFolder"] = JsonString(info.FileFolder);
    entry["FileLink"] = JsonString(ProtectLinkToken(info.FileLink));
    entry["FileName"] = JsonString(info.FileName);
    entry["FilePath"] = JsonString(info.FilePath);
    // Sizes of 2 GiB and more are stored as negative numbers, which read back as the same 32 bits.
    entry["FileSize"] = static_cast<Json::Int>(static_cast<std::int32_t>(info.FileSize));
    entry["State"] = static_cast<Json::Int>(info.State);
    return entry;
}

// Nothing for an entry that fails its test.
std::optional<DownloadFileInfo> InfoOf(const Json::Value& entry)
{
    if (!entry.isObject())
        return std::nullopt;
    const auto text = [&](const char* key) { return asWString(FindMember(entry, key)); };
    DownloadFileInfo info;
    info.FileLink = RevealLinkToken(text("FileLink"));
    info.FileName = text("FileName");
    info.FileFolder = text("FileFolder");
    info.FilePath = text("FilePath");
    info.FileSize = static_cast<std::uint32_t>(asInt(FindMember(entry, "FileSize")));
    info.State = asInt(FindMember(entry, "State")) == static_cast<int>(DownloadState::Finished)
                     ? DownloadState::Finished
                     : DownloadState::NotStarted;
    if (info.FileLink.empty() || info.FileName.empty() || info.FileFolder.empty() || info.FileSize == 0)
        return std::nullopt;
    return info;
}

// The entries of a file, or nothing when it is missing or damaged.
std::optional<Json::Value> ReadEntries(const std::wstring& path)
{
    TraceLogA("readerHistoryInfo");
    if (!PathExists(path))
    {
        TraceLogA("readerHistoryInfo fileFind error %s", path);
        return std::nullopt;
    }
    const std::optional<std::string> content = ReadWholeFile(path);
    if (!content)
    {
        TraceLogA("readerHistoryInfo fp error %s", path);
        return std::nullopt;
    }
    if (*content == "null")
        return std::nullopt;
    TraceLogA("readerHistoryInfo strValue= %s strValue.size = %d", "", content->size());

    const Json::Value outer = ParseJson(AESDecryptString(*content));
    const Json::Value& historyInfo = FindMember(outer, "historyInfo");
    const Json::Value& md5 = FindMember(outer, "md5");
    if (!outer.isObject() || historyInfo.isArray() || historyInfo.isObject() || md5.isArray() || md5.isObject())
    {
        TraceLogA("readerHistoryInfo parse error");
        return std::nullopt;
    }
    const std::string entriesText = asString(historyInfo);
    if (!VerifyEncodedDigest(entriesText, asString(md5)))
    {
        TraceLogA("readerHistoryInfo MD5 error");
        return std::nullopt;
    }
    TraceLogA("readerHistoryInfo Decrypt strHistoryInfo=%s", entriesText);

    Json::Value entries = ParseJson(entriesText);
    if (!entries.isArray())
    {
        TraceLogA("readerHistoryInfo parse error");
        return std::nullopt;
    }
    return entries;
}
} // namespace

CDownloadHistory::CDownloadHistory() : m_path(GetDownloadHistoryFilePath()) {}

bool CDownloadHistory::HasHistory() const
{
    const std::optional<Json::Value> entries = ReadEntries(m_path);
    return entries && !entries->empty();
}

std::vector<std::unique_ptr<CDownloadPDF>> CDownloadHistory::Load()
{
    m_bLoaded = true;
    std::vector<std::unique_ptr<CDownloadPDF>> tasks;
    const std::optional<Json::Value> entries = ReadEntries(m_path);
    if (!entries)
        return tasks;
    for (const Json::Value& entry : *entries)
    {
        std::optional<DownloadFileInfo> info = InfoOf(entry);
        if (!info)
            continue;
        auto task = std::make_unique<CDownloadPDF>(L"", info->State);
        task->SetFileInfo(std::move(*info));
        task->Begin(true);
        tasks.push_back(std::move(task));
    }
    TraceLogA("readerHistoryInfo success");
    return tasks;
}

bool CDownloadHistory::Save(const std::vector<CDownloadPDF*>& tasks) const
{
    TraceLogA("writeHistoryInfo");
    if (!m_bLoaded)
        return true;
    if (tasks.empty())
    {
        TraceLogA("writeHistoryInfo m_taskList empty");
        DeleteFileW(m_path.c_str());
        return true;
    }

    Json::Value entries(Json::arrayValue);
    for (CDownloadPDF* const task : tasks)
    {
        task->StopRequest();
        entries.append(EntryOf(task->GetFileInfo()));
    }
    const std::string entriesText = WriteCompactJson(entries);
    TraceLogA("writeHistoryInfo jsonStr=%s", entriesText);

    Json::Value outer(Json::objectValue);
    outer["md5"] = ComputeEncodedDigest(entriesText);
    outer["historyInfo"] = entriesText;
    const std::string plain = WriteCompactJson(outer);
    TraceLogA("writeHistoryInfo jsonStr =%s jsonStr.size=%d", plain, plain.size());

    if (!WriteWholeFile(m_path, WithTextFileLineBreaks(AESEncryptString(plain))))
    {
        TraceLogA("writeHistoryInfo fwrite error");
        return false;
    }
    TraceLogA("writeHistoryInfo fwrite success");
    return true;
}
