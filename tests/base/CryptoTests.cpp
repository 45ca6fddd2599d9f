#include "Deployment.h"
#include "SandboxKey.h"
#include "base/AES.h"
#include "base/Encoding.h"
#include "base/HistoryCipher.h"
#include "base/HostCrypto.h"
#include "sandbox/common/Cng.h"
#include "tests/support/HostTest.h"

namespace
{
using Crypto = HostTest;
using Bytes = std::array<std::uint8_t, 16>;

std::string AsText(const auto& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// One block under the history key, by Windows.
std::string HistoryBlock(sandbox::Direction direction, const std::string& block)
{
    return sandbox::AesCbc(direction, AsText(Deployment::HistoryKey), std::string(16, '\0'), block);
}

TEST(AES, ReproducesTheExampleOfFips197)
{
    const AES aes({0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F});
    const Bytes plain{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    const Bytes cipher{0x69, 0xC4, 0xE0, 0xD8, 0x6A, 0x7B, 0x04, 0x30, 0xD8, 0xCD, 0xB7, 0x80, 0x70, 0xB4, 0xC5, 0x5A};

    Bytes block = plain;
    aes.Cipher(block);
    EXPECT_EQ(block, cipher);
    aes.InvCipher(block);
    EXPECT_EQ(block, plain);
}

TEST(HistoryCipher, EnciphersTheFirstBlockOnlyAndReadsItBack)
{
    // Enough blocks to go through the whole S-box, and for some to encipher into zero bytes.
    for (int number = 0; number < 200; ++number)
    {
        const std::string text = std::to_string(number) + std::string(100, 'x');
        const std::string stored = AESEncryptString(text);
        ASSERT_EQ(stored,
                  Base64Encode(HistoryBlock(sandbox::Direction::Encrypt, text.substr(0, 16)) + text.substr(16)));
        ASSERT_EQ(AESDecryptString(stored), text);
    }
    EXPECT_EQ(AESDecryptString(AESEncryptString("short")), "short");
    EXPECT_EQ(AESDecryptString("c2hvcnQ="), "");
}

TEST_F(Crypto, TheHostCipherAlwaysPadsWithZerosAndRefusesPartialBlocks)
{
    CipherKey key;
    key.fill('k');
    for (const auto& [size, padded] : {std::pair(0u, 16u), {16, 32}, {17, 32}})
    {
        const std::string data(size, 'd');
        const std::string filled = data + std::string(padded - size, '\0');
        const std::string enciphered = AESEncryptBuffer(data, key);
        EXPECT_EQ(enciphered,
                  sandbox::AesCbc(sandbox::Direction::Encrypt, AsText(key), AsText(Deployment::CacheIV), filled));
        EXPECT_EQ(Base64AESDecrypt(HostBase64Encode(enciphered), key), filled);
        EXPECT_EQ(AESDecryptToString(enciphered.substr(1), key), "");
    }
}

TEST_F(Crypto, DigestIsMd5InBase64)
{
    EXPECT_EQ(ComputeEncodedDigest("abc"), "kAFQmDzST7DWlj99KOF/cg==");
    EXPECT_TRUE(VerifyEncodedDigest("abc", "kAFQmDzST7DWlj99KOF/cg=="));
    EXPECT_FALSE(VerifyEncodedDigest("abd", "kAFQmDzST7DWlj99KOF/cg=="));
    EXPECT_FALSE(VerifyEncodedDigest("abc", ""));
}

TEST_F(Crypto, OnlyTheServicesSignatureOfTheSameValueVerifies)
{
    const std::string check = sandbox::ToBase64(sandbox::RsaSign(sandbox::FromBase64(SandboxPrivateKey), "value"));
    EXPECT_TRUE(VerifyWithServicePublicKey("value", check));
    EXPECT_FALSE(VerifyWithServicePublicKey("other", check));
    for (const std::string& forged : {""s, "?"s, check.substr(4), sandbox::ToBase64(std::string(128, 'x'))})
        EXPECT_FALSE(VerifyWithServicePublicKey("value", forged)) << forged;
}
} // namespace
