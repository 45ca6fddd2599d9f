#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Drawing.h"
#include "sandbox/editor/Pictures.h"
#include "sandbox/editor/services/Services.h"
#include "sdk/HostApp.h"
#include "sdk/HostFurniture.h"

namespace sandbox
{
template <>
struct ObjectBehind<RenderDevice>
{
    using Type = HDC;
};

namespace
{
HWND WindowOf(HWND window, const char* operation)
{
    if (!IsWindow(window))
        Fault(std::string(operation) + " was given something that is no window");
    return window;
}

BITMAP FactsOf(HostBitmap bitmap)
{
    BITMAP facts{};
    GetObjectW(ObjectOf(bitmap).Get(), sizeof(facts), &facts);
    return facts;
}

BOOL CALLBACK SetEditorFont(HWND window, LPARAM)
{
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont()), TRUE);
    return TRUE;
}

// The dialog and each of its controls take the font that the editor's own windows use.
void ThemeDialog(HWND dialog)
{
    SetEditorFont(WindowOf(dialog, "HostUiThemeDialog"), 0);
    EnumChildWindows(dialog, SetEditorFont, 0);
}

RenderDevice NewRenderDevice(HDC dc)
{
    if (!dc)
        Fault("HostRenderDeviceNew was given no device context");
    return Give<RenderDevice>(dc);
}

// The editor's pictures come from GDI+ with their colours premultiplied by their alpha, as AlphaBlend takes them.
void DrawBitmap(RenderDevice device, HostBitmap bitmap, int x, int y, int width, int height, int)
{
    const HDC target = ObjectOf(device);
    const HBITMAP picture = ObjectOf(bitmap).Get();
    const BITMAP facts = FactsOf(bitmap);
    if (width <= 0 || height <= 0)
        return;
    const UniqueHandle<HDC, DeleteDC> source(CreateCompatibleDC(target));
    const HGDIOBJ old = SelectObject(source.Get(), picture);
    if (facts.bmBitsPixel == 32)
    {
        constexpr BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        GdiAlphaBlend(target, x, y, width, height, source.Get(), 0, 0, facts.bmWidth, facts.bmHeight, blend);
    }
    else
    {
        SetStretchBltMode(target, HALFTONE);
        StretchBlt(target, x, y, width, height, source.Get(), 0, 0, facts.bmWidth, facts.bmHeight, SRCCOPY);
    }
    SelectObject(source.Get(), old);
}

int ShowMessage(const wchar_t* text, UINT type, const wchar_t* caption, KR_CheckBoxRec* checkBox, HWND parent)
{
    TheEditor().events.Emit("message " + WideToUtf8String(text));
    return TheEditor().answerMessage({text, type, caption, checkBox, parent});
}
} // namespace

void ServeUi(HostTables& tables)
{
    tables.Serve(HostAppGetMainFrameWindow, "HostAppGetMainFrameWindow", [] { return TheEditor().frame.Handle(); });
    tables.Serve(HostUiMessageBox, "HostUiMessageBox", ShowMessage);
    tables.Serve(HostBitmapLoadResource, "HostBitmapLoadResource", [](HINSTANCE module, WORD id) {
        UniqueBitmap picture = LoadPicture(module, id);
        return picture ? Give<HostBitmap>(std::move(picture)) : nullptr;
    });
    tables.Serve(HostBitmapRelease, "HostBitmapRelease", Release);
    // A copy that the caller owns, as a device-independent bitmap that keeps the picture's alpha channel.
    tables.Serve(HostBitmapToIconBitmap, "HostBitmapToIconBitmap", [](HostBitmap bitmap, HDC) {
        return static_cast<HBITMAP>(CopyImage(ObjectOf(bitmap).Get(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    });
    tables.Serve(HostBitmapGetWidth, "HostBitmapGetWidth",
                 [](HostBitmap bitmap) -> int { return FactsOf(bitmap).bmWidth; });
    tables.Serve(HostBitmapGetHeight, "HostBitmapGetHeight",
                 [](HostBitmap bitmap) -> int { return FactsOf(bitmap).bmHeight; });
    tables.Serve(HostUiThemeDialog, "HostUiThemeDialog", ThemeDialog);
    tables.Serve(HostRenderDeviceNew, "HostRenderDeviceNew", NewRenderDevice);
    tables.Serve(HostRenderDeviceRelease, "HostRenderDeviceRelease", Release);
    tables.Serve(HostDrawBitmap, "HostDrawBitmap", DrawBitmap);
    tables.Serve(HostAppGetFrameWindow, "HostAppGetFrameWindow",
                 [](Frame frame) { return TheEditor().WindowOf(frame); });
    tables.Serve(HostAppGetThemeColor, "HostAppGetThemeColor", [] { return GetSysColor(COLOR_BTNFACE); });
    tables.Serve(HostStatusBarAddItem, "HostStatusBarAddItem",
                 [](Frame frame, const KR_StatusBarItemCallbacksRec* item, int) {
                     if (!item || item->size != sizeof(*item))
                         Fault("HostStatusBarAddItem was given no item");
                     TheEditor().StatusOf(frame).AddItem(*item);
                     return 1;
                 });
    tables.Serve(HostStatusBarGetWindow, "HostStatusBarGetWindow",
                 [](StatusBar bar) { return WindowOf(reinterpret_cast<HWND>(bar), "HostStatusBarGetWindow"); });
    tables.Serve(HostStatusBarRefresh, "HostStatusBarRefresh", [] { TheEditor().RefreshStatusBars(); });
}
} // namespace sandbox
