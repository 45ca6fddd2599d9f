#include "sandbox/kvtsdk/Counter.h"

#include "SandboxKey.h"
#include "sandbox/common/Cng.h"
#include "sandbox/common/Fault.h"
#include "sandbox/common/SandboxUser.h"

namespace sandbox
{
void Counter::SetAddress(const std::wstring& address)
{
    const std::scoped_lock lock(m_mutex);
    m_address = WideToUtf8String(address);
}

// A random part, so that no token of an earlier run, nor of an earlier sign-in, is the current one by chance.
std::string Counter::SignIn()
{
    std::string token = User::TokenPrefix;
    for (const char byte : RandomBytes(8))
    {
        constexpr char Digits[] = "0123456789abcdef";
        token += Digits[static_cast<unsigned char>(byte) >> 4];
        token += Digits[byte & 0xF];
    }
    const std::scoped_lock lock(m_mutex);
    return m_currentToken = token;
}

void Counter::SignOut()
{
    const std::scoped_lock lock(m_mutex);
    m_currentToken.clear();
}

std::string Counter::CurrentToken()
{
    const std::scoped_lock lock(m_mutex);
    return m_currentToken;
}

bool Counter::TakeToken(const std::string& token)
{
    const std::scoped_lock lock(m_mutex);
    if (!token.empty() && token != m_currentToken)
        return false;
    m_takenToken = token;
    return true;
}

bool Counter::HoldsToken(const std::string& token) const
{
    return !token.empty() && token == m_takenToken && token == m_currentToken;
}

std::string Counter::Address()
{
    const std::scoped_lock lock(m_mutex);
    return m_address;
}

void Counter::Fail(const std::string& operation, int times)
{
    const std::scoped_lock lock(m_mutex);
    m_book.failures[operation] = times;
}

void Counter::Answer(const std::string& operation, const Reply& text)
{
    const std::scoped_lock lock(m_mutex);
    m_answers[operation] = text;
}

std::vector<Counter::Call> Counter::Calls(const std::string& operation)
{
    const std::scoped_lock lock(m_mutex);
    return m_book.calls[operation];
}

std::string Counter::Sign(const std::string& value)
{
    return ToBase64(RsaSign(FromBase64(SandboxPrivateKey), value));
}

Counter::~Counter()
{
    if (m_end)
        m_end->Report(m_texts.size());
}

void Counter::Hold(const std::string& operation, bool held)
{
    m_holds.Hold(operation, held);
}

int Counter::WaitingCalls(const std::string& operation)
{
    return m_holds.Waiting(operation);
}

void Counter::ReleaseHolds()
{
    m_holds.ReleaseAll();
}

void Counter::ReportAtUnload(LibraryEnd* end)
{
    const std::scoped_lock lock(m_mutex);
    m_end = end;
}

template <typename String>
auto* Counter::Keep(String text)
{
    const std::scoped_lock lock(m_mutex);
    const auto storage = std::make_shared<String>(std::move(text));
    m_texts[storage->data()] = {storage, sizeof(typename String::value_type)};
    return storage->data();
}

char* Counter::HandOut(const std::string& text)
{
    return Keep(text);
}

void Counter::Put(const std::string& text, char** out)
{
    *out = Keep(text);
}

void Counter::Put(const std::string& text, wchar_t** out)
{
    *out = Keep(Utf8ToWideString(text));
}

void Counter::TakeBack(const void* text, size_t characterSize)
{
    if (!text)
        return;
    const std::scoped_lock lock(m_mutex);
    const auto entry = m_texts.find(text);
    if (entry == m_texts.end() || entry->second.characterSize != characterSize)
        Fault("the service library was given back a text that is not its own");
    m_texts.erase(entry);
}

size_t Counter::OutstandingTexts()
{
    const std::scoped_lock lock(m_mutex);
    return m_texts.size();
}

void Counter::SetOwner(const std::string& docId, Owner owner)
{
    const std::scoped_lock lock(m_mutex);
    m_documents.SetOwner(m_documents.Arrange(docId), owner);
}

void Counter::SetOwnerEmail(const std::string& docId, const std::optional<std::string>& email)
{
    const std::scoped_lock lock(m_mutex);
    m_documents.Arrange(docId).ownerEmail = email;
}

void Counter::AllowNewVersion(const std::string& docId, bool allowed)
{
    const std::scoped_lock lock(m_mutex);
    // One character, as the service answers; assigning a literal here trips a false alarm of the optimiser.
    m_documents.Arrange(docId).allowsNewVersion.assign(1, allowed ? '1' : '0');
}

int Counter::RegisterVersion(const std::string& token, const std::string& docId, const std::string& versionId)
{
    const auto call = With(token.c_str(), docId.c_str(), versionId.c_str());
    return ServeWithToken(token.c_str(), "RegisterVersion", call, [&] {
        const StoredDocument* const document = m_documents.Find(docId);
        return document && document->allowsNewVersion != "0" && m_documents.AddRegistered(docId, versionId);
    });
}

std::vector<std::string> Counter::Versions(const std::string& docId)
{
    const std::scoped_lock lock(m_mutex);
    return m_documents.VersionsOf(docId);
}

void Counter::SetVersionListener(std::function<void(const std::string&)> listener)
{
    const std::scoped_lock lock(m_mutex);
    m_documents.versionListener = std::move(listener);
}
} // namespace sandbox
