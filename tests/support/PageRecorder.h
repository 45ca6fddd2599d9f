// Runs the plug-in's page dialogs as a user would answer them, and notes what each showed.
#pragma once

#include "core/ServicePages.h"
#include "ui/DocSearchBrowserDlg.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct ShownPage
{
    std::string url;
    int width;
    int height;
    std::wstring title;
};

class PageRecorder
{
public:
    // The page's answer by its address; an empty one closes the page without an answer.
    std::function<std::wstring(const std::string& url)> answer = [](const std::string&) { return std::wstring(); };
    // The about page answers through a command of its own.
    bool aboutAnswers = false;

    std::vector<ShownPage> pages;

    PageDialogRunner Runner()
    {
        return [this](CDocSearchBrowserDlg& dialog) {
            pages.push_back({dialog.m_strPageUrl, dialog.m_nWidth, dialog.m_nHeight, dialog.m_strTitle});
            const std::wstring text = answer(dialog.m_strPageUrl);
            if (text.empty())
                return;
            if (aboutAnswers)
                dialog.OnAboutPageResult(text);
            else
                dialog.OnPageResult(text);
        };
    }

    std::vector<std::string> Urls() const
    {
        std::vector<std::string> urls;
        for (const ShownPage& page : pages)
            urls.push_back(page.url);
        return urls;
    }
};

// While it lives, closes each dialog that this thread shows as its user would, once its modal loop runs, and notes
// their captions.
class PageDialogCloser
{
public:
    PageDialogCloser() : m_timer(SetTimer(nullptr, 0, PollMs, CloseWhenShown)) { s_captions.clear(); }
    PageDialogCloser(const PageDialogCloser&) = delete;
    PageDialogCloser& operator=(const PageDialogCloser&) = delete;
    ~PageDialogCloser() { KillTimer(nullptr, m_timer); }

    static const std::vector<std::wstring>& Captions() { return s_captions; }

private:
    static constexpr UINT PollMs = 10;

    static BOOL CALLBACK CloseIfDialog(HWND window, LPARAM)
    {
        wchar_t className[16] = {};
        GetClassNameW(window, className, 16);
        if (std::wstring_view(className) != L"#32770" || !IsWindowVisible(window) || window == s_closing)
            return TRUE;
        wchar_t caption[256] = {};
        GetWindowTextW(window, caption, 256);
        s_captions.emplace_back(caption);
        s_closing = window;
        PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        return FALSE;
    }

    static void CALLBACK CloseWhenShown(HWND, UINT, UINT_PTR, DWORD)
    {
        EnumThreadWindows(GetCurrentThreadId(), CloseIfDialog, 0);
    }

    static inline std::vector<std::wstring> s_captions;
    static inline HWND s_closing = nullptr; // asked to close already
    UINT_PTR m_timer;
};
