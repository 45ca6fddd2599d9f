// The host's message boxes, dialogs and bitmaps.
#pragma once

#include "sdk/HostOp.h"

#include <windows.h>

DECLARE_HOST_HANDLE(Frame);
DECLARE_HOST_HANDLE(HostBitmap);
DECLARE_HOST_HANDLE(RenderDevice);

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

// Gives the dialog the host's colours and fonts.
inline constexpr HostOp<Table::Ui, Ours(1), void(HWND dialog)> HostUiThemeDialog;

inline constexpr HostOp<Table::Bitmap, Ours(3), int(HostBitmap)> HostBitmapGetWidth;
inline constexpr HostOp<Table::Bitmap, Ours(4), int(HostBitmap)> HostBitmapGetHeight;

// Draws on a device context of the caller's, blending by the picture's alpha.
inline constexpr HostOp<Table::RenderDevice, Ours(0), RenderDevice(HDC)> HostRenderDeviceNew;
inline constexpr HostOp<Table::RenderDevice, Ours(1), void(RenderDevice)> HostRenderDeviceRelease;
inline constexpr HostOp<Table::Drawing, Ours(0),
                        void(RenderDevice, HostBitmap, int x, int y, int width, int height, int reserved)>
    HostDrawBitmap;
