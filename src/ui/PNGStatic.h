#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>

// An owner-drawn static that draws a PNG resource of this module through the host, with one or two lines of text.
// The dialog that holds the item gives it the SS_OWNERDRAW style and hands its WM_DRAWITEM to DrawItem.
class CPNGStatic
{
public:
    enum Mode
    {
        TextOnly = 0,
        PictureOnly = 1,
        PictureAndLine = 2,
        PictureAndTwoLines = 3, // the lines are separated by "\r\n"
    };

    void DrawItem(const DRAWITEMSTRUCT& item) const;

    bool m_bStretch = false; // the picture fills the item; else it has its own size
    int m_nResID = 0;
    int m_nMode = TextOnly; // other values draw nothing
    bool m_bFillBack = false;
    int m_nTextLeft = 0; // added to the item's left edge for the text
    std::wstring m_strText;
    HFONT m_pFont = nullptr; // for two lines; not owned

private:
    void DrawImage(int resourceId, const DRAWITEMSTRUCT& item) const;
    void DrawLabel(const std::wstring& text, const DRAWITEMSTRUCT& item) const;
    void DrawLine(std::wstring_view text, RECT band, HDC dc) const;
};

// Multiplies the colour of each pixel of 32-bit BGRA data by its alpha, as blending with AC_SRC_ALPHA expects; a
// picture that is blended without this gets a dark fringe where it is transparent.
void PremultiplyAlpha(std::span<std::uint8_t> bgra);

// Decodes the PNG resource of this module and draws it at its own size, blended by its alpha. False when there is no
// such picture or it cannot be read.
bool DrawBlendedPicture(HDC dc, WORD resourceId, int x, int y);

// The size of a PNG resource of this module; zero when there is no such picture or it cannot be read.
SIZE PictureSize(WORD resourceId);
