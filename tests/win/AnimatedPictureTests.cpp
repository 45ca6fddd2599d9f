#include "res/PictureIds.h"
#include "tests/support/HostTest.h"
#include "win/AnimatedPicture.h"

#include <cstdint>
#include <vector>

namespace
{
std::vector<std::uint8_t> ResourceBytes(int id)
{
    const HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(id), L"GIF");
    const HGLOBAL loaded = resource ? LoadResource(nullptr, resource) : nullptr;
    const auto* const bytes = static_cast<const std::uint8_t*>(loaded ? LockResource(loaded) : nullptr);
    return bytes ? std::vector<std::uint8_t>(bytes, bytes + SizeofResource(nullptr, resource))
                 : std::vector<std::uint8_t>{};
}

HWND MakeParent()
{
    return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
}
} // namespace

TEST(AnimatedPicture, TheDownloadingAnimationDecodesIntoFramesThatDiffer)
{
    const HWND parent = MakeParent();
    CAnimatedPicture picture;
    ASSERT_TRUE(picture.Create(parent, IDB_DOWNLOADING));
    ASSERT_TRUE(picture.LoadGifResource(IDB_DOWNLOADING));
    EXPECT_GT(picture.FrameCount(), 4u);
    EXPECT_EQ(picture.PictureSize().cx, 40);
    EXPECT_EQ(picture.PictureSize().cy, 40);

    // The first and the last frame are drawn; the arrow has moved between them, and the card's border is ink.
    MoveWindow(picture.Handle(), 0, 0, 40, 40, FALSE);
    ShowWindow(parent, SW_SHOWNOACTIVATE);
    ShowWindow(picture.Handle(), SW_SHOWNOACTIVATE);
    auto pixels = [&] {
        UpdateWindow(picture.Handle());
        const HDC dc = GetDC(picture.Handle());
        std::vector<COLORREF> column(40);
        for (int y = 0; y < 40; ++y)
            column[y] = GetPixel(dc, 20, y);
        ReleaseDC(picture.Handle(), dc);
        return column;
    };
    const std::vector<COLORREF> first = pixels();
    EXPECT_EQ(first[0], RGB(0x1f, 0x5f, 0xbf));
    InvalidateRect(picture.Handle(), nullptr, FALSE);
    for (size_t i = 1; i < picture.FrameCount(); ++i)
        SendMessageW(picture.Handle(), WM_TIMER, CAnimatedPicture::FrameTimer, 0);
    EXPECT_NE(pixels(), first);
    DestroyWindow(parent);
}

TEST(AnimatedPicture, APictureThatCannotBeReadLeavesTheControlEmpty)
{
    const HWND parent = MakeParent();
    std::vector<std::uint8_t> cut = ResourceBytes(IDB_DOWNLOADING);
    ASSERT_GT(cut.size(), 64u);
    cut.resize(64);
    const std::vector<std::vector<std::uint8_t>> unreadable{{}, {'G', 'I', 'F'}, cut};
    for (const auto& bytes : unreadable)
    {
        CAnimatedPicture picture;
        ASSERT_TRUE(picture.Create(parent, IDB_DOWNLOADING));
        EXPECT_FALSE(picture.Load(bytes)) << bytes.size();
        EXPECT_EQ(picture.FrameCount(), 0u);
        EXPECT_EQ(picture.PictureSize().cx, 0);
    }
    DestroyWindow(parent);
}
