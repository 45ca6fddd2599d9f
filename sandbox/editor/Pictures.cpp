#include "sandbox/editor/Pictures.h"

#include "win/Com.h"
#include "win/Module.h"
#include "win/Screen.h"

#include <shlwapi.h>

#include <gdiplus.h>

namespace sandbox
{
namespace
{
constexpr CLSID PngEncoder{0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

void StartGdiPlus()
{
    [[maybe_unused]] static const ULONG_PTR token = [] {
        const Gdiplus::GdiplusStartupInput input;
        ULONG_PTR started = 0;
        Gdiplus::GdiplusStartup(&started, &input, nullptr);
        return started;
    }();
}

struct OwnedArea
{
    HWND owner;
    RECT area;
};

BOOL CALLBACK AddOwnedWindow(HWND window, LPARAM search)
{
    auto& owned = *reinterpret_cast<OwnedArea*>(search);
    RECT place;
    if (IsWindowVisible(window) && GetAncestor(window, GA_ROOTOWNER) == owned.owner && GetWindowRect(window, &place))
        UnionRect(&owned.area, &owned.area, &place);
    return TRUE;
}
} // namespace

UniqueBitmap LoadPicture(HINSTANCE module, WORD id)
{
    const std::span<const BYTE> png = FindResourceBytes(module, id, L"PNG");
    if (png.empty())
        return UniqueBitmap(LoadBitmapW(module, MAKEINTRESOURCEW(id)));

    StartGdiPlus();
    ComPtr<IStream> stream;
    stream.Attach(SHCreateMemStream(png.data(), static_cast<UINT>(png.size())));
    UniqueBitmap bitmap;
    Gdiplus::Bitmap(stream.Get()).GetHBITMAP(Gdiplus::Color(0), bitmap.Put());
    return bitmap;
}

bool SaveScreenshot(HWND window, const std::wstring& path)
{
    OwnedArea owned{window, {}};
    GetWindowRect(window, &owned.area);
    EnumThreadWindows(GetWindowThreadProcessId(window, nullptr), AddOwnedWindow, reinterpret_cast<LPARAM>(&owned));
    RECT area = owned.area;
    const RECT desktop{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    IntersectRect(&area, &area, &desktop);
    const SIZE size{area.right - area.left, area.bottom - area.top};

    const ScreenDC screen = GetScreenDC();
    const UniqueBitmap copy(CreateCompatibleBitmap(screen.Get(), size.cx, size.cy));
    {
        const UniqueHandle<HDC, DeleteDC> dc(CreateCompatibleDC(screen.Get()));
        SelectObject(dc.Get(), copy.Get());
        BitBlt(dc.Get(), 0, 0, size.cx, size.cy, screen.Get(), area.left, area.top, SRCCOPY);
    }

    StartGdiPlus();
    return Gdiplus::Bitmap(copy.Get(), nullptr).Save(path.c_str(), &PngEncoder, nullptr) == Gdiplus::Ok;
}
} // namespace sandbox
