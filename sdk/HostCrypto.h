// The host's Base64 codecs, ciphers, digest and signature check.
#pragma once

#include "sdk/HostStrings.h"

DECLARE_HOST_HANDLE(Encoder);
DECLARE_HOST_HANDLE(Decoder);

inline constexpr HostOp<Table::Encoder, Ours(0), Encoder(char pad)> HostEncoderNew;
inline constexpr HostOp<Table::Encoder, Ours(1), void(Encoder, ByteString bytes, ByteString* text)> HostEncoderRun;
inline constexpr HostOp<Table::Encoder, Ours(2), void(Encoder)> HostEncoderRelease;

inline constexpr HostOp<Table::Decoder, Ours(0), Decoder(char pad)> HostDecoderNew;
inline constexpr HostOp<Table::Decoder, Ours(1), int(Decoder, ByteString text, ByteString* bytes)> HostDecoderRun;
inline constexpr HostOp<Table::Decoder, Ours(2), void(Decoder)> HostDecoderRelease;

// The caller's memory, in which the host keeps the state of one AES operation.
struct CipherContext
{
    alignas(16) unsigned char state[2048]{};
};
static_assert(sizeof(CipherContext) == 2048);

inline constexpr HostOp<Table::Crypto, Ours(0), void(CipherContext*, int blockSize, const void* key, int keySize)>
    HostCryptoSetKey;
inline constexpr HostOp<Table::Crypto, Ours(1), void(CipherContext*, const void* iv)> HostCryptoSetIV;
// The size is a multiple of the block size.
inline constexpr HostOp<Table::Crypto, Ours(2), void(CipherContext*, void* out, const void* in, int size)>
    HostCryptoEncrypt;
inline constexpr HostOp<Table::Crypto, Ours(3), void(CipherContext*, void* out, const void* in, int size)>
    HostCryptoDecrypt;
inline constexpr HostOp<Table::Crypto, Ours(4), void(const void* data, int size, ByteString* md5)> HostCryptoDigest;
inline constexpr HostOp<Table::Crypto, Ours(5), int(void* inOut, int size, const char* passPhrase, int passPhraseSize)>
    HostCryptoDecryptWithPassphrase;

// Non-zero when the signature belongs to the value under the key.
inline constexpr HostOp<Table::PublicKey, Ours(0), int(ByteString value, ByteString signature, ByteString publicKey)>
    HostPublicKeySeal;
