#include "base/AES.h"

#include <algorithm>
#include <bit>

// Byte i of a block is the state's row i % 4 and column i / 4.
namespace
{
using Byte = std::uint8_t;
using ByteTable = std::array<Byte, 256>;

// Multiplication in GF(2^8).
constexpr Byte Multiply(Byte a, Byte b)
{
    Byte product = 0;
    for (; b != 0; b >>= 1)
    {
        if (b & 1)
            product ^= a;
        a = static_cast<Byte>((a << 1) ^ (a & 0x80 ? 0x1B : 0));
    }
    return product;
}

// Each byte's multiplicative inverse under an affine map. The powers of 3 run through every byte but 0, and those of
// 0xF6, which is 1/3, through their inverses.
constexpr ByteTable SBox = [] {
    ByteTable box{0x63};
    Byte value = 1;
    Byte inverse = 1;
    do
    {
        box[value] = static_cast<Byte>(inverse ^ std::rotl(inverse, 1) ^ std::rotl(inverse, 2) ^ std::rotl(inverse, 3) ^
                                       std::rotl(inverse, 4) ^ 0x63);
        value = Multiply(value, 3);
        inverse = Multiply(inverse, 0xF6);
    } while (value != 1);
    return box;
}();

constexpr ByteTable InvSBox = [] {
    ByteTable box{};
    for (size_t value = 0; value < SBox.size(); ++value)
        box[SBox[value]] = static_cast<Byte>(value);
    return box;
}();

void Substitute(std::span<Byte> bytes, const ByteTable& box)
{
    for (Byte& byte : bytes)
        byte = box[byte];
}

// Rotates row r to the left by r * step columns.
void RotateRows(AES::Block state, size_t step)
{
    std::array<Byte, AES::BlockSize> before{};
    std::ranges::copy(state, before.begin());
    for (size_t i = 0; i < state.size(); ++i)
        state[i] = before[(i + 4 * step * (i % 4)) % before.size()];
}

// Multiplies each column by the circulant matrix whose first row is given.
void MultiplyColumns(AES::Block state, const std::array<Byte, 4>& factors)
{
    for (size_t start = 0; start < state.size(); start += 4)
    {
        std::array<Byte, 4> column{};
        for (size_t row = 0; row < 4; ++row)
        {
            for (size_t i = 0; i < 4; ++i)
                column[row] ^= Multiply(state[start + (row + i) % 4], factors[i]);
        }
        std::ranges::copy(column, &state[start]);
    }
}

void ShiftRows(AES::Block state)
{
    RotateRows(state, 1);
}

void InvShiftRows(AES::Block state)
{
    RotateRows(state, 3);
}

void MixColumns(AES::Block state)
{
    MultiplyColumns(state, {0x02, 0x03, 0x01, 0x01});
}

void InvMixColumns(AES::Block state)
{
    MultiplyColumns(state, {0x0E, 0x0B, 0x0D, 0x09});
}
} // namespace

AES::AES(const Key& key)
{
    KeyExpansion(key);
}

void AES::Cipher(Block block) const
{
    AddRoundKey(block, 0);
    for (size_t round = 1; round <= Rounds; ++round)
    {
        Substitute(block, SBox);
        ShiftRows(block);
        if (round < Rounds)
            MixColumns(block);
        AddRoundKey(block, round);
    }
}

void AES::InvCipher(Block block) const
{
    for (size_t round = Rounds; round >= 1; --round)
    {
        AddRoundKey(block, round);
        if (round < Rounds)
            InvMixColumns(block);
        InvShiftRows(block);
        Substitute(block, InvSBox);
    }
    AddRoundKey(block, 0);
}

void AES::KeyExpansion(const Key& key)
{
    std::ranges::copy(key, m_roundKeys.begin());
    Byte roundConstant = 1;
    for (size_t start = key.size(); start < m_roundKeys.size(); start += 4)
    {
        std::array<Byte, 4> word{};
        std::copy_n(&m_roundKeys[start - 4], word.size(), word.begin());
        if (start % key.size() == 0)
        {
            std::rotate(word.begin(), word.begin() + 1, word.end());
            Substitute(word, SBox);
            word[0] ^= roundConstant;
            roundConstant = Multiply(roundConstant, 2);
        }
        for (size_t i = 0; i < word.size(); ++i)
            m_roundKeys[start + i] = m_roundKeys[start + i - key.size()] ^ word[i];
    }
}

void AES::AddRoundKey(Block state, size_t round) const
{
    for (size_t i = 0; i < state.size(); ++i)
        state[i] ^= m_roundKeys[round * BlockSize + i];
}
