/*
 * Checks the owner-drawn picture control and its alpha helpers by drawing into memory and reading
 * the pixels back. Pictures drawn through the host are recorded as rectangles in a global list,
 * while text and fills are found as ink on a small bitmap. Because the two are observed
 * separately, the text tests choose a picture that does not exist and the picture tests set no
 * text.
 */
#include "res/PictureIds.h"
#include "sdk/HostUi.h"
#include "tests/support/HostTest.h"
#include "ui/PNGStatic.h"
#include "win/Handle.h"

#include <array>
#include <cstdint>
#include <vector>

namespace
{
constexpr int Width = 120;
constexpr int Height = 80;
constexpr WORD NoSuchPicture = 9999;

// Global because the draw function served to the host's table captures nothing. It is cleared by
// the fixture and again before each case.
std::vector<RECT> drawn;

// A white 32-bit memory device context, whose pixels the test reads.
class Canvas
{
public:
    explicit Canvas(COLORREF background = RGB(255, 255, 255))
    {
        BITMAPINFO format{};
        // The negative height makes the bitmap top-down, so row 0 is the top one. At 32 bits a row
        // takes exactly Width * 4 bytes, without padding.
        format.bmiHeader = {sizeof(format.bmiHeader), Width, -Height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_bitmap.Reset(
            CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0));
        // A new memory context holds a bitmap of one pixel; drawing reaches m_bits once this one
        // is selected.
        SelectObject(m_dc.Get(), m_bitmap.Get());
        const RECT all{0, 0, Width, Height};
        const UniqueHandle<HBRUSH, DeleteObject> brush(CreateSolidBrush(background));
        FillRect(m_dc.Get(), &all, brush.Get());
    }

    HDC Dc() const { return m_dc.Get(); }
    // The four bytes are blue, green, red and alpha. Pixel (2, 1) starts at (1 * 120 + 2) * 4 =
    // 488. The caller keeps x and y within the canvas, as nothing checks them.
    const std::uint8_t* Pixel(int x, int y) const { return m_bits + (y * Width + x) * 4; }

    // The rows, and the columns, on which anything but white was drawn.
    std::vector<int> InkedRows() const
    {
        std::vector<int> rows;
        for (int y = 0; y < Height; ++y)
        {
            for (int x = 0; x < Width; ++x)
            {
                // Looks at the blue byte alone, and faint edges of smoothed text at 128 or above
                // do not count as ink.
                if (Pixel(x, y)[0] < 128)
                {
                    rows.push_back(y);
                    // One hit is enough, so each row is listed once and in rising order; front and
                    // back are the first and last inked rows.
                    break;
                }
            }
        }
        return rows;
    }
    int FirstInkedColumn() const
    {
        for (int x = 0; x < Width; ++x)
            for (int y = 0; y < Height; ++y)
                if (Pixel(x, y)[0] < 128)
                    return x;
        // Equal to Width when there is no ink, a value that would pass a check for a minimum
        // column. Test for ink first.
        return Width;
    }

private:
    UniqueHandle<HDC, DeleteDC> m_dc{CreateCompatibleDC(nullptr)};
    UniqueBitmap m_bitmap;
    std::uint8_t* m_bits = nullptr;
};

class PNGStatic : public HostTest
{
protected:
    PNGStatic()
    {
        drawn.clear();
        editor.tables.Serve(HostDrawBitmap, [](RenderDevice, HostBitmap, int x, int y, int width, int height, int) {
            // Turns position and size into edges, so that a recorded call can be compared by
            // EqualRect.
            drawn.push_back({x, y, x + width, y + height});
        });
    }

    // The item borrows the canvas's device context, so the canvas must live until the drawing is
    // done.
    static DRAWITEMSTRUCT Item(const Canvas& canvas)
    {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_STATIC;
        item.hDC = canvas.Dc();
        item.rcItem = {0, 0, Width, Height};
        return item;
    }
};

TEST_F(PNGStatic, DrawsThePictureStretchedOrAtItsOwnSizeInTheModesThatHaveOne)
{
    // Stretched, the picture fills the item's 120 by 80 pixels; otherwise it keeps its own 16 or
    // 24. TextOnly, mode 7 and a missing resource draw no picture, which is an empty list here.
    const struct
    {
        int mode;
        bool stretch;
        int resource;
        std::vector<RECT> pictures;
    } cases[] = {
        {CPNGStatic::PictureOnly, true, IDB_TRACKED_INDICATOR, {{0, 0, Width, Height}}},
        {CPNGStatic::PictureOnly, false, IDB_TRACKED_INDICATOR, {{0, 0, 16, 16}}},
        {CPNGStatic::PictureAndLine, false, IDB_TRACKED_INDICATOR_LARGE, {{0, 0, 24, 24}}},
        {CPNGStatic::PictureAndTwoLines, true, IDB_TRACKED_INDICATOR, {{0, 0, Width, Height}}},
        {CPNGStatic::TextOnly, true, IDB_TRACKED_INDICATOR, {}},
        {7, true, IDB_TRACKED_INDICATOR, {}},
        {CPNGStatic::PictureOnly, true, NoSuchPicture, {}},
    };
    for (const auto& [mode, stretch, resource, pictures] : cases)
    {
        drawn.clear();
        const Canvas canvas;
        CPNGStatic control;
        control.m_nMode = mode;
        control.m_bStretch = stretch;
        control.m_nResID = resource;
        control.DrawItem(Item(canvas));
        // Fatal, because the loop below uses the same index for both lists.
        ASSERT_EQ(drawn.size(), pictures.size()) << mode;
        for (size_t i = 0; i < drawn.size(); ++i)
            EXPECT_TRUE(EqualRect(&drawn[i], &pictures[i])) << mode;
    }
}

TEST_F(PNGStatic, TwoLinesTakeTheSecondAndThirdQuarterAndOneLineIsCentred)
{
    const int quarter = Height / 4;
    // Each call draws on a fresh canvas, and the missing picture leaves text as the source of ink.
    const auto rowsOf = [](int mode, const wchar_t* text, int textLeft, int* firstColumn = nullptr) {
        const Canvas canvas;
        CPNGStatic control;
        control.m_nMode = mode;
        control.m_nResID = NoSuchPicture;
        control.m_strText = text;
        control.m_nTextLeft = textLeft;
        control.DrawItem(Item(canvas));
        if (firstColumn)
            *firstColumn = canvas.FirstInkedColumn();
        return canvas.InkedRows();
    };

    const std::vector<int> two = rowsOf(CPNGStatic::PictureAndTwoLines, L"Upper\r\nLower", 0);
    ASSERT_FALSE(two.empty());
    // With a height of 80 the two lines share rows 20 to 59. The checks that follow want ink on
    // both sides of row 40, so that one line cannot pass for two.
    EXPECT_GE(two.front(), quarter);
    EXPECT_LT(two.back(), 3 * quarter);
    EXPECT_THAT(two, Contains(testing::Lt(2 * quarter)));
    EXPECT_THAT(two, Contains(testing::Ge(2 * quarter)));

    for (const int mode : {int{CPNGStatic::PictureAndTwoLines}, int{CPNGStatic::PictureAndLine}})
    {
        const std::vector<int> one = rowsOf(mode, L"Only", 0);
        ASSERT_FALSE(one.empty());
        // A single line has to cross the middle row, 40, and start below row 20. This holds in the
        // two-line mode as well when the text has no line break.
        EXPECT_LT(one.front(), Height / 2) << mode;
        EXPECT_GT(one.back(), Height / 2) << mode;
        EXPECT_GT(one.front(), quarter) << mode;
    }

    int firstColumn = 0;
    // Ink is required first, since a blank canvas would report column 120 and satisfy the next
    // check.
    EXPECT_FALSE(rowsOf(CPNGStatic::TextOnly, L"Moved", 40, &firstColumn).empty());
    EXPECT_GE(firstColumn, 40);
}

TEST_F(PNGStatic, FillsTheBackgroundWithinTwoPixelsOfEachSide)
{
    const Canvas canvas;
    CPNGStatic control;
    control.m_nMode = 7;
    control.m_bFillBack = true;
    control.DrawItem(Item(canvas));
    const COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION);
    const auto colourAt = [&](int x) {
        const std::uint8_t* pixel = canvas.Pixel(x, Height / 2);
        // The bitmap stores blue first, while RGB takes red first.
        return RGB(pixel[2], pixel[1], pixel[0]);
    };
    // The fill covers columns 2 to 117, so 1 and 118 are the nearest ones that stay white.
    EXPECT_EQ(colourAt(1), RGB(255, 255, 255));
    EXPECT_EQ(colourAt(2), caption);
    EXPECT_EQ(colourAt(Width - 3), caption);
    EXPECT_EQ(colourAt(Width - 2), RGB(255, 255, 255));
}

TEST(PremultipliedAlpha, ScalesEachColourByItsAlphaRoundingDown)
{
    // Four whole pixels and two bytes over. Each colour becomes colour * alpha / 255, cut to a
    // whole number: 254 at alpha 254 gives 253, 1 at 254 gives 0, and 200 at alpha 0 gives 0.
    // Alpha itself is kept.
    std::array<std::uint8_t, 18> pixels{255, 255, 255, 128, 200, 100, 50, 0, 10, 20, 30, 255, 1, 254, 255, 254, 9, 9};
    PremultiplyAlpha(pixels);
    EXPECT_THAT(pixels, ElementsAre(128, 128, 128, 128, 0, 0, 0, 0, 10, 20, 30, 255, 0, 253, 254, 254, 9, 9))
        << "a part of a pixel stays as it is";
}

TEST_F(PNGStatic, ABlendedPictureNeverShowsMoreColourThanItCovers)
{
    const Canvas onWhite;
    const Canvas onBlack(RGB(0, 0, 0));
    ASSERT_TRUE(DrawBlendedPicture(onBlack.Dc(), IDB_TRACKED_INDICATOR_LARGE, 0, 0));
    EXPECT_FALSE(DrawBlendedPicture(onWhite.Dc(), NoSuchPicture, 0, 0));

    int covered = 0;
    for (int y = 0; y < 24; ++y)
    {
        for (int x = 0; x < 24; ++x)
        {
            // The blend leaves the picture's alpha in the canvas, whose own alpha was 0. Over black a pixel then shows
            // its colour times that coverage; blended without premultiplying, it would show its full colour.
            const std::uint8_t* pixel = onBlack.Pixel(x, y);
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_LE(pixel[channel], pixel[3]) << x << "," << y;
            covered += pixel[3] > 0;
        }
    }
    // Without a covered pixel the comparisons above would hold for a canvas on which nothing was
    // drawn.
    EXPECT_GT(covered, 0);
    EXPECT_EQ(onBlack.Pixel(30, 30)[3], 0) << "nothing beyond the picture";
}
} // namespace
