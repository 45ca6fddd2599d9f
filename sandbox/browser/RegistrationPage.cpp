// What the service's registration page does: it reads the temporary copy through the plug-in, block by block, checks
// it against the file, uploads it with the version information, and closes with the outcome.
#include "base/Files.h"
#include "base/Json.h"
#include "base/Text.h"
#include "sandbox/browser/BrowserPlugin.h"
#include "sandbox/browser/Pages.h"
#include "sandbox/kvtsdk/ServiceControl.h"

#include <wincrypt.h>

namespace sandbox
{
namespace
{
// Small, so that a document takes several blocks.
constexpr int BlockSize = 256;

struct Failed
{
    std::wstring reason;
};

std::optional<std::string> DecodeBase64(const std::string& text)
{
    DWORD size = 0;
    if (text.empty())
        return std::string();
    if (!CryptStringToBinaryA(text.data(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64, nullptr, &size,
                              nullptr, nullptr))
        return std::nullopt;
    std::string bytes(size, '\0');
    if (!CryptStringToBinaryA(text.data(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64,
                              reinterpret_cast<BYTE*>(bytes.data()), &size, nullptr, nullptr))
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

Json::Value AskJson(PageView& view, const wchar_t* command, const std::wstring& argument = {})
{
    const std::optional<std::wstring> reply = view.Call(command, argument);
    Json::Value answer = ParseJson(WideToUtf8String(reply.value_or(L"")));
    if (!answer.isObject())
        throw Failed{std::wstring(command) + L" gave no JSON object"};
    return answer;
}

// The whole file, as the page reads it: one block after the other until it has the size that the plug-in reports.
std::string ReadInBlocks(PageView& view, const std::wstring& path)
{
    std::string content;
    for (int blocks = 0;; ++blocks)
    {
        Json::Value request;
        request["filePath"] = JsonString(path);
        request["offset"] = static_cast<int>(content.size());
        request["size"] = BlockSize;
        const Json::Value block = AskJson(view, L"GetFileContentInBlocks", Utf8ToWideString(WriteCompactJson(request)));
        const std::optional<std::string> bytes = DecodeBase64(asString(FindMember(block, "content")));
        const int total = asInt(FindMember(block, "totalSize"));
        if (!bytes || static_cast<int>(bytes->size()) != asInt(FindMember(block, "curSize")) ||
            bytes->size() > BlockSize)
            throw Failed{L"block " + std::to_wstring(blocks + 1) + L" does not hold what it says"};
        content += *bytes;
        if (static_cast<int>(content.size()) >= total)
            return content;
        if (bytes->empty())
            throw Failed{L"the copy ended before its size"};
    }
}

// The value of a query parameter of the page's address, as the service wrote it there.
std::string QueryValue(const std::wstring& url, std::wstring_view name)
{
    const std::wstring key = std::wstring(name) + L"=";
    for (size_t at = url.find(L'?'); at != std::wstring::npos; at = url.find(L'&', at))
    {
        ++at;
        if (url.compare(at, key.size(), key) == 0)
        {
            const size_t end = url.find(L'&', at);
            return WideToUtf8String(
                url.substr(at + key.size(), end == std::wstring::npos ? end : end - at - key.size()));
        }
    }
    return {};
}

void Register(PageView& view)
{
    const std::wstring path = asWString(FindMember(AskJson(view, L"GetUploadDocPath"), "tempDocPath"));
    const Json::Value version = AskJson(view, L"GetVersionInfo");
    const std::string content = ReadInBlocks(view, path);
    if (content != ReadWholeFile(path))
        throw Failed{L"the blocks differ from the copy"};
    if (TheBrowser().service.RegisterVersion(QueryValue(view.Url(), L"access-token"),
                                             asString(FindMember(version, "cDocID")),
                                             asString(FindMember(version, "cVersionID"))) != 0)
        throw Failed{L"the service refused the upload"};

    view.SetState(L"Registered " + std::to_wstring(content.size()) + L" bytes");
    view.Call(L"SetRegisterSuccessMsg", L"The new version is registered.");
    view.Call(L"SetUpdateNotice", std::string_view(view.Choice("notice")) == "on" ? L"1" : L"0");
    view.Call(L"CloseWindow", L"1");
}
} // namespace

// A failure stays on the page, whose Cancel then closes it.
void RegisterVersion(PageView& view)
{
    try
    {
        Register(view);
    }
    catch (const Failed& failure)
    {
        view.SetState(L"Not registered: " + failure.reason);
    }
}
} // namespace sandbox
