#include "ui/PNGStatic.h"

#include "base/HostResources.h"
#include "sdk/HostFurniture.h"
#include "sdk/HostUi.h"
#include "win/Handle.h"
#include "win/Module.h"
#include "win/ModuleState.h"

#include <string_view>

namespace
{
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
    const UniqueHostBitmap picture = LoadHostBitmap(resourceId);
    // A copy of our own, with straight alpha, which we may change.
    const UniqueBitmap copy(picture ? HostBitmapToIconBitmap(picture.Get(), dc) : nullptr);
    DIBSECTION section{};
    if (!copy || GetObjectW(copy.Get(), sizeof(section), &section) != sizeof(section) ||
        section.dsBm.bmBitsPixel != 32 || !section.dsBm.bmBits)
        return false;

    const size_t bytes = static_cast<size_t>(section.dsBm.bmWidthBytes) * static_cast<size_t>(section.dsBm.bmHeight);
    PremultiplyAlpha({static_cast<std::uint8_t*>(section.dsBm.bmBits), bytes});

    const UniqueHandle<HDC, DeleteDC> source(CreateCompatibleDC(dc));
    const HGDIOBJ previous = SelectObject(source.Get(), copy.Get());
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const BOOL drawn = GdiAlphaBlend(dc, x, y, section.dsBm.bmWidth, section.dsBm.bmHeight, source.Get(), 0, 0,
                                     section.dsBm.bmWidth, section.dsBm.bmHeight, blend);
    SelectObject(source.Get(), previous);
    return drawn != FALSE;
}
