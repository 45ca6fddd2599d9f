// The tooltips' HTML: how its tags, style sheet and wrapping lay the text out, and where its links are.
#include "win/HtmlDrawer.h"
#include "win/Screen.h"

#include <gmock/gmock.h>

#include <set>

namespace
{
constexpr int Wide = 10000;

// Each piece as its text, with "*" before a bold one and "@N" after one of link N, and "|" between lines.
std::wstring Shape(const HtmlDrawer& drawer)
{
    std::wstring shape;
    int baseline = -1;
    for (const HtmlDrawer::Piece& piece : drawer.Pieces())
    {
        if (baseline >= 0)
            shape += piece.baseline == baseline ? L" " : L"|";
        baseline = piece.baseline;
        shape += (piece.bold ? L"*" : L"") + piece.text + (piece.link >= 0 ? L"@" + std::to_wstring(piece.link) : L"");
    }
    return shape;
}

struct Layout
{
    Layout(std::wstring_view html, int maxWidth = Wide, std::wstring_view css = L"")
    {
        drawer.SetStyleSheet(css);
        drawer.Layout(screen.Get(), html, maxWidth);
    }

    int Lines() const
    {
        std::set<int> baselines;
        for (const HtmlDrawer::Piece& piece : drawer.Pieces())
            baselines.insert(piece.baseline);
        return static_cast<int>(baselines.size());
    }

    ScreenDC screen = GetScreenDC();
    HtmlDrawer drawer;
};

TEST(HtmlDrawer, TagsMakeLinesBoldTextAndLinks)
{
    const struct
    {
        const wchar_t* html;
        const wchar_t* shape;
    } cases[] = {
        {L"  Open   your\r\n homepage. ", L"Open your homepage."},
        {L"Open<br><br><b><a msg=\"1\">Hide</a></b>", L"Open|*Hide@0"},
        {L"a <B>b</B> c", L"a *b c"},
        {L"<a href='x'>one</a> <a msg=2>two</a>", L"one@0 two@1"},
        {L"<p>a</p><i>b</i>", L"ab"}, // other tags are read past
        {L"a<br>", L"a"},             // a break at the end makes no line
        {L"a<b", L"a"},               // nor does a tag that never ends
        {L"<b><a msg=\"1\">", L""},   // an empty link draws nothing
    };
    for (const auto& [html, shape] : cases)
        EXPECT_EQ(Shape(Layout(html).drawer), shape) << html;

    // The empty line between text and link has a height of its own.
    const Layout twoBreaks(L"Open<br><br>Hide");
    const Layout oneBreak(L"Open<br>Hide");
    EXPECT_GT(twoBreaks.drawer.Size().cy, oneBreak.drawer.Size().cy);
    EXPECT_EQ(twoBreaks.Lines(), 2);
}

TEST(HtmlDrawer, WrapsBetweenWordsAtTheMaximumWidth)
{
    const std::wstring text = L"Login information is invalid, please sign in again.";
    const int oneLine = Layout(text).drawer.Size().cx;
    for (const int maxWidth : {oneLine, oneLine - 1, oneLine / 2, oneLine / 4})
    {
        const Layout layout(text, maxWidth);
        for (const HtmlDrawer::Piece& piece : layout.drawer.Pieces())
            EXPECT_LE(piece.area.right, maxWidth) << piece.text.c_str() << " at " << maxWidth;
        EXPECT_EQ(layout.Lines() == 1, maxWidth == oneLine) << maxWidth;
    }

    // Lines start at the left edge, and a word wider than the maximum stands alone.
    const Layout narrow(L"a verylongword b", 5);
    EXPECT_EQ(Shape(narrow.drawer), L"a|verylongword|b");
    for (const HtmlDrawer::Piece& piece : narrow.drawer.Pieces())
        EXPECT_EQ(piece.area.left, 0) << piece.text.c_str();
}

TEST(HtmlDrawer, FindsTheLinkUnderAPointAndItsMsg)
{
    const Layout layout(L"Open <b><a msg=\"7\">Hide</a></b> <a>plain</a>", Wide, L"body {margin: 3}");
    const auto& pieces = layout.drawer.Pieces();
    ASSERT_EQ(pieces.size(), 3u);
    const auto centre = [](const RECT& area) {
        return POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    };

    EXPECT_EQ(pieces[0].area.left, 3) << "the margin comes first";
    EXPECT_EQ(layout.drawer.LinkAt(centre(pieces[0].area)), -1);
    EXPECT_EQ(layout.drawer.LinkAt(centre(pieces[1].area)), 0);
    EXPECT_EQ(layout.drawer.MsgOf(0), 7);
    EXPECT_EQ(layout.drawer.LinkAt({pieces[1].area.right, centre(pieces[1].area).y}), -1) << "the space between";
    EXPECT_EQ(layout.drawer.LinkAt(centre(pieces[2].area)), 1);
    EXPECT_EQ(layout.drawer.MsgOf(1), std::nullopt) << "a link without msg notifies nothing";
    EXPECT_EQ(layout.drawer.LinkAt({-1, -1}), -1);
    EXPECT_EQ(layout.drawer.Size().cx, pieces[2].area.right + 3);
}

TEST(HtmlDrawer, ReadsTheStyleSheetThatTheTooltipsWrite)
{
    const HtmlStyleSheet sheet =
        ParseStyleSheet(L"body {font-size: 12pt; color:#333333; font-family:Segoe UI; margin:0}\r\n"
                        L"a:link {text-decoration:none; color:#0099ff}\r\n"
                        L"a:hover {text-decoration:underline; color:#0099ff}\r\n");
    EXPECT_EQ(sheet.fontPoints, 12);
    EXPECT_EQ(sheet.fontFamily, L"Segoe UI");
    EXPECT_EQ(sheet.margin, 0);
    EXPECT_EQ(sheet.body.color, RGB(0x33, 0x33, 0x33));
    EXPECT_FALSE(sheet.link.underline);
    EXPECT_EQ(sheet.link.color, RGB(0x00, 0x99, 0xFF));
    EXPECT_TRUE(sheet.hover.underline);
    EXPECT_EQ(sheet.hover.color, RGB(0x00, 0x99, 0xFF));

    // What cannot be read keeps its default, and a larger font makes larger text.
    const HtmlStyleSheet odd =
        ParseStyleSheet(L"body {font-size: big; color: red; font-family: 'Liberation Sans', sans}");
    EXPECT_EQ(odd.fontPoints, HtmlStyleSheet{}.fontPoints);
    EXPECT_EQ(odd.body.color, HtmlStyleSheet{}.body.color);
    EXPECT_EQ(odd.fontFamily, L"Liberation Sans");
    EXPECT_GT(Layout(L"Hide", Wide, L"body {font-size: 24pt}").drawer.Size().cy,
              Layout(L"Hide", Wide, L"body {font-size: 12pt}").drawer.Size().cy);
}
} // namespace
