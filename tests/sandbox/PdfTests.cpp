// The sandbox's own reading and writing of PDF files.
#include "sandbox/pdf/Builder.h"
#include "sandbox/pdf/IncrementalUpdate.h"
#include "sandbox/pdf/Inflate.h"
#include "sandbox/pdf/Lexer.h"

#include <gmock/gmock.h>

#include <random>

namespace
{
using namespace sandbox::pdf;
using testing::StartsWith;

const TrackingIds FirstIds{"http://a.example", {"{DOC-1}", ""}, {"{VERSION-1}", ""}};
const TrackingIds SecondIds{"", {"{DOC-2}", ""}, {"{VERSION-2} (with) \\ and \xC3\xA9", ""}, true};

class IncrementalUpdateTest : public testing::TestWithParam<bool>
{
protected:
    std::string Source() const
    {
        PdfRecipe recipe{.xrefStream = GetParam()};
        recipe.info.Set("Author", {String{"Zo\xEB"}});
        return MakePdf(recipe);
    }
};

TEST_P(IncrementalUpdateTest, TheLastUpdateThatHoldsIdsWinsAndTheSourceStaysAsItWas)
{
    const std::string source = Source();
    EXPECT_EQ(ReadTrackingIds(File(source)), std::nullopt);

    const std::string once = AppendTrackingIds(File(source), FirstIds);
    const std::string twice = AppendTrackingIds(File(once), SecondIds);
    EXPECT_THAT(once, StartsWith(source));
    EXPECT_THAT(twice, StartsWith(once));

    const File reread(twice);
    EXPECT_EQ(ReadTrackingIds(reread), SecondIds);
    EXPECT_EQ(ReadTrackingIds(File(once)), FirstIds);
    EXPECT_EQ(reread.EndsInXrefStream(), GetParam());
    ASSERT_EQ(reread.Trailers().size(), 3U);

    // What was there before is still reached through the newest section.
    const std::optional<Dictionary> info = reread.ResolveDictionary(reread.Trailer().Find("Info"));
    ASSERT_TRUE(info);
    EXPECT_EQ(DecodeText(info->Find("Author")->As<String>()->bytes), L"Zo\u00EB");
}

INSTANTIATE_TEST_SUITE_P(CrossReference, IncrementalUpdateTest, testing::Bool(),
                         [](const auto& test) { return test.param ? "Stream" : "Table"; });

TEST(PdfFile, DamagedIdsInTheLastUpdateLeaveThoseOfAnOlderOne)
{
    const std::string once = AppendTrackingIds(File(MakePdf({})), FirstIds);
    TrackingIds broken = SecondIds;
    std::string twice = AppendTrackingIds(File(once), broken);
    twice.replace(twice.find("/DocumentId", once.size()), 11, "/DocumentXX");
    EXPECT_EQ(ReadTrackingIds(File(twice)), FirstIds);
}

// Rows of the PNG "Up" predictor: each after its filter byte 2, as its differences from the row above.
std::string PredictUp(const std::vector<std::string>& rows)
{
    std::string encoded, previous(rows.front().size(), '\0');
    for (const std::string& row : rows)
    {
        encoded += '\2';
        for (size_t index = 0; index < row.size(); ++index)
            encoded += static_cast<char>(row[index] - previous[index]);
        previous = row;
    }
    return encoded;
}

// Deflate's stored blocks in a zlib stream: compressed data that a test can write by hand.
std::string StoredZlib(const std::string& data)
{
    const auto size = static_cast<unsigned>(data.size());
    std::string stream = "\x78\x01\x01";
    for (const unsigned half : {size, ~size})
        stream += {static_cast<char>(half & 0xFF), static_cast<char>(half >> 8 & 0xFF)};
    return stream + data + "0000"; // the checksum, which is not read
}

TEST(PdfFile, ReadsObjectStreamsAndCompressedPredictedXrefStreams)
{
    const std::string catalog = "<< /Type /Catalog /Pages 2 0 R >>", pages = "<< /Type /Pages /Count 4 /Kids [] >>";
    const std::string offsets = "1 0 2 " + std::to_string(catalog.size() + 1) + " ";
    const std::string objects = offsets + catalog + " " + pages;
    std::string file = "%PDF-1.5\n3 0 obj\n<< /Type /ObjStm /N 2 /First " + std::to_string(offsets.size()) +
                       " /Filter /FlateDecode /Length " + std::to_string(StoredZlib(objects).size()) + " >>\nstream\n" +
                       StoredZlib(objects) + "\nendstream\nendobj\n";
    const size_t xref = file.size();
    const auto row = [](int type, size_t second, int third) {
        return std::string{static_cast<char>(type), static_cast<char>(second >> 8), static_cast<char>(second & 0xFF),
                           static_cast<char>(third)};
    };
    const std::string rows =
        StoredZlib(PredictUp({row(0, 0, 0), row(2, 3, 0), row(2, 3, 1), row(1, 9, 0), row(1, xref, 0)}));
    file += "4 0 obj\n<< /Type /XRef /Size 5 /W [1 2 1] /Root 1 0 R /Filter [/FlateDecode] /DecodeParms << "
            "/Columns 4 /Predictor 12 >> /Length " +
            std::to_string(rows.size()) + " >>\nstream\n" + rows + "\nendstream\nendobj\nstartxref\n" +
            std::to_string(xref) + "\n%%EOF\n";

    const File read(file);
    const std::optional<Dictionary> root = read.ResolveDictionary(read.Trailer().Find("Root"));
    ASSERT_TRUE(root);
    const std::optional<Dictionary> pageTree = read.ResolveDictionary(root->Find("Pages"));
    ASSERT_TRUE(pageTree);
    EXPECT_EQ(*pageTree->Find("Count")->As<std::int64_t>(), 4);
    EXPECT_TRUE(read.EndsInXrefStream());
    EXPECT_EQ(read.NextObjectNumber(), 5);
}

TEST(PdfFile, InflatesFixedDynamicAndStoredBlocksAndRefusesDamage)
{
    const std::string dynamic("\x78\xDA\xED\xCB\x51\x0D\xC0\x30\x08\x05\x40\x2B\xCF\xC0\xA6\xA6\x06\xC8\x4A\x46\x3F\x5A"
                              "\x9A\x07\x49\xED\x4F\xC2\x0C\x70\xFF\xD7\x4C\x11\x29\xAB\x5F\x63\x41\xFB\x48\x27\xA8\xD2"
                              "\x03\xC7\x24\xE1\x69\x4A\x6C\xFA\x4B\x99\x81\xC7\xE7\xA6\x46\xDC\x68\xF5\xEA\xD5\xAB\xF7"
                              "\xF3\x3E\xE4\x93\x9D\xD0",
                              72);
    std::string expected;
    for (int time = 0; time < 20; ++time)
        expected += "The stand-in editor reads what other programs compress. ";
    EXPECT_EQ(Inflate(dynamic, 1 << 20), expected);
    EXPECT_EQ(Inflate(std::string("\x78\x9C\x2B\xCE\xC8\x2F\x2A\x01\x00\x06\x89\x02\x31", 13), 100), "short");
    EXPECT_EQ(Inflate(std::string("\x01\x03\x00\xFC\xFF"
                                  "abc",
                                  8),
                      100),
              "abc");

    EXPECT_EQ(Inflate(dynamic, expected.size() - 1), std::nullopt);
    EXPECT_EQ(Inflate(dynamic.substr(0, 40), 1 << 20), std::nullopt);
    EXPECT_EQ(Inflate(std::string("\x01\x03\x00\xFC\xFE"
                                  "abc",
                                  8),
                      100),
              std::nullopt);                       // lengths disagree
    EXPECT_EQ(Inflate("\x07", 100), std::nullopt); // a block of type 3

    // Any damage gives some bytes or none, within the limit.
    std::mt19937 random(3);
    for (int attempt = 0; attempt < 5000; ++attempt)
    {
        std::string damaged = dynamic;
        char& byte = damaged[random() % damaged.size()];
        byte = static_cast<char>(byte ^ 1 << random() % 8);
        EXPECT_LE(Inflate(damaged, 4096).value_or("").size(), 4096U);
    }
}

TEST(PdfFile, ReadsTheLexicalFormsOfObjects)
{
    Lexer lexer("<< /A#20B (x\\(y\\)\\101\\\n\r\nz) /C <4142 3> /D [1 -2 +3 .5 -1.25 7 0 R true null] >>");
    const Object object = lexer.ReadObject();
    const Dictionary& dictionary = *object.As<Dictionary>();
    EXPECT_EQ(dictionary.Find("A B")->As<String>()->bytes, "x(y)A\nz");
    EXPECT_EQ(dictionary.Find("C")->As<String>()->bytes, "AB0");
    const Array expected{
        {std::int64_t{1}}, {std::int64_t{-2}}, {std::int64_t{3}}, {0.5}, {-1.25}, {Reference{7, 0}}, {true}, {Null{}}};
    EXPECT_EQ(*dictionary.Find("D")->As<Array>(), expected);
}

// Each is refused as a whole, never with a crash.
TEST(PdfFile, RefusesWhatIsNotAReadablePdf)
{
    const std::string good = MakePdf({});
    const size_t xref = good.find("xref");
    const std::string tail = "\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    const std::string cases[] = {
        "",
        "%PDF-1.7\nnothing at all\n",
        good.substr(0, good.size() - 30),                                              // cut short
        "%PDF-1.7\nstartxref\n999999\n%%EOF\n",                                        // beyond the end
        "%PDF-1.7\n1 0 obj " + std::string(5000, '[') + "\nstartxref\n9\n%%EOF\n",     // nests without end
        good.substr(0, xref) + "xref\n0 2\n0000000000 65535 f \ntrailer << >>" + tail, // fewer entries than said
        good.substr(0, xref) + "xref\n0 1\n0000000000 65535 f \ntrailer << /Prev " + std::to_string(xref) + " >>" +
            tail, // a section that leads to itself
        "%PDF-1.5\n1 0 obj\n<< /Type /XRef /W [1 9 1] /Length 0 >>\nstream\n\nendstream\nendobj\nstartxref\n9\n%%EOF\n",
    };
    for (const std::string& bytes : cases)
        EXPECT_THROW(File{bytes}, Malformed) << bytes.substr(0, 60);

    // A structure that reads, with an object that does not.
    std::string damaged = good;
    damaged.replace(damaged.find("2 0 obj"), 7, "9 0 obj");
    const File file(damaged);
    const std::optional<Dictionary> root = file.ResolveDictionary(file.Trailer().Find("Root"));
    ASSERT_TRUE(root);
    EXPECT_THROW(file.ResolveDictionary(root->Find("Pages")), Malformed);
}

// Damage anywhere, in any of these forms, ends in Malformed at worst: never in a crash or another exception.
TEST(PdfFile, EveryDamageIsAFailureAndNeverACrash)
{
    const std::string good = AppendTrackingIds(File(MakePdf({.xrefStream = true})), FirstIds);
    std::mt19937 random(7);
    for (int attempt = 0; attempt < 3000; ++attempt)
    {
        std::string bytes = good;
        const auto at = std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random);
        switch (attempt % 3)
        {
        case 0:
            bytes[at] = static_cast<char>(random());
            break;
        case 1:
            bytes.insert(at, std::to_string(random()));
            break;
        default:
            bytes.erase(at, 1 + random() % 16);
            break;
        }
        try
        {
            const File file(bytes);
            ReadTrackingIds(file);
            const std::optional<Dictionary> root = file.ResolveDictionary(file.Trailer().Find("Root"));
            if (root)
                file.ResolveDictionary(root->Find("Pages"));
        }
        catch (const Malformed&)
        {
        }
    }
}
} // namespace
