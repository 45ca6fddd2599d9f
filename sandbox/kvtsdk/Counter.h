#pragma once

#include "sandbox/common/NotedCall.h"
#include "sandbox/kvtsdk/ServiceControl.h"

#include <functional>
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
    std::string Sign(const std::string& value) override;
    char* HandOut(const std::string& text) override;
    size_t OutstandingTexts() override;
    bool UploadVersionFromPage(const std::string& versionInfo, const std::string& content) override;

    // Where the server keeps what the registration page uploads; called under the lock.
    std::function<bool(const std::string& versionInfo)> takePageUpload;

    std::string Address();

    // Gives 0 when the operation is not to fail and `work` gives true.
    template <typename Work>
    int Serve(const char* operation, Call call, Work work)
    {
        std::unique_lock lock(m_mutex);
        if (!m_book.Admit(operation, std::move(call)))
            return FailureCode;
        WaitWhileHeld(operation, lock);
        return work() ? 0 : FailureCode;
    }

    // The same for an operation that hands out the text that `work` gives; without one it fails.
    template <typename Char, typename Work>
    int ServeText(const char* operation, Call call, Char** out, Work work)
    {
        return Serve(operation, std::move(call), [&] {
            const bool arranged = m_answers.contains(operation);
            const Reply text = arranged ? m_answers[operation] : Reply(work());
            if (text)
                Put(*text, out);
            return arranged || text;
        });
    }

    void Put(const std::string& text, char** out);
    void Put(const std::string& text, wchar_t** out);

    // A text that was not handed out, or not with this kind of character, is a fault.
    void TakeBack(const void* text, size_t characterSize);

private:
    struct Text
    {
        std::shared_ptr<void> storage;
        size_t characterSize;
    };

    void WaitWhileHeld(const std::string& operation, std::unique_lock<std::recursive_mutex>& lock);

    template <typename String>
    auto* Keep(String text);

    std::recursive_mutex m_mutex;
    std::string m_address;
    CallBook m_book;
    std::map<std::string, Reply> m_answers;
    std::map<std::string, int> m_waiting; // for the held operations

    std::map<const void*, Text> m_texts;
};
} // namespace sandbox
