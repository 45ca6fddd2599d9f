// Draws the "downloading" animation and writes it as an animated GIF: an orange arrow drops into a tray on a tinted
// card, in the palette of the other pictures. Built for the build machine and run once per build.
//   make-downloading-gif OUTPUT.gif
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr int Side = 40;
constexpr int FrameCount = 12;
constexpr int DelayHundredths = 8;
constexpr int Samples = 4; // per pixel and axis, for smooth edges

struct Rgb
{
    int r, g, b;
    auto operator<=>(const Rgb&) const = default;
};

constexpr Rgb Ink{0x1f, 0x5f, 0xbf};
constexpr Rgb Tint{0xd6, 0xe4, 0xf7};
constexpr Rgb Orange{0xe8, 0x79, 0x2b};

bool InTray(double x, double y)
{
    const bool floor = x >= 8 && x <= 32 && y >= 30 && y <= 33;
    const bool walls = ((x >= 8 && x <= 11) || (x >= 29 && x <= 32)) && y >= 23 && y <= 33;
    return floor || walls;
}

// The arrow's tip is at `tip`; its head is 12 wide and 7 high, its shaft 4 wide and 9 long.
bool InArrow(double x, double y, double tip)
{
    const double headTop = tip - 7;
    if (y <= tip && y >= headTop)
        return x >= 20 - (tip - y) * 6 / 7 && x <= 20 + (tip - y) * 6 / 7;
    return y < headTop && y >= headTop - 9 && x >= 18 && x <= 22;
}

Rgb Sample(double x, double y, double tip)
{
    if (x < 1 || y < 1 || x >= Side - 1 || y >= Side - 1)
        return Ink;
    if (InArrow(x, y, tip) && y > 2)
        return Orange;
    if (InTray(x, y))
        return Ink;
    return Tint;
}

using Frame = std::vector<Rgb>;

Frame Draw(int index)
{
    // The tip travels from above the card to the tray's floor, a little faster as it falls.
    const double progress = static_cast<double>(index) / (FrameCount - 1);
    const double tip = 2 + 27 * progress * (0.6 + 0.4 * progress);
    Frame frame(Side * Side);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
        {
            Rgb sum{};
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx)
                {
                    const Rgb colour = Sample(x + (sx + 0.5) / Samples, y + (sy + 0.5) / Samples, tip);
                    sum.r += colour.r;
                    sum.g += colour.g;
                    sum.b += colour.b;
                }
            constexpr int count = Samples * Samples;
            frame[y * Side + x] = {(sum.r + count / 2) / count, (sum.g + count / 2) / count,
                                   (sum.b + count / 2) / count};
        }
    return frame;
}

// Writes variable-length codes, least significant bit first, in sub-blocks of at most 255 bytes.
class CodeWriter
{
public:
    explicit CodeWriter(std::string& out) : m_out(out) {}

    void Write(int code, int bits)
    {
        m_bits |= static_cast<std::uint32_t>(code) << m_count;
        m_count += bits;
        while (m_count >= 8)
        {
            Byte(static_cast<std::uint8_t>(m_bits & 0xff));
            m_bits >>= 8;
            m_count -= 8;
        }
    }

    void Finish()
    {
        if (m_count > 0)
            Byte(static_cast<std::uint8_t>(m_bits & 0xff));
        Flush();
        m_out.push_back(0);
    }

private:
    void Byte(std::uint8_t value)
    {
        m_block.push_back(static_cast<char>(value));
        if (m_block.size() == 255)
            Flush();
    }

    void Flush()
    {
        if (m_block.empty())
            return;
        m_out.push_back(static_cast<char>(m_block.size()));
        m_out += m_block;
        m_block.clear();
    }

    std::string& m_out;
    std::string m_block;
    std::uint32_t m_bits = 0;
    int m_count = 0;
};

// LZW with 8-bit symbols, as GIF defines it: the code width grows with the table and the table restarts when full.
void Compress(const std::vector<std::uint8_t>& indices, std::string& out)
{
    constexpr int MinimumBits = 8;
    constexpr int Clear = 1 << MinimumBits;
    constexpr int End = Clear + 1;
    constexpr int Largest = 4095;
    out.push_back(MinimumBits);
    CodeWriter writer(out);

    std::map<std::pair<int, int>, int> table;
    int bits = MinimumBits + 1;
    int last = End; // the last code in the table
    writer.Write(Clear, bits);
    int current = indices.front();
    for (size_t i = 1; i < indices.size(); ++i)
    {
        const int symbol = indices[i];
        const auto found = table.find({current, symbol});
        if (found != table.end())
        {
            current = found->second;
            continue;
        }
        writer.Write(current, bits);
        table[{current, symbol}] = ++last;
        if (last >= (1 << bits) && bits < 12)
            ++bits;
        if (last == Largest)
        {
            writer.Write(Clear, bits);
            table.clear();
            bits = MinimumBits + 1;
            last = End;
        }
        current = symbol;
    }
    writer.Write(current, bits);
    // The reader adds one more entry after the last code, which can widen the end code.
    if (last + 1 == (1 << bits) && bits < 12)
        ++bits;
    writer.Write(End, bits);
    writer.Finish();
}

void Little16(std::string& out, int value)
{
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>(value >> 8 & 0xff));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fputs("usage: make-downloading-gif OUTPUT.gif\n", stderr);
        return 2;
    }

    std::vector<Frame> frames;
    std::map<Rgb, int> palette;
    for (int index = 0; index < FrameCount; ++index)
    {
        frames.push_back(Draw(index));
        for (const Rgb& colour : frames.back())
            palette.emplace(colour, 0);
    }
    if (palette.size() > 256)
    {
        std::fprintf(stderr, "make-downloading-gif: %zu colours do not fit one palette\n", palette.size());
        return 1;
    }

    std::string out = "GIF89a";
    Little16(out, Side);
    Little16(out, Side);
    out += "\xF7"; // a global table of 256 colours of 8 bits each
    out.push_back(0);
    out.push_back(0);
    int next = 0;
    std::array<Rgb, 256> table{};
    for (auto& [colour, index] : palette)
    {
        index = next;
        table[next++] = colour;
    }
    for (const Rgb& colour : table)
    {
        out.push_back(static_cast<char>(colour.r));
        out.push_back(static_cast<char>(colour.g));
        out.push_back(static_cast<char>(colour.b));
    }
    out += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop for ever

    for (const Frame& frame : frames)
    {
        out += std::string("\x21\xF9\x04\x04", 4); // each frame stays until the next covers it
        Little16(out, DelayHundredths);
        out += std::string("\x00\x00", 2);
        out += "\x2C";
        Little16(out, 0);
        Little16(out, 0);
        Little16(out, Side);
        Little16(out, Side);
        out.push_back(0);
        std::vector<std::uint8_t> indices;
        indices.reserve(frame.size());
        for (const Rgb& colour : frame)
            indices.push_back(static_cast<std::uint8_t>(palette.at(colour)));
        Compress(indices, out);
    }
    out += "\x3B";

    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return file.good() ? 0 : 1;
}
