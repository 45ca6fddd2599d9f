#include "download/DownloadListButton.h"

#include "base/HostResources.h"
#include "download/DownloadListMgr.h"
#include "download/DownloadListWindow.h"
#include "res/PictureIds.h"
#include "res/StringIds.h"
#include "sdk/HostApp.h"
#include "sdk/HostLanguage.h"
#include "ui/PNGStatic.h"
#include "win/ModuleState.h"
#include "win/PaintDC.h"

#include <windowsx.h>

namespace
{
constexpr wchar_t ClassName[] = L"VeltraDownloadListButton";
constexpr DWORD ButtonStyle = WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_CENTERIMAGE | SS_BITMAP;
constexpr int PictureWidth = 16;
constexpr int PaintedHeight = 16;
constexpr COLORREF TextColour = RGB(150, 150, 150);

SIZE MeasureText(HDC dc)
{
    const std::wstring text = LoadHostCString(IDS_DOWNLOAD_LIST);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// One unit smaller than the host's font, as the status bar's other items are. A width of 0 stands for the face's own
// proportions and stays so: a width of 1 would squeeze every letter into a line.
UniqueFont MakeButtonFont()
{
    LOGFONTW font{};
    HostLangScaleForDpi(&font);
    font.lfHeight += font.lfHeight > 0 ? -1 : 1;
    if (font.lfWidth != 0)
        font.lfWidth += font.lfWidth > 0 ? -1 : 1;
    return UniqueFont(CreateFontIndirectW(&font));
}
} // namespace

CDownloadListBtn::~CDownloadListBtn()
{
    Destroy();
}

bool CDownloadListBtn::Create(HWND statusBar, RECT bounds)
{
    if (!Window::Create({.className = ClassName, .style = ButtonStyle, .bounds = bounds, .parent = statusBar}))
        return false;
    SetWindowLongPtrW(Handle(), GWLP_ID, ControlId);
    return true;
}

int CDownloadListBtn::TextWidth(HWND window)
{
    const HDC dc = GetDC(window);
    if (!dc)
        return 0;
    // Measured in the font that the button draws with.
    const UniqueFont font = MakeButtonFont();
    const HGDIOBJ old = font ? SelectObject(dc, font.Get()) : nullptr;
    const int width = MeasureText(dc).cx;
    if (old)
        SelectObject(dc, old);
    ReleaseDC(window, dc);
    return width;
}

LRESULT CDownloadListBtn::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_SETCURSOR:
    case WM_MOUSEMOVE:
    case WM_MOUSEHOVER:
        if (!m_hHandCursor)
            m_hHandCursor = LoadCursorW(nullptr, IDC_HAND);
        SetCursor(m_hHandCursor);
        return message == WM_SETCURSOR ? TRUE : 0;
    case WM_LBUTTONUP:
        OnLButtonUp({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    default:
        return DefWindowProcW(Handle(), message, wParam, lParam);
    }
}

void CDownloadListBtn::OnPaint()
{
    const PaintDC paint(Handle());
    if (!paint)
        return;
    const HDC dc = paint.Get();
    if (!m_font)
        m_font = MakeButtonFont();
    const HGDIOBJ oldFont = SelectObject(dc, m_font ? m_font.Get() : GetCurrentObject(dc, OBJ_FONT));
    SetBkMode(dc, TRANSPARENT);
    const int cx = MeasureText(dc).cx;

    RECT client{};
    GetClientRect(Handle(), &client);
    const UniqueHandle<HBRUSH, DeleteObject> theme(CreateSolidBrush(HostAppGetThemeColor()));
    FillRect(dc, &client, theme.Get());
    {
        const ModuleState moduleState;
        DrawBlendedPicture(dc, IDB_DOWNLOAD_LIST_BUTTON, 0, 0);
    }
    const COLORREF oldColour = SetTextColor(dc, TextColour);
    const std::wstring text = LoadHostCString(IDS_DOWNLOAD_LIST);
    RECT band{PictureWidth, 0, cx + PictureWidth + 1, PaintedHeight};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &band, DT_LEFT | DT_TOP | DT_SINGLELINE);
    SetTextColor(dc, oldColour);
    SelectObject(dc, oldFont);
}

void CDownloadListBtn::OnLButtonUp(POINT point)
{
    RECT client{};
    GetClientRect(Handle(), &client);
    if (!PtInRect(&client, point))
        return;
    const ModuleState moduleState;
    m_manager.ShowList(HostAppGetMainWindow());
    if (const HWND list = GetDownloadListWindow())
        ShowWindow(list, SW_SHOWNORMAL);
}
