#pragma once

#include "sandbox/common/HoldBook.h"
#include "sandbox/common/NotedCall.h"
#include "sandbox/kvtsdk/ServiceControl.h"
#include "sandbox/kvtsdk/ServiceDocuments.h"

#include <map>
#include <memory>
#include <mutex>

namespace sandbox
{
using Reply = std::optional<std::string>;

// Where every call into the library passes: it is noted, made to fail or answered as a test has arranged, and the
// texts that it hands out are counted. Calls run one at a time, so its lock guards the service's state too.
class Counter : public ServiceControl
{
public:
    void SetAddress(const std::wstring& address) override;
    void Fail(const std::string& operation, int times) override;
    void Answer(const std::string& operation, const Reply& text) override;
    std::vector<Call> Calls(const std::string& operation) override;
    void Hold(const std::string& operation, bool held) override;
    int WaitingCalls(const std::string& operation) override;
    void ReleaseHolds() override;
    void ReportAtUnload(LibraryEnd* end) override;
    std::string Sign(const std::string& value) override;
    char* HandOut(const std::string& text) override;
    size_t OutstandingTexts() override;
    void SetOwner(const std::string& docId, Owner owner) override;
    void SetOwnerEmail(const std::string& docId, const std::optional<std::string>& email) override;
    void AllowNewVersion(const std::string& docId, bool allowed) override;
    int RegisterVersion(const std::string& token, const std::string& docId, const std::string& versionId) override;
    std::vector<std::string> Versions(const std::string& docId) override;
    void SetVersionListener(std::function<void(const std::string&)> listener) override;

    std::string SignIn() override;
    void SignOut() override;
    std::string CurrentToken() override;

    std::string Address();

    Counter() = default;
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;
    ~Counter();

    // Gives 0 when the operation is not to fail and `work` gives true. Other calls go on while one is held.
    template <typename Work>
    int Serve(const char* operation, Call call, Work work)
    {
        return Run(operation, std::move(call), std::nullopt, work);
    }

    // The same for an operation that carries the user's token: unless that is the token that the server took, the
    // call is refused with TokenRefusedCode, whatever a test arranged for it.
    template <typename Work>
    int ServeWithToken(const char* token, const char* operation, Call call, Work work)
    {
        return Run(operation, std::move(call), Noted(token), work);
    }

    // Each of them for an operation that hands out the text that `work` gives; without one it fails.
    template <typename Char, typename Work>
    int ServeText(const char* operation, Call call, Char** out, Work work)
    {
        return Serve(operation, std::move(call), HandingOut(operation, out, work));
    }
    template <typename Char, typename Work>
    int ServeTextWithToken(const char* token, const char* operation, Call call, Char** out, Work work)
    {
        return ServeWithToken(token, operation, std::move(call), HandingOut(operation, out, work));
    }

    // The token that the plug-in gives the server: empty, which the server forgets, or the current one. False for
    // another, which the server does not take.
    bool TakeToken(const std::string& token);

    void Put(const std::string& text, char** out);
    void Put(const std::string& text, wchar_t** out);

    // A text that was not handed out, or not with this kind of character, is a fault.
    void TakeBack(const void* text, size_t characterSize);

    // Only inside Serve, which holds the lock.
    ServiceDocuments& Documents() { return m_documents; }

private:
    struct Text
    {
        std::shared_ptr<void> storage;
        size_t characterSize;
    };

    template <typename Work>
    int Run(const char* operation, Call call, const std::optional<std::string>& token, Work work)
    {
        std::unique_lock lock(m_mutex);
        if (!m_book.Admit(operation, std::move(call)))
            return FailureCode;
        // Other calls go on while this one is held.
        lock.unlock();
        m_holds.WaitWhileHeld(operation);
        lock.lock();
        if (token && !HoldsToken(*token))
            return TokenRefusedCode;
        return work() ? 0 : FailureCode;
    }

    // The work of an operation that hands out a text: the one that a test arranged, else the one that `work` gives.
    template <typename Char, typename Work>
    auto HandingOut(const char* operation, Char** out, Work& work)
    {
        return [this, operation, out, &work] {
            const bool arranged = m_answers.contains(operation);
            const Reply text = arranged ? m_answers[operation] : Reply(work());
            if (text)
                Put(*text, out);
            return arranged || text;
        };
    }

    bool HoldsToken(const std::string& token) const;

    template <typename String>
    auto* Keep(String text);

    std::recursive_mutex m_mutex;
    std::string m_address;
    CallBook m_book;
    std::map<std::string, Reply> m_answers;
    HoldBook m_holds;
    LibraryEnd* m_end = nullptr;

    std::map<const void*, Text> m_texts;
    ServiceDocuments m_documents;

    std::string m_currentToken; // of the user's sign-in, empty while the user is signed out
    std::string m_takenToken;   // what the server took, which may have become stale since
};
} // namespace sandbox
