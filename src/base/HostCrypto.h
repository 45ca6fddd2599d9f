// Ciphers, digests and signature checks that the host computes. Any thread may call these.
#pragma once

#include <array>
#include <string>
#include <string_view>

using CipherKey = std::array<char, 32>;

// Base64 by the host's encoder.
std::string HostBase64Encode(std::string_view bytes);

// AES-256 with the deployment's IV. The data is first filled up with 1 to 16 zero bytes.
std::string AESEncryptBuffer(std::string data, const CipherKey& key);

// Both leave the zero bytes in place, and give nothing for what is not a whole number of blocks.
std::string AESDecryptToString(std::string_view enciphered, const CipherKey& key);
std::string Base64AESDecrypt(std::string_view encoded, const CipherKey& key);

// The MD5 digest in Base64.
std::string ComputeEncodedDigest(std::string_view data);
bool VerifyEncodedDigest(std::string_view data, std::string_view expected);

// True when `check`, in Base64, is the service's signature of the value.
bool VerifyWithServicePublicKey(std::string_view value, std::string_view check);
