#pragma once

#include <array>
#include <cstdint>
#include <span>

// AES-128 on single blocks, as FIPS-197 defines it.
class AES
{
public:
    static constexpr size_t BlockSize = 16;
    using Key = std::array<std::uint8_t, 16>;
    using Block = std::span<std::uint8_t, BlockSize>;

    explicit AES(const Key& key);

    // Both work in place.
    void Cipher(Block block) const;
    void InvCipher(Block block) const;

private:
    static constexpr size_t Rounds = 10;

    void KeyExpansion(const Key& key);
    void AddRoundKey(Block state, size_t round) const;

    std::array<std::uint8_t, BlockSize*(Rounds + 1)> m_roundKeys{};
};
