#pragma once

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace sandbox
{
// The back door of the stand-in KVTSDK.dll, for the editor and the tests; its export GetServiceControl gives it. Both
// sides come from one build and share a heap, so standard types can cross. Any thread may use it. An operation is
// named as in sdk/ServiceClient.h.
class ServiceControl
{
public:
    // The arguments of one call in UTF-8, with "(null)" for null. A record counts as its fields.
    using Call = std::vector<std::string>;

    static constexpr int FailureCode = 7;

    // The address of the one server, which is also its domain. The server is found once InitServer has set it up.
    virtual void SetAddress(const std::wstring& address) = 0;

    // The next calls give FailureCode, or null where the operation gives a pointer. With 0 times it succeeds again.
    virtual void Fail(const std::string& operation, int times = INT_MAX) = 0;

    // From now on the operation succeeds with this text, or with null.
    virtual void Answer(const std::string& operation, const std::optional<std::string>& text) = 0;

    virtual std::vector<Call> Calls(const std::string& operation) = 0;

    // While held, the operation's calls are noted and then wait, as for a server that does not answer.
    virtual void Hold(const std::string& operation, bool held) = 0;
    virtual int WaitingCalls(const std::string& operation) = 0;

    // The service's signature of the value, in Base64.
    virtual std::string Sign(const std::string& value) = 0;

    // The upload of the service's registration page, noted as operation "UploadVersionFromPage" with the version
    // information that the page was given (JSON) and the number of bytes. The service keeps the version as it keeps one
    // of UploadcDocVersionInfo. False when it fails, or when the information names no document or version.
    virtual bool UploadVersionFromPage(const std::string& versionInfo, const std::string& content) = 0;

    // A text of the library's, and the number of those that have not come back.
    virtual char* HandOut(const std::string& text) = 0;
    virtual size_t OutstandingTexts() = 0;

protected:
    ~ServiceControl() = default;
};
} // namespace sandbox
