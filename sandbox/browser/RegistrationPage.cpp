// What the service's registration page does: it reads the temporary copy through the plug-in, block by block, checks
// it against the file, uploads it with the version information, and closes with the outcome. Each step is an event of
// the page's own, so that the editor may close the document, sign the user out or quit between any two of them.
#include "base/Files.h"
#include "base/Json.h"
#include "base/Text.h"
#include "sandbox/browser/BrowserPlugin.h"
#include "sandbox/browser/Pages.h"
#include "sandbox/kvtsdk/ServiceControl.h"
#include "sandbox/web/WebServer.h"

#include <wincrypt.h>

#include <deque>
#include <memory>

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

// A step of the registration, which gives whether it is done; the reading is done once it has the whole copy.
struct Registration;
using Work = bool (*)(PageView&, Registration&);

// What one registration has found out so far, and the steps that are still to come.
struct Registration
{
    std::deque<Work> steps;
    std::wstring path;
    Json::Value version;
    std::string content;
    int blocks = 0;
};

// Each step is an event of its own. A failure stays on the page, whose Cancel then closes it, and ends the
// registration.
void TakeNextStep(PageView& view, const std::shared_ptr<Registration>& registration)
{
    view.Post([registration](PageView& page) {
        try
        {
            if (registration->steps.front()(page, *registration))
                registration->steps.pop_front();
        }
        catch (const Failed& failure)
        {
            page.SetState(L"Not registered: " + failure.reason);
            return;
        }
        if (!registration->steps.empty())
            TakeNextStep(page, registration);
    });
}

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

bool AskPath(PageView& view, Registration& registration)
{
    registration.path = asWString(FindMember(AskJson(view, L"GetUploadDocPath"), "tempDocPath"));
    return true;
}

bool AskVersion(PageView& view, Registration& registration)
{
    registration.version = AskJson(view, L"GetVersionInfo");
    return true;
}

// The value of a query parameter of the page's address, as the service reads it.
std::string QueryValue(const std::wstring& url, std::wstring_view name)
{
    for (const auto& [key, value] : ReadQuery(url))
    {
        if (key == name)
            return WideToUtf8String(value);
    }
    return {};
}

bool Upload(PageView& view, Registration& registration)
{
    if (registration.content != ReadWholeFile(registration.path))
        throw Failed{L"the blocks differ from the copy"};
    if (TheBrowser().service.RegisterVersion(QueryValue(view.Url(), L"access-token"),
                                             asString(FindMember(registration.version, "cDocID")),
                                             asString(FindMember(registration.version, "cVersionID"))) != 0)
        throw Failed{L"the service refused the upload"};
    view.SetState(L"Registered " + std::to_wstring(registration.content.size()) + L" bytes");
    return true;
}

// Once it has registered the version, the page tells the plug-in so and closes.
bool TellSuccess(PageView& view, Registration&)
{
    view.Call(L"SetRegisterSuccessMsg", L"The new version is registered.");
    return true;
}

bool TellNotice(PageView& view, Registration&)
{
    view.Call(L"SetUpdateNotice", std::string_view(view.Choice("notice")) == "on" ? L"1" : L"0");
    return true;
}

bool Close(PageView& view, Registration&)
{
    view.Call(L"CloseWindow", L"1");
    return true;
}

// The copy, as the page reads it: one block after the other until it has the size that the plug-in reports.
bool ReadBlock(PageView& view, Registration& registration)
{
    Json::Value request;
    request["filePath"] = JsonString(registration.path);
    request["offset"] = static_cast<int>(registration.content.size());
    request["size"] = BlockSize;
    const Json::Value block = AskJson(view, L"GetFileContentInBlocks", Utf8ToWideString(WriteCompactJson(request)));
    const std::optional<std::string> bytes = DecodeBase64(asString(FindMember(block, "content")));
    const int total = asInt(FindMember(block, "totalSize"));
    ++registration.blocks;
    if (!bytes || static_cast<int>(bytes->size()) != asInt(FindMember(block, "curSize")) || bytes->size() > BlockSize)
        throw Failed{L"block " + std::to_wstring(registration.blocks) + L" does not hold what it says"};
    registration.content += *bytes;
    if (static_cast<int>(registration.content.size()) >= total)
        return true;
    if (bytes->empty())
        throw Failed{L"the copy ended before its size"};
    return false;
}
} // namespace

void RegisterVersion(PageView& view)
{
    const auto registration = std::make_shared<Registration>();
    registration->steps = {AskPath, AskVersion, ReadBlock, Upload, TellSuccess, TellNotice, Close};
    TakeNextStep(view, registration);
}
} // namespace sandbox
