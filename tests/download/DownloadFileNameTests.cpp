/*
 * Checks how a file name and a length are read out of raw response headers, how a name is made fit
 * for a Windows folder, and how sizes are put into words. Tables of input and expected output go
 * straight through the functions, with no server or window involved. The name tests build on one
 * another: the first two clean bare names, and the header tests show the same cleaning applied
 * after the value has been found and decoded. An empty name stands for nothing usable, and an
 * empty optional does the same for a length.
 */
#include "base/Text.h"
#include "download/DownloadFileName.h"
#include "download/DownloadTask.h"

#include <gmock/gmock.h>

namespace
{
// Folder parts are cut first, so "/etc/passwd" gives "passwd" and "folder/" gives nothing.
// Forbidden characters, the tab and DEL become an underscore each, and dots and spaces at the end
// go. A reserved device name gets an underscore in front. It is matched in any letter case on the
// part before the first dot, spaces before that dot ignored, so "lpt9 .pdf" is caught while
// "COM10.pdf" and "console.pdf" pass.
TEST(DownloadFileName, IsOnlyEverAHarmlessName)
{
    // Windows takes the superscript digits one, two and three for port numbers, so COM and LPT
    // followed by one of them are reserved too; superscript four is not. CONIN and CONOUT are
    // reserved with their dollar sign, not without it.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"report.pdf", L"report.pdf"},
        {L"a b (2).pdf", L"a b (2).pdf"},
        {L"..\\..\\Windows\\win.ini", L"win.ini"},
        {L"/etc/passwd", L"passwd"},
        {L"C:evil.pdf", L"C_evil.pdf"},
        {L"a<b>c|d?e*f\"g.pdf", L"a_b_c_d_e_f_g.pdf"},
        {L"tab\there\x7F.pdf", L"tab_here_.pdf"},
        {L"report.pdf. . ", L"report.pdf"},
        {L"CON", L"_CON"},
        {L"nul.pdf", L"_nul.pdf"},
        {L"Com1.tar.gz", L"_Com1.tar.gz"},
        {L"lpt9 .pdf", L"_lpt9 .pdf"},
        {L"COM10.pdf", L"COM10.pdf"},
        {L"console.pdf", L"console.pdf"},
        {L"CONIN$", L"_CONIN$"},
        {L"conout$.txt", L"_conout$.txt"},
        {L"COM\u00B9.pdf", L"_COM\u00B9.pdf"},
        {L"lpt\u00B2", L"_lpt\u00B2"},
        {L"LPT\u00B3 .txt", L"_LPT\u00B3 .txt"},
        {L"COM\u2074.pdf", L"COM\u2074.pdf"},
        {L"CONIN.pdf", L"CONIN.pdf"},
        {L"folder/", L""},
        {L" . .", L""},
        {L"", L""},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(MakeSafeFileName(name), safe) << name;
}

// What draws nothing goes, so that the name shows as the file that it is, in the dialog, the list and the folder.
TEST(DownloadFileName, KeepsNoFormatCharacter)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"report\u202Efdp.exe", L"reportfdp.exe"},                         // right-to-left override
        {L"invoice\u202Dgpj.scr\u202C", L"invoicegpj.scr"},                 // left-to-right override, pop
        {L"a\u202Ab\u202Bc.pdf", L"abc.pdf"},                               // embeddings
        {L"\u2066x\u2067y\u2068z\u2069.cmd", L"xyz.cmd"},                   // isolates
        {L"\u200Es\u200Fe.js", L"se.js"},                                   // direction marks
        {L"\u061Cpay.exe", L"pay.exe"},                                     // Arabic letter mark
        {L"zero\u200B\u200C\u200Dwidth\u2060\uFEFF.pdf", L"zerowidth.pdf"}, // zero-width characters
        {L"soft\u00ADhyphen.pdf", L"softhyphen.pdf"},
        {L"tag\U000E0041\U000E007F.pdf", L"tag.pdf"}, // tags, beyond the first plane
        {L"report.exe\u200B", L"report.exe"},
        {L"report.pdf \u200F.", L"report.pdf"},
        {L"CON\u200B.txt", L"_CON.txt"},
        {L"\u202E", L""},
        {L"\u4E2D\u6587.pdf", L"\u4E2D\u6587.pdf"},
        {L"\U0001F4C4 notes.pdf", L"\U0001F4C4 notes.pdf"},                 // a picture beyond the first plane stays
        {L"\u05E9\u05DC\u05D5\u05DD.pdf", L"\u05E9\u05DC\u05D5\u05DD.pdf"}, // right-to-left letters stay
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(MakeSafeFileName(name), safe) << WideToUtf8String(name);

    // As the server sends it: percent-encoded UTF-8.
    EXPECT_EQ(ReadDownloadFileName(L"Content-Disposition: attachment; filename=\"report%E2%80%AEfdp.exe\"\r\n"),
              L"reportfdp.exe");
}

// In the plain parameter a plus becomes a space. A percent sign without two upper-case hex digits
// after it is dropped and the rest kept ("50%off" gives "50off", "%2f" gives "2f"), but one at the
// very end stays. Decoding runs before the cleaning, or the folders in "..%5C..%5Cboot.ini" would
// survive it.
TEST(DownloadFileName, IsTheQuotedValueDecodedAsUtf8)
{
    // Puts the header between a status line and another header, so an unended quote has a further
    // line that it must not run into.
    const auto nameIn = [](const std::wstring& disposition) {
        return ReadDownloadFileName(L"HTTP/1.1 200 OK\r\n" + disposition + L"\r\nContent-Length: 5\r\n\r\n");
    };
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"Content-Disposition: attachment; filename=\"a%20b+c.pdf\"", L"a b c.pdf"},
        {L"Content-Disposition: attachment; filename=\"%E4%B8%AD.pdf\"", L"\u4E2D.pdf"},
        {L"Content-Disposition: attachment; filename=\"50%off.pdf\"", L"50off.pdf"},
        {L"Content-Disposition: attachment; filename=\"100%\"", L"100%"},
        {L"Content-Disposition: attachment; filename=\"%2f\"", L"2f"},
        {L"Content-Disposition: attachment; filename=\"..%5C..%5Cboot.ini\"", L"boot.ini"},
        {L"Content-Disposition: attachment; filename=\"nul\"", L"_nul"},
        {L"Content-Disposition: attachment; filename=\"..\"", L""},
        {L"Content-Disposition: attachment; filename=report.pdf", L""},
        {L"Content-Disposition: attachment; filename=\"unended", L""},
        {L"Content-Type: application/pdf", L""},
    };
    for (const auto& [disposition, name] : cases)
        EXPECT_EQ(nameIn(disposition), name) << disposition;
}

// The name is a parameter of the Content-Disposition header, read as that header's grammar has it: no other header,
// and no text inside another parameter's value, can name the file.
TEST(DownloadFileName, ComesFromTheContentDispositionHeaderAlone)
{
    // The note parameter holds the text filename="x.exe" inside its quotes, so a mere search for
    // the word would find the wrong name: parameters have to be walked one by one, with quoted
    // strings and their backslash escapes taken whole. Of two Content-Disposition headers the
    // first counts.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"X-Note: see filename=\"invoice.pdf.exe\"\r\nContent-Disposition: attachment; filename=\"report.pdf\"",
         L"report.pdf"},
        {L"X-Note: see filename=\"invoice.pdf.exe\"", L""},
        {L"X-Content-Disposition: attachment; filename=\"invoice.pdf.exe\"", L""},
        {L"Content-Disposition: attachment; note=\"filename=\\\"x.exe\\\"\"; filename=\"report.pdf\"", L"report.pdf"},
        {L"content-disposition: attachment; FileName = \"a.pdf\" ", L"a.pdf"},
        {L"Content-Disposition: attachment; filename=\"a\\\"b;c.pdf\"", L"a_b;c.pdf"},
        {L"Content-Disposition: attachment; filename=\"a.pdf\"\r\nContent-Disposition: inline; filename=\"b.exe\"",
         L"a.pdf"},
        // The extended value says what its bytes are, and is taken where it can be read.
        {L"Content-Disposition: attachment; filename=\"fallback.pdf\"; filename*=UTF-8''r%C3%A9sum%C3%A9+1.pdf",
         L"r\u00E9sum\u00E9+1.pdf"},
        {L"Content-Disposition: attachment; FILENAME*=iso-8859-1'fr'%E9t%E9.pdf", L"\u00E9t\u00E9.pdf"},
        {L"Content-Disposition: attachment; filename*=KOI8-R''%C1.pdf; filename=\"plain.pdf\"", L"plain.pdf"},
        {L"Content-Disposition: attachment; filename*=UTF-8''50%.pdf; filename=\"plain.pdf\"", L"plain.pdf"},
        {L"Content-Disposition: attachment; filename*=UTF-8''..%2F..%2Fboot.ini", L"boot.ini"},
    };
    // The extended form wins even when the plain one comes first, provided that its charset is
    // known and its escapes are complete; KOI8-R and "50%.pdf" fall back to "plain.pdf". A plus
    // stays a plus here, unlike in the plain form.
    for (const auto& [headers, name] : cases)
        EXPECT_EQ(
            ReadDownloadFileName(L"HTTP/1.1 200 OK\r\n" + std::wstring(headers) + L"\r\nContent-Length: 5\r\n\r\n"),
            name)
            << headers;
}

TEST(DownloadFileName, TheLengthIsAPositiveNumberBelow4GiB)
{
    // 4294967295 is the largest 32-bit value. The long run of nines would overflow 64 bits as well
    // and must give no length instead of a wrapped one.
    const std::pair<const wchar_t*, std::optional<std::uint32_t>> cases[] = {
        {L"Content-Length: 1234\r\n", 1234},
        {L"content-length:  4294967295 \r\n", 4294967295},
        {L"Content-Length: 4294967296\r\n", std::nullopt},
        {L"Content-Length: 99999999999999999999999\r\n", std::nullopt},
        {L"Content-Length: 0\r\n", std::nullopt},
        {L"Content-Length: -5\r\n", std::nullopt},
        {L"Content-Length: 12abc\r\n", std::nullopt},
        {L"X-Content-Length: 12\r\n", std::nullopt},
        {L"", std::nullopt},
    };
    for (const auto& [line, length] : cases)
        EXPECT_EQ(ReadDownloadLength(std::wstring(L"HTTP/1.1 200 OK\r\n") + line + L"\r\n"), length) << line;
}

TEST(DownloadFileName, SizesAreShownInTheirLargestWholeUnit)
{
    // The unit is chosen from the bytes, before rounding: 1048575 bytes are 1023.999 KB, shown as
    // 1024.00KB and not as 1.00MB. Likewise UINT32_MAX is just under 4 GB and rounds up to 4.00GB.
    EXPECT_EQ(FormatFileSize(1024 * 1024 - 1), L"1024.00KB");
    EXPECT_EQ(FormatFileSize(1024 * 1024), L"1.00MB");
    EXPECT_EQ(FormatFileSize(1024 * 1024 * 1024), L"1.00GB");
    EXPECT_EQ(FormatFileSize(UINT32_MAX), L"4.00GB");
}
} // namespace
