#include "ui/PNGStatic.h"

#include "base/HostResources.h"
#include "sdk/HostUi.h"
#include "win/Com.h"
#include "win/Handle.h"
#include "win/Module.h"
#include "win/ModuleState.h"

#include <wincodec.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace
{
// The plug-in's own pictures are small; a larger one is no picture of ours.
constexpr UINT MaxPictureSide = 1024;

// Transparent text while it draws, and the previous mode again after.
class TransparentText
{
public:
    explicit TransparentText(HDC dc) : m_dc(dc), m_previous(SetBkMode(dc, TRANSPARENT)) {}
    TransparentText(const TransparentText&) = delete;
    TransparentText& operator=(const TransparentText&) = delete;
    ~TransparentText() { SetBkMode(m_dc, m_previous); }

private:
    HDC m_dc;
    int m_previous;
};

using UniqueRenderDevice = UniqueHandle<RenderDevice, HostRenderDeviceRelease>;

struct Picture
{
    UINT width = 0;
    UINT height = 0;
    std::vector<std::uint8_t> bgra; // premultiplied, top row first
};

// Decodes a PNG resource of this module with the system's imaging component into straight BGRA, and premultiplies it.
std::optional<Picture> DecodePngResource(WORD resourceId)
{
    const std::span<BYTE> png = FindResourceBytes(ThisModule(), resourceId, L"PNG");
    if (png.empty())
        return std::nullopt;

    const ComScope com;
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    Picture picture;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory))) ||
        FAILED(factory->CreateStream(&stream)) ||
        FAILED(stream->InitializeFromMemory(png.data(), static_cast<DWORD>(png.size()))) ||
        FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) ||
        FAILED(decoder->GetFrame(0, &frame)) || FAILED(factory->CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&picture.width, &picture.height)) || picture.width == 0 || picture.height == 0 ||
        picture.width > MaxPictureSide || picture.height > MaxPictureSide)
        return std::nullopt;

    const UINT stride = picture.width * 4;
    picture.bgra.resize(static_cast<size_t>(stride) * picture.height);
    if (FAILED(converter->CopyPixels(nullptr, stride, static_cast<UINT>(picture.bgra.size()), picture.bgra.data())))
        return std::nullopt;
    PremultiplyAlpha(picture.bgra);
    return picture;
}
} // namespace

void CPNGStatic::DrawItem(const DRAWITEMSTRUCT& item) const
{
    if (m_bFillBack)
    {
        RECT back = item.rcItem;
        InflateRect(&back, -2, 0);
        FillRect(item.hDC, &back, GetSysColorBrush(COLOR_ACTIVECAPTION));
    }

    switch (m_nMode)
    {
    case TextOnly:
        DrawLabel(m_strText, item);
        break;
    case PictureOnly:
        DrawImage(m_nResID, item);
        break;
    case PictureAndLine:
        DrawImage(m_nResID, item);
        DrawLabel(m_strText, item);
        break;
    case PictureAndTwoLines: {
        DrawImage(m_nResID, item);
        const HGDIOBJ previousFont = m_pFont ? SelectObject(item.hDC, m_pFont) : nullptr;
        const size_t split = m_strText.find(L"\r\n");
        if (split == std::wstring::npos)
        {
            DrawLabel(m_strText, item);
        }
        else
        {
            RECT band = item.rcItem;
            band.left += m_nTextLeft;
            const LONG quarter = item.rcItem.bottom / 4;
            const LONG top = item.rcItem.top;
            const TransparentText transparent(item.hDC);
            DrawLine(std::wstring_view(m_strText).substr(0, split),
                     {band.left, top + quarter, band.right, top + 2 * quarter}, item.hDC);
            DrawLine(std::wstring_view(m_strText).substr(split + 2),
                     {band.left, top + 2 * quarter, band.right, top + 3 * quarter}, item.hDC);
        }
        if (previousFont)
            SelectObject(item.hDC, previousFont);
        break;
    }
    default:
        break;
    }
}

void CPNGStatic::DrawImage(int resourceId, const DRAWITEMSTRUCT& item) const
{
    const ModuleState moduleState;
    const UniqueHostBitmap bitmap = LoadHostBitmap(LOWORD(resourceId));
    if (!bitmap || !item.hDC)
        return;
    const int width = m_bStretch ? item.rcItem.right - item.rcItem.left : HostBitmapGetWidth(bitmap.Get());
    const int height = m_bStretch ? item.rcItem.bottom - item.rcItem.top : HostBitmapGetHeight(bitmap.Get());
    const UniqueRenderDevice device(HostRenderDeviceNew(item.hDC));
    HostDrawBitmap(device.Get(), bitmap.Get(), 0, 0, width, height, 0);
}

void CPNGStatic::DrawLabel(const std::wstring& text, const DRAWITEMSTRUCT& item) const
{
    RECT band = item.rcItem;
    band.left += m_nTextLeft;
    const TransparentText transparent(item.hDC);
    DrawLine(text, band, item.hDC);
}

void CPNGStatic::DrawLine(std::wstring_view text, RECT band, HDC dc) const
{
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &band, DT_SINGLELINE | DT_VCENTER);
}

void PremultiplyAlpha(std::span<std::uint8_t> bgra)
{
    for (size_t pixel = 0; pixel + 4 <= bgra.size(); pixel += 4)
    {
        const unsigned alpha = bgra[pixel + 3];
        for (size_t channel = 0; channel < 3; ++channel)
            bgra[pixel + channel] = static_cast<std::uint8_t>(bgra[pixel + channel] * alpha / 255);
    }
}

bool DrawBlendedPicture(HDC dc, WORD resourceId, int x, int y)
{
    const std::optional<Picture> picture = DecodePngResource(resourceId);
    if (!picture)
        return false;

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = static_cast<LONG>(picture->width);
    format.bmiHeader.biHeight = -static_cast<LONG>(picture->height); // top-down, as the decoder gives the rows
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const UniqueBitmap bitmap(CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits)
        return false;
    std::copy(picture->bgra.begin(), picture->bgra.end(), static_cast<std::uint8_t*>(bits));

    const UniqueHandle<HDC, DeleteDC> source(CreateCompatibleDC(dc));
    const HGDIOBJ previous = SelectObject(source.Get(), bitmap.Get());
    constexpr BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const int width = static_cast<int>(picture->width);
    const int height = static_cast<int>(picture->height);
    const BOOL drawn = GdiAlphaBlend(dc, x, y, width, height, source.Get(), 0, 0, width, height, blend);
    SelectObject(source.Get(), previous);
    return drawn != FALSE;
}

SIZE PictureSize(WORD resourceId)
{
    const std::optional<Picture> picture = DecodePngResource(resourceId);
    return picture ? SIZE{static_cast<LONG>(picture->width), static_cast<LONG>(picture->height)} : SIZE{};
}
