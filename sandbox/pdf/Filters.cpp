#include "sandbox/pdf/Filters.h"

#include "sandbox/pdf/Inflate.h"

#include <algorithm>
#include <cstdlib>

namespace sandbox::pdf
{
namespace
{
constexpr std::int64_t NoPrediction = 1;
constexpr std::int64_t FirstPngPredictor = 10;

enum class PngFilter
{
    None,
    Sub,
    Up,
    Average,
    Paeth,
};

std::int64_t IntegerOr(const Dictionary* dictionary, std::string_view key, std::int64_t fallback)
{
    const Object* const value = dictionary ? dictionary->Find(key) : nullptr;
    return value && value->As<std::int64_t>() ? *value->As<std::int64_t>() : fallback;
}

// A filter and its parameters are each given alone, or as an array of one.
template <typename Kind>
const Kind* Single(const Object* value)
{
    if (const Array* array = value ? value->As<Array>() : nullptr; array && array->size() == 1)
        return array->front().As<Kind>();
    return value ? value->As<Kind>() : nullptr;
}

int Paeth(int left, int up, int upLeft)
{
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
              toUpLeft = std::abs(estimate - upLeft);
    return toLeft <= toUp && toLeft <= toUpLeft ? left : toUp <= toUpLeft ? up : upLeft;
}

// Each row begins with the byte of its PNG filter.
std::optional<std::string> UndoPngPrediction(const std::string& data, const Dictionary& parameters)
{
    const std::int64_t colours = IntegerOr(&parameters, "Colors", 1);
    const std::int64_t bits = IntegerOr(&parameters, "BitsPerComponent", 8);
    const std::int64_t columns = IntegerOr(&parameters, "Columns", 1);
    if (colours < 1 || colours > 32 || (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16) ||
        columns < 1 || columns > 1 << 20)
        return std::nullopt;
    const auto pixelBytes = static_cast<size_t>(std::max<std::int64_t>(1, colours * bits / 8));
    const auto rowBytes = static_cast<size_t>((colours * bits * columns + 7) / 8);

    std::string out;
    std::string previous(rowBytes, '\0');
    for (size_t start = 0; start + 1 + rowBytes <= data.size(); start += 1 + rowBytes)
    {
        std::string row = data.substr(start + 1, rowBytes);
        for (size_t index = 0; index < rowBytes; ++index)
        {
            const int left = index >= pixelBytes ? static_cast<unsigned char>(row[index - pixelBytes]) : 0;
            const int up = static_cast<unsigned char>(previous[index]);
            const int upLeft = index >= pixelBytes ? static_cast<unsigned char>(previous[index - pixelBytes]) : 0;
            int add = 0;
            switch (static_cast<PngFilter>(data[start]))
            {
            case PngFilter::None:
                break;
            case PngFilter::Sub:
                add = left;
                break;
            case PngFilter::Up:
                add = up;
                break;
            case PngFilter::Average:
                add = (left + up) / 2;
                break;
            case PngFilter::Paeth:
                add = Paeth(left, up, upLeft);
                break;
            default:
                return std::nullopt;
            }
            row[index] = static_cast<char>(static_cast<unsigned char>(row[index]) + add);
        }
        out += row;
        previous = std::move(row);
    }
    return out;
}
} // namespace

std::optional<std::string> DecodeStreamData(const Stream& stream)
{
    const Object* const filter = stream.dictionary.Find("Filter");
    if (!filter || filter->As<Null>() || (filter->As<Array>() && filter->As<Array>()->empty()))
        return stream.data;
    const Name* const name = Single<Name>(filter);
    if (!name || (name->text != "FlateDecode" && name->text != "Fl"))
        return std::nullopt;

    std::optional<std::string> data = Inflate(stream.data, MaxDecodedSize);
    const Dictionary* const parameters = Single<Dictionary>(stream.dictionary.Find("DecodeParms"));
    const std::int64_t predictor = IntegerOr(parameters, "Predictor", NoPrediction);
    if (!data || predictor == NoPrediction)
        return data;
    if (predictor < FirstPngPredictor)
        return std::nullopt;
    return UndoPngPrediction(*data, *parameters);
}
} // namespace sandbox::pdf
