#include "win/HtmlDrawer.h"

#include <algorithm>

namespace
{
// A word, or a line break, with the width of the space that goes before it when it does not start a line.
struct Word
{
    std::wstring text;
    bool lineBreak;
    bool bold;
    int link;
    int spaceBefore;
};

class SelectedFont
{
public:
    SelectedFont(HDC dc, HFONT font) : m_dc(dc), m_old(SelectObject(dc, font)) {}
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;
    ~SelectedFont() { SelectObject(m_dc, m_old); }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

int TextWidth(HDC dc, HFONT font, std::wstring_view text)
{
    const SelectedFont selected(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

TEXTMETRICW MetricsOf(HDC dc, HFONT font)
{
    const SelectedFont selected(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return metrics;
}

// One line as it is filled: its pieces, and how far they reach above and below the baseline.
struct Line
{
    size_t firstPiece;
    int width = 0;
    int ascent = 0;
    int descent = 0;
};
} // namespace

void HtmlDrawer::SetStyleSheet(std::wstring_view css)
{
    m_sheet = ParseStyleSheet(css);
}

void HtmlDrawer::Layout(HDC dc, std::wstring_view html, int maxWidth)
{
    m_text = ParseHtml(html);
    m_pieces.clear();
    for (int index = 0; index < 4; ++index)
    {
        LOGFONTW font{};
        font.lfHeight = -MulDiv(m_sheet.fontPoints, GetDeviceCaps(dc, LOGPIXELSY), 72);
        font.lfWeight = index & 2 ? FW_BOLD : FW_NORMAL;
        font.lfUnderline = index & 1;
        font.lfCharSet = DEFAULT_CHARSET;
        font.lfQuality = CLEARTYPE_QUALITY;
        m_sheet.fontFamily.copy(font.lfFaceName, LF_FACESIZE - 1);
        m_fonts[index].Reset(CreateFontIndirectW(&font));
    }

    std::vector<Word> words;
    int pendingSpace = 0;
    for (const HtmlRun& run : m_text.runs)
    {
        if (run.lineBreak)
        {
            words.push_back({.text{}, .lineBreak = true, .bold = false, .link = -1, .spaceBefore = 0});
            pendingSpace = 0;
            continue;
        }
        const HFONT font = FontFor(run.bold, false);
        for (size_t start = 0; start < run.text.size();)
        {
            if (run.text[start] == L' ')
            {
                pendingSpace = TextWidth(dc, font, L" ");
                ++start;
                continue;
            }
            const size_t end = std::min(run.text.find(L' ', start), run.text.size());
            words.push_back({run.text.substr(start, end - start), false, run.bold, run.link, pendingSpace});
            pendingSpace = 0;
            start = end;
        }
    }

    const TEXTMETRICW plain = MetricsOf(dc, FontFor(false, false));
    const int margin = m_sheet.margin;
    std::vector<Line> lines{Line{.firstPiece = 0, .width = 0, .ascent = 0, .descent = 0}};
    int top = margin;
    int width = 0;
    const auto endLine = [&] {
        Line& line = lines.back();
        if (line.firstPiece == m_pieces.size())
        {
            line.ascent = plain.tmAscent;
            line.descent = plain.tmDescent;
        }
        for (size_t index = line.firstPiece; index < m_pieces.size(); ++index)
        {
            Piece& piece = m_pieces[index];
            piece.area.top = top;
            piece.area.bottom = top + line.ascent + line.descent;
            piece.baseline = top + line.ascent;
        }
        top += line.ascent + line.descent;
        width = std::max(width, line.width);
        lines.push_back({.firstPiece = m_pieces.size(), .width = 0, .ascent = 0, .descent = 0});
    };

    for (const Word& word : words)
    {
        if (word.lineBreak)
        {
            endLine();
            continue;
        }
        const HFONT font = FontFor(word.bold, false);
        const int wordWidth = TextWidth(dc, font, word.text);
        const bool startsLine = lines.back().firstPiece == m_pieces.size();
        if (!startsLine && lines.back().width + word.spaceBefore + wordWidth > maxWidth)
            endLine();
        Line& line = lines.back();
        const int left = line.firstPiece == m_pieces.size() ? 0 : line.width + word.spaceBefore;
        m_pieces.push_back({.area = {margin + left, 0, margin + left + wordWidth, 0},
                            .baseline = 0,
                            .text = word.text,
                            .bold = word.bold,
                            .link = word.link});
        line.width = left + wordWidth;
        const TEXTMETRICW metrics = MetricsOf(dc, font);
        line.ascent = std::max<int>(line.ascent, metrics.tmAscent);
        line.descent = std::max<int>(line.descent, metrics.tmDescent);
    }
    // A line break at the end starts no line of its own.
    if (lines.back().firstPiece != m_pieces.size())
        endLine();
    m_size = {width + 2 * margin, top + margin};
}

int HtmlDrawer::LinkAt(POINT point) const
{
    const auto piece = std::ranges::find_if(
        m_pieces, [&](const Piece& each) { return each.link >= 0 && PtInRect(&each.area, point); });
    return piece == m_pieces.end() ? -1 : piece->link;
}

std::optional<int> HtmlDrawer::MsgOf(int link) const
{
    if (link < 0 || static_cast<size_t>(link) >= m_text.links.size())
        return std::nullopt;
    return m_text.links[static_cast<size_t>(link)].msg;
}

void HtmlDrawer::Draw(HDC dc, POINT origin, int hoveredLink) const
{
    SetBkMode(dc, TRANSPARENT);
    const UINT oldAlign = SetTextAlign(dc, TA_LEFT | TA_BASELINE);
    for (const Piece& piece : m_pieces)
    {
        const HtmlTextStyle& style = StyleOf(piece.link, hoveredLink);
        const SelectedFont selected(dc, FontFor(piece.bold, style.underline));
        SetTextColor(dc, style.color);
        TextOutW(dc, origin.x + piece.area.left, origin.y + piece.baseline, piece.text.c_str(),
                 static_cast<int>(piece.text.size()));
    }
    SetTextAlign(dc, oldAlign);
}

HFONT HtmlDrawer::FontFor(bool bold, bool underline) const
{
    return m_fonts[(bold ? 2 : 0) + (underline ? 1 : 0)].Get();
}

const HtmlTextStyle& HtmlDrawer::StyleOf(int link, int hoveredLink) const
{
    if (link < 0)
        return m_sheet.body;
    return link == hoveredLink ? m_sheet.hover : m_sheet.link;
}
