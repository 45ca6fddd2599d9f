// The stand-ins' cryptography, all of it Windows' own, so that it is independent of the plug-in's.
#pragma once

#include <string>
#include <string_view>

namespace sandbox
{
std::string ToBase64(std::string_view bytes);
std::string FromBase64(std::string_view text); // empty for what is not Base64

std::string Md5(std::string_view data);

// Bytes from the system's random number generator, as many as asked for.
std::string RandomBytes(size_t size);

enum class Direction
{
    Encrypt,
    Decrypt,
};

// AES-CBC without padding.
std::string AesCbc(Direction direction, std::string_view key, std::string_view iv, std::string_view data);

// AES in counter mode under the pass phrase's digest: it keeps the size, and is its own inverse.
std::string ApplyPassPhrase(std::string_view passPhrase, std::string data);

// RSA with PKCS #1 padding over SHA-256. The private key is a BCRYPT_RSAFULLPRIVATE_BLOB; the public key is the modulus
// and the exponent, each behind its 32-bit length.
std::string RsaSign(std::string_view privateKey, std::string_view value);
bool RsaVerify(std::string_view publicKey, std::string_view value, std::string_view signature);
} // namespace sandbox
