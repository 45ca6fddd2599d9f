#include "base/HistoryCipher.h"

#include "Deployment.h"
#include "base/AES.h"
#include "base/Encoding.h"

namespace
{
AES::Block FirstBlock(std::string& text)
{
    return AES::Block(reinterpret_cast<std::uint8_t*>(text.data()), AES::BlockSize);
}
} // namespace

std::string AESEncryptString(std::string text)
{
    if (text.size() < AES::BlockSize)
        text.resize(AES::BlockSize);
    AES(Deployment::HistoryKey).Cipher(FirstBlock(text));
    return Base64Encode(text);
}

std::string AESDecryptString(std::string_view storedForm)
{
    std::string text = Base64Decode(storedForm);
    if (text.size() < AES::BlockSize)
        return {};
    AES(Deployment::HistoryKey).InvCipher(FirstBlock(text));
    return text.substr(0, text.find('\0'));
}
