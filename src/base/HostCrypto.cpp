#include "base/HostCrypto.h"

#include "Deployment.h"
#include "base/HostStrings.h"
#include "sdk/HostCrypto.h"

namespace
{
constexpr size_t BlockSize = 16;
constexpr char Base64Pad = '=';

std::string HostBase64Decode(std::string_view text)
{
    const HostGate::Pass host;
    const UniqueHandle<Decoder, HostDecoderRelease> decoder(HostDecoderNew(Base64Pad));
    return decoder ? AskBytes(HostDecoderRun, decoder.Get(), CHostByteString(text).Get()) : std::string();
}

template <typename Operation>
std::string RunCipher(Operation operation, std::string_view input, const CipherKey& key)
{
    CipherContext context;
    HostCryptoSetKey(&context, BlockSize, key.data(), static_cast<int>(key.size()));
    HostCryptoSetIV(&context, Deployment::CacheIV.data());
    std::string output(input.size(), '\0');
    operation(&context, output.data(), input.data(), static_cast<int>(input.size()));
    return output;
}
} // namespace

std::string HostBase64Encode(std::string_view bytes)
{
    const HostGate::Pass host;
    const UniqueHandle<Encoder, HostEncoderRelease> encoder(HostEncoderNew(Base64Pad));
    return encoder ? AskBytes(HostEncoderRun, encoder.Get(), CHostByteString(bytes).Get()) : std::string();
}

std::string AESEncryptBuffer(std::string data, const CipherKey& key)
{
    data.append(BlockSize - data.size() % BlockSize, '\0');
    return RunCipher(HostCryptoEncrypt, data, key);
}

std::string AESDecryptToString(std::string_view enciphered, const CipherKey& key)
{
    // The bytes come from a file, and a block cipher would read past a block that is cut short.
    if (enciphered.empty() || enciphered.size() % BlockSize != 0)
        return {};
    return RunCipher(HostCryptoDecrypt, enciphered, key);
}

std::string Base64AESDecrypt(std::string_view encoded, const CipherKey& key)
{
    return AESDecryptToString(HostBase64Decode(encoded), key);
}

std::string ComputeEncodedDigest(std::string_view data)
{
    return HostBase64Encode(AskBytes(HostCryptoDigest, data.data(), static_cast<int>(data.size())));
}

bool VerifyEncodedDigest(std::string_view data, std::string_view expected)
{
    return !expected.empty() && ComputeEncodedDigest(data) == expected;
}

bool VerifyWithServicePublicKey(std::string_view value, std::string_view check)
{
    const CHostByteString key(HostBase64Decode(Deployment::ServicePublicKey));
    const CHostByteString signature(HostBase64Decode(check));
    return HostPublicKeySeal(CHostByteString(value).Get(), signature.Get(), key.Get()) != 0;
}
