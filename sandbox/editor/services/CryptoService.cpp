/*
 * Serves the plug-in's Base64, AES, digest, passphrase and signature calls by passing them to the
 * helpers of Cng.h. Raw buffers are first copied into strings, and results are copied back or put
 * into the caller's ByteString. For the cipher, the key and the IV must both be in the context
 * before data is run through it.
 */
#include "sandbox/common/Cng.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/services/Services.h"
#include "sdk/HostCrypto.h"

#include <cstring>

namespace sandbox
{
// A codec is its pad character.
template <>
struct ObjectBehind<Encoder>
{
    using Type = char;
};

template <>
struct ObjectBehind<Decoder>
{
    using Type = char;
};

namespace
{
// A cipher context holds the key and then the IV.
constexpr int KeySize = 32;
// Also the length of the IV: in the context's state the key takes bytes 0 to 31 and the IV bytes
// 32 to 47.
constexpr int BlockSize = 16;

// With a size of zero or less the pointer is not read, so it may be null.
std::string Bytes(const void* data, int size)
{
    return size > 0 ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
}

void SetKey(CipherContext* context, int blockSize, const void* key, int keySize)
{
    if (blockSize != BlockSize || keySize != KeySize)
        Fault("the editor's cipher is AES-256");
    // Leaves the IV's bytes alone, so the key and the IV can be set in either order.
    std::memcpy(context->state, key, KeySize);
}

// The context is only read, so each call starts again from the IV that was set and does not chain
// on from the call before.
template <Direction Way>
void RunCipher(CipherContext* context, void* out, const void* in, int size)
{
    const std::string key = Bytes(context->state, KeySize);
    const std::string result = AesCbc(Way, key, Bytes(context->state + KeySize, BlockSize), Bytes(in, size));
    // The input was copied beforehand, so out may be the same buffer as in. It must have room for
    // the whole result, as no size is passed for it.
    result.copy(static_cast<char*>(out), result.size());
}

// Runs at each use, not when the codec is made.
template <typename Codec>
void CheckPad(Codec codec)
{
    if (ObjectOf(codec) != '=')
        Fault("the editor's Base64 is padded with =");
}
} // namespace

void ServeCrypto(HostTables& tables)
{
    tables.Serve(HostEncoderNew, "HostEncoderNew", Give<Encoder>);
    tables.Serve(HostEncoderRelease, "HostEncoderRelease", Release);
    tables.Serve(HostEncoderRun, "HostEncoderRun", [](Encoder encoder, ByteString bytes, ByteString* text) {
        CheckPad(encoder);
        ObjectOf(*text) = ToBase64(ObjectOf(bytes));
    });
    tables.Serve(HostDecoderNew, "HostDecoderNew", Give<Decoder>);
    tables.Serve(HostDecoderRelease, "HostDecoderRelease", Release);
    tables.Serve(HostDecoderRun, "HostDecoderRun", [](Decoder decoder, ByteString text, ByteString* bytes) {
        CheckPad(decoder);
        ObjectOf(*bytes) = FromBase64(ObjectOf(text));
        return static_cast<int>(ObjectOf(*bytes).size());
    });

    tables.Serve(HostCryptoSetKey, "HostCryptoSetKey", SetKey);
    tables.Serve(HostCryptoSetIV, "HostCryptoSetIV",
                 [](CipherContext* context, const void* iv) { std::memcpy(context->state + KeySize, iv, BlockSize); });
    tables.Serve(HostCryptoEncrypt, "HostCryptoEncrypt", RunCipher<Direction::Encrypt>);
    tables.Serve(HostCryptoDecrypt, "HostCryptoDecrypt", RunCipher<Direction::Decrypt>);
    tables.Serve(HostCryptoDigest, "HostCryptoDigest",
                 [](const void* data, int size, ByteString* digest) { ObjectOf(*digest) = Md5(Bytes(data, size)); });
    tables.Serve(HostCryptoDecryptWithPassphrase, "HostCryptoDecryptWithPassphrase",
                 [](void* data, int size, const char* passPhrase, int passPhraseSize) {
                     const std::string plain = ApplyPassPhrase(Bytes(passPhrase, passPhraseSize), Bytes(data, size));
                     // The plain bytes overwrite the input from its start, without a terminating
                     // null.
                     plain.copy(static_cast<char*>(data), plain.size());
                     return 1;
                 });
    // Despite its name, this checks a signature over the value. The key comes last here but first
    // in RsaVerify.
    tables.Serve(HostPublicKeySeal, "HostPublicKeySeal",
                 [](ByteString value, ByteString signature, ByteString key) -> int {
                     return RsaVerify(ObjectOf(key), ObjectOf(value), ObjectOf(signature));
                 });
}
} // namespace sandbox
