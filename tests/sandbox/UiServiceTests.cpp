// The stand-in editor's dialogs and drawing, as the plug-in's dialogs and pictures use them.
#include "res/PictureIds.h"
#include "sandbox/editor/Drawing.h"
#include "sdk/HostLanguage.h"
#include "sdk/HostUi.h"
#include "tests/support/HostTest.h"
#include "win/Module.h"
#include "win/Screen.h"

namespace
{
constexpr int TestDialog = 9001;

using EditorUi = HostTest;

// What the plug-in's dialogs do as they start: the host's texts and look first, then their own caption.
INT_PTR CALLBACK PluginDialog(HWND dialog, UINT message, WPARAM, LPARAM resources)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    HostLangLocalizeDialog(reinterpret_cast<LanguageResources>(resources), dialog, TestDialog);
    HostUiThemeDialog(dialog);
    SetWindowTextW(dialog, L"Register New Version");
    return TRUE;
}

TEST_F(EditorUi, ALocalizedDialogIsAnnouncedWithTheCaptionThatThePluginGaveIt)
{
    const LanguageResources resources = HostLangLoad(ThisModule());
    const HWND dialog = CreateDialogParamW(ThisModule(), MAKEINTRESOURCEW(TestDialog), editor.frame.Handle(),
                                           PluginDialog, reinterpret_cast<LPARAM>(resources));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(PumpUntil([&] { return !editor.events.Lines().empty(); }));
    EXPECT_THAT(editor.events.Lines(), ElementsAre("dialog Register New Version"));
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, IDOK), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(sandbox::UiFont()));
    wchar_t text[16]{};
    GetDlgItemTextW(dialog, IDCANCEL, text, 16);
    EXPECT_STREQ(text, L"Cancel");
    DestroyWindow(dialog);
    HostLangRelease(resources);
}

// A picture of the plug-in's is drawn stretched where it is asked to be, over what is there, by its alpha.
TEST_F(EditorUi, APictureIsDrawnWhereAndAsLargeAsAskedAndBlendedByItsAlpha)
{
    constexpr int Side = 48;
    constexpr COLORREF Grey = RGB(0x80, 0x80, 0x80);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = Side;
    format.bmiHeader.biHeight = -Side; // top-down
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const UniqueBitmap canvas(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    const UniqueHandle<HDC, DeleteDC> dc(CreateCompatibleDC(GetScreenDC().Get()));
    SelectObject(dc.Get(), canvas.Get());
    sandbox::Fill(dc.Get(), {0, 0, Side, Side}, Grey);

    const HostBitmap picture = HostBitmapLoadResource(ThisModule(), IDB_TRACKED_INDICATOR);
    ASSERT_TRUE(picture);
    EXPECT_EQ(HostBitmapGetWidth(picture), 16);
    EXPECT_EQ(HostBitmapGetHeight(picture), 16);
    const RenderDevice device = HostRenderDeviceNew(dc.Get());
    HostDrawBitmap(device, picture, 8, 8, 32, 32, 0);
    HostRenderDeviceRelease(device);
    HostBitmapRelease(picture);
    GdiFlush();

    const auto pixel = [&](int x, int y) {
        const auto value = static_cast<const std::uint32_t*>(bits)[y * Side + x] & 0xFFFFFF;
        return RGB(GetBValue(value), GetGValue(value), GetRValue(value)); // the bits are blue, green, red
    };
    EXPECT_EQ(pixel(8, 8), Grey);                       // the picture's corner is clear
    EXPECT_EQ(pixel(8 + 9, 8 + 7), RGB(255, 255, 255)); // the page, at twice its size
    EXPECT_EQ(pixel(4, 40), Grey);                      // outside the picture
    EXPECT_EQ(pixel(41, 41), Grey);
}
} // namespace
