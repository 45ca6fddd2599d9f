// How the download engine reaches the "Download List" window: by posting, from any thread.
#pragma once

#include <windows.h>

// wParam 0: progress was made or a transfer ended; the rows are drawn again.
inline constexpr UINT WM_DOWNLOAD_REFRESH = WM_USER + 5001;

// wParam: the id of a task that the user wants to try again (CDownloadPDF::GetId). A task that has left the list
// since then is passed over.
inline constexpr UINT WM_DOWNLOAD_RETRY = WM_USER + 5003;

// The window sets itself once it exists and clears itself before it goes.
void SetDownloadListWindow(HWND window);
HWND GetDownloadListWindow();

// Nothing is posted while there is no window.
void PostToDownloadList(UINT message, WPARAM wParam = 0);
