#pragma once

#include "sandbox/common/LibraryEnd.h"

#include <climits>
#include <functional>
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

    // What the service answers a call that carries a token other than the user's current one: the sign-in is no
    // longer valid.
    static constexpr int TokenRefusedCode = 100007;

    // The address of the one server, which is also its domain. The server is found once InitServer has set it up.
    virtual void SetAddress(const std::wstring& address) = 0;

    // The next calls give FailureCode, or null where the operation gives a pointer. With 0 times it succeeds again.
    virtual void Fail(const std::string& operation, int times = INT_MAX) = 0;

    // From now on the operation succeeds with this text, or with null.
    virtual void Answer(const std::string& operation, const std::optional<std::string>& text) = 0;

    virtual std::vector<Call> Calls(const std::string& operation) = 0;

    // While held, the operation's calls are noted and then wait, as for a server that does not answer. The waiting
    // calls of an empty operation name are those of every held operation.
    virtual void Hold(const std::string& operation, bool held) = 0;
    virtual int WaitingCalls(const std::string& operation) = 0;
    virtual void ReleaseHolds() = 0;

    // The library tells `end`, when it is unloaded, how many of its texts were not given back. Null: nobody.
    virtual void ReportAtUnload(LibraryEnd* end) = 0;

    // The service's signature of the value, in Base64.
    virtual std::string Sign(const std::string& value) = 0;

    // Who owns a document: nobody, someone else or the user. Each but nobody comes with the owner's e-mail address.
    enum class Owner
    {
        None,
        Other,
        User,
    };

    // What the service holds of a document, by its id as the plug-in uploads it. A document that the service did not
    // know until then is made, with the user as its owner.
    virtual void SetOwner(const std::string& docId, Owner owner) = 0;
    virtual void SetOwnerEmail(const std::string& docId, const std::optional<std::string>& email) = 0;
    virtual void AllowNewVersion(const std::string& docId, bool allowed) = 0;

    // The user's sign-in at the service, which the account plug-in asks for: each one gives a fresh token, and a
    // sign-out ends it. The current token is empty while the user is signed out. The server takes the token that the
    // plug-in gives it with SetUserToken only when it is the current one, and refuses with TokenRefusedCode every call
    // that carries another token than the one that it took (stale, foreign or empty). Only the open message is also
    // for a reader who is signed out, with an empty token.
    virtual std::string SignIn() = 0;
    virtual void SignOut() = 0;
    virtual std::string CurrentToken() = 0;

    // The registration page's upload of a new version, noted as the operation "RegisterVersion" and made to fail like
    // any other. Like the server's calls, it is refused for a token other than the one that the server took; it fails
    // for a document that the service does not hold, one of which the user may not register versions, and a version
    // that it holds already.
    virtual int RegisterVersion(const std::string& token, const std::string& docId, const std::string& versionId) = 0;
    virtual std::vector<std::string> Versions(const std::string& docId) = 0;

    // Hears "version registered DOCUMENT VERSION" and "version deleted VERSION", on the thread of the call.
    virtual void SetVersionListener(std::function<void(const std::string&)> listener) = 0;

    // A text of the library's, and the number of those that have not come back.
    virtual char* HandOut(const std::string& text) = 0;
    virtual size_t OutstandingTexts() = 0;

protected:
    ~ServiceControl() = default;
};
} // namespace sandbox
