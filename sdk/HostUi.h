// The host's message boxes, bitmaps and ribbon.
#pragma once

#include "sdk/HostOp.h"

#include <windows.h>

DECLARE_HOST_HANDLE(Frame);
DECLARE_HOST_HANDLE(RibbonBar);
DECLARE_HOST_HANDLE(RibbonElement);
DECLARE_HOST_HANDLE(HostBitmap);

struct KR_CheckBoxRec
{
    int visible = 1;
    const wchar_t* label{};
    int ticked{}; // the user's answer, on return
};
static_assert(sizeof(KR_CheckBoxRec) == 12);

// The type and the result are those of MessageBox; the check box may be null.
inline constexpr HostOp<Table::Ui, Ours(0),
                        int(const wchar_t* text, UINT type, const wchar_t* caption, KR_CheckBoxRec*, HWND parent)>
    HostUiMessageBox;

inline constexpr HostOp<Table::Bitmap, Ours(0), HostBitmap(HINSTANCE, WORD resourceId)> HostBitmapLoadResource;
inline constexpr HostOp<Table::Bitmap, Ours(1), void(HostBitmap)> HostBitmapRelease;

inline constexpr int NoRibbonImage = -1;

// With an empty category and panel the whole ribbon is searched.
inline constexpr HostOp<Table::RibbonBar, Ours(0),
                        RibbonElement(RibbonBar, const char* category, const char* panel, const char* name)>
    HostRibbonFindElement;
// Shows the element plain, or with images that were added to it.
inline constexpr HostOp<Table::RibbonElement, Ours(0), void(RibbonElement, int plain, int largeImage, int smallImage)>
    HostRibbonShowElement;
