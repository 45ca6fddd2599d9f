// Deflate as its format describes it: stored, fixed and dynamic Huffman blocks.
#include "sandbox/pdf/Inflate.h"

#include "sandbox/pdf/Object.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace sandbox::pdf
{
namespace
{
constexpr int MaxBits = 15;
constexpr int LiteralCodes = 288;
constexpr int DistanceCodes = 30;
constexpr int EndOfBlock = 256;

constexpr std::array<int, 29> LengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                         31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> LengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, DistanceCodes> DistanceBase{1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                      33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                      1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, DistanceCodes> DistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                       6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block gives the lengths of its code-length code.
constexpr std::array<int, 19> CodeLengthOrder{16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// A canonical Huffman code: how many symbols have each length, and the symbols in code order.
struct Huffman
{
    std::array<int, MaxBits + 1> counts{};
    std::vector<int> symbols;

    explicit Huffman(std::span<const int> lengths)
    {
        for (const int length : lengths)
            ++counts[static_cast<size_t>(length)];
        int left = 1;
        for (int length = 1; length <= MaxBits; ++length)
        {
            left = left * 2 - counts[static_cast<size_t>(length)];
            if (left < 0)
                throw Malformed("an over-subscribed code");
        }
        std::array<int, MaxBits + 2> offsets{};
        for (size_t length = 1; length <= MaxBits; ++length)
            offsets[length + 1] = offsets[length] + counts[length];
        symbols.resize(lengths.size());
        for (size_t symbol = 0; symbol < lengths.size(); ++symbol)
        {
            if (lengths[symbol] != 0)
                symbols[static_cast<size_t>(offsets[static_cast<size_t>(lengths[symbol])]++)] =
                    static_cast<int>(symbol);
        }
    }
};

class Decoder
{
public:
    Decoder(std::string_view data, size_t limit) : m_data(data), m_limit(limit) {}

    std::string Run()
    {
        for (bool last = false; !last;)
        {
            last = Bits(1) != 0;
            switch (Bits(2))
            {
            case 0:
                Stored();
                break;
            case 1:
                Fixed();
                break;
            case 2:
                Dynamic();
                break;
            default:
                throw Malformed("a block of no known type");
            }
        }
        return std::move(m_out);
    }

private:
    int Bits(int count)
    {
        std::uint32_t value = m_bitBuffer;
        while (m_bitCount < count)
        {
            if (m_position >= m_data.size())
                throw Malformed("the compressed data end too early");
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_data[m_position++])) << m_bitCount;
            m_bitCount += 8;
        }
        m_bitBuffer = value >> count;
        m_bitCount -= count;
        return static_cast<int>(value & ((1U << count) - 1));
    }

    int Decode(const Huffman& code)
    {
        int first = 0, index = 0, bits = 0;
        for (int length = 1; length <= MaxBits; ++length)
        {
            bits |= Bits(1);
            const int count = code.counts[static_cast<size_t>(length)];
            if (bits - count < first)
                return code.symbols[static_cast<size_t>(index + bits - first)];
            index += count;
            first = (first + count) << 1;
            bits <<= 1;
        }
        throw Malformed("a code of no symbol");
    }

    void Put(char c)
    {
        if (m_out.size() >= m_limit)
            throw Malformed("the data inflate beyond the limit");
        m_out += c;
    }

    void Stored()
    {
        m_bitBuffer = 0;
        m_bitCount = 0;
        if (m_position + 4 > m_data.size())
            throw Malformed("a stored block ends too early");
        const auto byte = [&](size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(m_data[at])); };
        const unsigned length = byte(m_position) | byte(m_position + 1) << 8;
        const unsigned check = byte(m_position + 2) | byte(m_position + 3) << 8;
        m_position += 4;
        if ((length ^ 0xFFFF) != check || m_position + length > m_data.size())
            throw Malformed("a stored block of a wrong length");
        for (unsigned index = 0; index < length; ++index)
            Put(m_data[m_position++]);
    }

    void Fixed()
    {
        std::array<int, LiteralCodes> literals{};
        for (size_t symbol = 0; symbol < LiteralCodes; ++symbol)
            literals[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
        std::array<int, DistanceCodes> distances{};
        distances.fill(5);
        Codes(Huffman(literals), Huffman(distances));
    }

    void Dynamic()
    {
        const int literalCount = Bits(5) + 257;
        const int distanceCount = Bits(5) + 1;
        const int lengthCount = Bits(4) + 4;
        if (literalCount > 286 || distanceCount > DistanceCodes)
            throw Malformed("a block with too many codes");

        std::array<int, CodeLengthOrder.size()> codeLengths{};
        for (int index = 0; index < lengthCount; ++index)
            codeLengths[static_cast<size_t>(CodeLengthOrder[static_cast<size_t>(index)])] = Bits(3);
        const Huffman lengthCode(codeLengths);

        std::vector<int> lengths;
        while (static_cast<int>(lengths.size()) < literalCount + distanceCount)
        {
            const int symbol = Decode(lengthCode);
            if (symbol < 16)
            {
                lengths.push_back(symbol);
                continue;
            }
            if (symbol == 16 && lengths.empty())
                throw Malformed("a repeat with nothing before it");
            const int repeated = symbol == 16 ? lengths.back() : 0;
            const int times = symbol == 16 ? 3 + Bits(2) : symbol == 17 ? 3 + Bits(3) : 11 + Bits(7);
            if (static_cast<int>(lengths.size()) + times > literalCount + distanceCount)
                throw Malformed("lengths beyond the codes");
            lengths.insert(lengths.end(), static_cast<size_t>(times), repeated);
        }
        if (lengths[EndOfBlock] == 0)
            throw Malformed("a block without its end code");
        const std::span<const int> all(lengths);
        Codes(Huffman(all.first(static_cast<size_t>(literalCount))),
              Huffman(all.subspan(static_cast<size_t>(literalCount))));
    }

    void Codes(const Huffman& literals, const Huffman& distances)
    {
        for (int symbol; (symbol = Decode(literals)) != EndOfBlock;)
        {
            if (symbol < EndOfBlock)
            {
                Put(static_cast<char>(symbol));
                continue;
            }
            const auto lengthCode = static_cast<size_t>(symbol - EndOfBlock - 1);
            if (lengthCode >= LengthBase.size())
                throw Malformed("a length code out of range");
            const int length = LengthBase[lengthCode] + Bits(LengthExtra[lengthCode]);
            const auto distanceCode = static_cast<size_t>(Decode(distances));
            if (distanceCode >= DistanceBase.size())
                throw Malformed("a distance code out of range");
            const auto distance = static_cast<size_t>(DistanceBase[distanceCode] + Bits(DistanceExtra[distanceCode]));
            if (distance > m_out.size())
                throw Malformed("a distance before the start");
            for (int index = 0; index < length; ++index)
                Put(m_out[m_out.size() - distance]);
        }
    }

    std::string_view m_data;
    size_t m_limit;
    size_t m_position = 0;
    std::uint32_t m_bitBuffer = 0;
    int m_bitCount = 0;
    std::string m_out;
};

// The two bytes of a zlib header: deflate, and no preset dictionary.
bool HasZlibHeader(std::string_view data)
{
    if (data.size() < 2)
        return false;
    const auto method = static_cast<unsigned char>(data[0]), flags = static_cast<unsigned char>(data[1]);
    return (method & 0x0F) == 8 && (method << 8 | flags) % 31 == 0 && !(flags & 0x20);
}
} // namespace

std::optional<std::string> Inflate(std::string_view data, size_t limit)
{
    // The checksum that follows the data is not checked: a damaged stream fails to decode far more often than not.
    if (HasZlibHeader(data))
        data.remove_prefix(2);
    try
    {
        return Decoder(data, limit).Run();
    }
    catch (const Malformed&)
    {
        return std::nullopt;
    }
}
} // namespace sandbox::pdf
