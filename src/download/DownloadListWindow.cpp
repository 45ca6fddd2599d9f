#include "download/DownloadListWindow.h"

#include <atomic>

namespace
{
std::atomic<HWND> g_listWindow = nullptr;
} // namespace

void SetDownloadListWindow(HWND window)
{
    g_listWindow = window;
}

HWND GetDownloadListWindow()
{
    return g_listWindow;
}

void PostToDownloadList(UINT message, WPARAM wParam)
{
    if (const HWND window = g_listWindow)
        PostMessageW(window, message, wParam, 0);
}
