#include "sandbox/common/Cng.h"

#include "sandbox/common/Fault.h"
#include "win/Handle.h"

#include <bcrypt.h>
#include <wincrypt.h>

namespace sandbox
{
namespace
{
void CloseAlgorithm(BCRYPT_ALG_HANDLE algorithm)
{
    BCryptCloseAlgorithmProvider(algorithm, 0);
}

using Algorithm = UniqueHandle<BCRYPT_ALG_HANDLE, CloseAlgorithm>;
using Key = UniqueHandle<BCRYPT_KEY_HANDLE, BCryptDestroyKey>;

constexpr size_t AesBlockSize = 16;

// BCrypt takes its input through pointers that are not const.
BYTE* Bytes(std::string_view data)
{
    return reinterpret_cast<BYTE*>(const_cast<char*>(data.data()));
}

void Check(NTSTATUS status, const char* operation)
{
    if (status < 0)
        Fault(std::string(operation) + " failed: " + std::to_string(status));
}

Algorithm Open(const wchar_t* name)
{
    Algorithm algorithm;
    Check(BCryptOpenAlgorithmProvider(algorithm.Put(), name, nullptr, 0), "BCryptOpenAlgorithmProvider");
    return algorithm;
}

std::string Digest(const wchar_t* name, size_t size, std::string_view data)
{
    const Algorithm algorithm = Open(name);
    UniqueHandle<BCRYPT_HASH_HANDLE, BCryptDestroyHash> hash;
    std::string digest(size, '\0');
    Check(BCryptCreateHash(algorithm.Get(), hash.Put(), nullptr, 0, nullptr, 0, 0), "BCryptCreateHash");
    Check(BCryptHashData(hash.Get(), Bytes(data), data.size(), 0), "BCryptHashData");
    Check(BCryptFinishHash(hash.Get(), Bytes(digest), size, 0), "BCryptFinishHash");
    return digest;
}

std::string Sha256(std::string_view data)
{
    return Digest(BCRYPT_SHA256_ALGORITHM, 32, data);
}

Key ImportRsaKey(const Algorithm& rsa, const wchar_t* kind, std::string_view blob)
{
    Key key;
    Check(BCryptImportKeyPair(rsa.Get(), nullptr, kind, key.Put(), Bytes(blob), blob.size(), 0), "BCryptImportKeyPair");
    return key;
}

std::string_view TakeCounted(std::string_view& data)
{
    ULONG size = 0;
    if (data.copy(reinterpret_cast<char*>(&size), sizeof(size)) != sizeof(size) || size > data.size() - sizeof(size))
        Fault("the public key is damaged");
    const std::string_view field = data.substr(sizeof(size), size);
    data.remove_prefix(sizeof(size) + size);
    return field;
}
} // namespace

std::string ToBase64(std::string_view bytes)
{
    DWORD size = bytes.size() * 2 + 8;
    std::string text(size, '\0');
    const DWORD flags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
    return CryptBinaryToStringA(Bytes(bytes), bytes.size(), flags, text.data(), &size) ? text.substr(0, size) : "";
}

std::string FromBase64(std::string_view text)
{
    DWORD size = text.size();
    std::string bytes(size, '\0');
    const bool decoded =
        size && CryptStringToBinaryA(text.data(), size, CRYPT_STRING_BASE64, Bytes(bytes), &size, nullptr, nullptr);
    return decoded ? bytes.substr(0, size) : "";
}

std::string Md5(std::string_view data)
{
    return Digest(BCRYPT_MD5_ALGORITHM, 16, data);
}

std::string RandomBytes(size_t size)
{
    std::string bytes(size, '\0');
    Check(BCryptGenRandom(nullptr, Bytes(bytes), size, BCRYPT_USE_SYSTEM_PREFERRED_RNG), "BCryptGenRandom");
    return bytes;
}

std::string AesCbc(Direction direction, std::string_view key, std::string_view iv, std::string_view data)
{
    const Algorithm aes = Open(BCRYPT_AES_ALGORITHM);
    Key handle;
    Check(BCryptGenerateSymmetricKey(aes.Get(), handle.Put(), nullptr, 0, Bytes(key), key.size(), 0), "making a key");

    std::string chain(iv); // BCrypt writes to it
    std::string result(data.size(), '\0');
    ULONG size = 0;
    const auto run = direction == Direction::Encrypt ? BCryptEncrypt : BCryptDecrypt;
    Check(run(handle.Get(), Bytes(data), data.size(), nullptr, Bytes(chain), chain.size(), Bytes(result), result.size(),
              &size, 0),
          "AES");
    return result;
}

std::string ApplyPassPhrase(std::string_view passPhrase, std::string data)
{
    const std::string key = Sha256(passPhrase);
    const std::string zeros(AesBlockSize, '\0');
    std::string stream;
    for (size_t i = 0; i < data.size(); ++i)
    {
        if (i % AesBlockSize == 0)
            stream = AesCbc(Direction::Encrypt, key, zeros, (std::to_string(i) + zeros).substr(0, AesBlockSize));
        data[i] = static_cast<char>(data[i] ^ stream[i % AesBlockSize]);
    }
    return data;
}

std::string RsaSign(std::string_view privateKey, std::string_view value)
{
    const Algorithm rsa = Open(BCRYPT_RSA_ALGORITHM);
    const Key key = ImportRsaKey(rsa, BCRYPT_RSAFULLPRIVATE_BLOB, privateKey);
    const std::string digest = Sha256(value);
    BCRYPT_PKCS1_PADDING_INFO padding{BCRYPT_SHA256_ALGORITHM};
    std::string signature(privateKey.size(), '\0');
    ULONG size = 0;
    Check(BCryptSignHash(key.Get(), &padding, Bytes(digest), digest.size(), Bytes(signature), signature.size(), &size,
                         BCRYPT_PAD_PKCS1),
          "BCryptSignHash");
    return signature.substr(0, size);
}

bool RsaVerify(std::string_view publicKey, std::string_view value, std::string_view signature)
{
    const std::string_view modulus = TakeCounted(publicKey);
    const std::string_view exponent = TakeCounted(publicKey);
    const BCRYPT_RSAKEY_BLOB header{BCRYPT_RSAPUBLIC_MAGIC, modulus.size() * 8, exponent.size(), modulus.size(), 0, 0};
    std::string blob(reinterpret_cast<const char*>(&header), sizeof(header));

    const Algorithm rsa = Open(BCRYPT_RSA_ALGORITHM);
    const Key key = ImportRsaKey(rsa, BCRYPT_RSAPUBLIC_BLOB, blob.append(exponent).append(modulus));
    const std::string digest = Sha256(value);
    BCRYPT_PKCS1_PADDING_INFO padding{BCRYPT_SHA256_ALGORITHM};
    return BCryptVerifySignature(key.Get(), &padding, Bytes(digest), digest.size(), Bytes(signature), signature.size(),
                                 BCRYPT_PAD_PKCS1) >= 0;
}
} // namespace sandbox
