// Damaged forms of a valid sample of outside input, for the tests that feed them to its reader. The cases come from a
// fixed seed, so a failure names a case that the next run makes again.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace mutations
{
// Texts that readers of numbers, JSON and names trip on.
inline constexpr std::array<std::string_view, 12> Extremes = {
    "-2147483649", "2147483648", "4294967296", "99999999999999999999999", "-0", "1e308", "-1e309", "0x7fffffff",
    "NaN",         "65535",      "-1",         "18446744073709551616",
};
inline constexpr std::array<std::string_view, 8> WrongTypes = {"[]",  "{}",      "null",      "true",
                                                               "1.5", "[\"x\"]", "{\"a\":1}", "\"\""};
inline constexpr std::array<std::string_view, 9> OddBytes = {
    "\xC0\x80", "\xED\xA0\x80", "\xFF\xFE", "\\ud800", std::string_view("\0", 1), "%", "%0", "\xE2\x80\xAE", "\x80",
};

class Mutator
{
public:
    explicit Mutator(std::string sample, std::uint32_t seed = 8) : m_sample(std::move(sample)), m_random(seed) {}

    // The sample with one to three damages, each small but for a long text or a deep nesting.
    std::string Next()
    {
        std::string text = m_sample;
        for (int count = Pick(3) + 1; count > 0; --count)
            Damage(text);
        return text;
    }

    // `count` of them.
    std::vector<std::string> Take(int count)
    {
        std::vector<std::string> cases;
        cases.reserve(static_cast<size_t>(count));
        for (int index = 0; index < count; ++index)
            cases.push_back(Next());
        return cases;
    }

private:
    int Pick(size_t bound) { return static_cast<int>(m_random() % (bound == 0 ? 1 : bound)); }
    size_t Place(const std::string& text) { return static_cast<size_t>(Pick(text.size() + 1)); }

    template <size_t Size>
    std::string_view PickOf(const std::array<std::string_view, Size>& texts)
    {
        return texts[static_cast<size_t>(Pick(Size))];
    }

    // Where a number stands, or anywhere.
    std::pair<size_t, size_t> NumberOrPlace(const std::string& text)
    {
        std::vector<std::pair<size_t, size_t>> numbers;
        for (size_t start = text.find_first_of("0123456789"); start != text.npos;)
        {
            const size_t end = std::min(text.find_first_not_of("0123456789", start), text.size());
            numbers.emplace_back(start, end - start);
            start = text.find_first_of("0123456789", end);
        }
        return numbers.empty() ? std::pair(Place(text), size_t{0}) : numbers[static_cast<size_t>(Pick(numbers.size()))];
    }

    // Where a JSON value stands: after a colon up to the next comma or brace, or anywhere.
    std::pair<size_t, size_t> ValueOrPlace(const std::string& text)
    {
        const size_t colon = text.find(':', Place(text));
        if (colon == text.npos)
            return {Place(text), 0};
        const size_t end = std::min(text.find_first_of(",}", colon), text.size());
        return {colon + 1, end - colon - 1};
    }

    void Damage(std::string& text)
    {
        const size_t at = Place(text);
        const size_t span = std::min<size_t>(static_cast<size_t>(Pick(8) + 1), text.size() - at);
        switch (Pick(10))
        {
        case 0:
            if (at < text.size())
                text[at] = static_cast<char>(text[at] ^ (1 << Pick(8)));
            break;
        case 1:
            text.insert(at, 1, static_cast<char>(Pick(256)));
            break;
        case 2:
            text.erase(at, span);
            break;
        case 3:
            text.insert(at, text.substr(at, span));
            break;
        case 4:
            text.resize(at);
            break;
        case 5: {
            const auto [start, length] = NumberOrPlace(text);
            text.replace(start, length, PickOf(Extremes));
            break;
        }
        case 6: {
            const size_t depth = Pick(2) == 0 ? 64 : 5000;
            text.insert(at, std::string(depth, '[') + std::string(Pick(2) == 0 ? depth : 0, ']'));
            break;
        }
        case 7: {
            const auto [start, length] = ValueOrPlace(text);
            text.replace(start, length, PickOf(WrongTypes));
            break;
        }
        case 8:
            text.insert(at, std::string(Pick(2) == 0 ? 300 : 70000, static_cast<char>('A' + Pick(26))));
            break;
        default:
            text.insert(at, PickOf(OddBytes));
            break;
        }
    }

    std::string m_sample;
    std::mt19937 m_random;
};
} // namespace mutations
