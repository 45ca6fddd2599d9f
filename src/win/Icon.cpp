#include "win/Icon.h"

#include <vector>

UniqueIcon CreateIconFromBitmap(UniqueBitmap bitmap)
{
    BITMAP facts{};
    if (!bitmap || !GetObjectW(bitmap.Get(), sizeof(facts), &facts))
        return {};

    // A mask of zeros hides nothing, which leaves the transparency to the bitmap's alpha channel.
    const std::vector<WORD> zeros(static_cast<size_t>((facts.bmWidth + 15) / 16 * facts.bmHeight));
    const UniqueBitmap mask(CreateBitmap(facts.bmWidth, facts.bmHeight, 1, 1, zeros.data()));
    ICONINFO icon{.fIcon = TRUE, .xHotspot = 0, .yHotspot = 0, .hbmMask = mask.Get(), .hbmColor = bitmap.Get()};
    return UniqueIcon(CreateIconIndirect(&icon));
}
