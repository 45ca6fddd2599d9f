#pragma once

#include "win/Handle.h"
#include "win/HtmlText.h"

#include <string>
#include <vector>

// Lays a small HTML text out in lines no wider than a maximum, where its words allow, draws it and finds its links.
class HtmlDrawer
{
public:
    // One word, with the space before it when it does not start its line, in the text's own coordinates.
    struct Piece
    {
        RECT area;
        int baseline;
        std::wstring text;
        bool bold;
        int link;
    };

    void SetStyleSheet(std::wstring_view css);
    const HtmlStyleSheet& StyleSheet() const { return m_sheet; }

    // For the resolution of the device. A word longer than the maximum stands on a line of its own.
    void Layout(HDC dc, std::wstring_view html, int maxWidth);

    // The laid-out text with the body's margin around it.
    SIZE Size() const { return m_size; }
    const std::vector<Piece>& Pieces() const { return m_pieces; }

    // The link under the point, or -1. With its msg, a click on it is a notice.
    int LinkAt(POINT point) const;
    std::optional<int> MsgOf(int link) const;

    // Draws at the origin, the hovered link (or -1) in its hover style.
    void Draw(HDC dc, POINT origin, int hoveredLink) const;

private:
    HFONT FontFor(bool bold, bool underline) const;
    const HtmlTextStyle& StyleOf(int link, int hoveredLink) const;

    HtmlStyleSheet m_sheet;
    HtmlText m_text;
    std::vector<Piece> m_pieces;
    SIZE m_size{};
    UniqueFont m_fonts[4]; // by bold, then underline
};
