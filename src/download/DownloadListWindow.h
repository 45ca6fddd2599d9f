// How the download engine reaches the "Download List" window: by posting, from any thread.
#pragma once

#include <windows.h>

// wParam 0: progress was made or a transfer ended; the rows are drawn again.
inline constexpr UINT WM_DOWNLOAD_REFRESH = WM_USER + 5001;

// wParam: the id of a finished task whose file the shell opens.
inline constexpr UINT WM_DOWNLOAD_OPEN_FILE = WM_USER + 5002;

// wParam: the id of a task that the user wants to try again (CDownloadPDF::GetId). A task that has left the list
// since then is passed over.
inline constexpr UINT WM_DOWNLOAD_RETRY = WM_USER + 5003;

// wParam: a link on the heap (std::wstring), which the window takes over and starts a download from.
inline constexpr UINT WM_DOWNLOAD_NEW_LINK = WM_USER + 5004;

// The window sets itself once it exists and clears itself before it goes.
void SetDownloadListWindow(HWND window);
HWND GetDownloadListWindow();

// Nothing is posted while there is no window.
void PostToDownloadList(UINT message, WPARAM wParam = 0);
