#include "sandbox/program/TooltipWatch.h"

#include "sandbox/common/Fault.h"
#include "sandbox/editor/Editor.h"

#include <string>

namespace sandbox
{
namespace
{
constexpr UINT LookEveryMs = 50;
constexpr wchar_t TipClass[] = L"CPPToolTip";

TooltipWatch* g_watch = nullptr;

BOOL CALLBACK NoteShownTip(HWND window, LPARAM shown)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[32]{};
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    if (process == GetCurrentProcessId() && std::wstring_view(className) == TipClass && IsWindowVisible(window))
    {
        RECT place;
        GetWindowRect(window, &place);
        (*reinterpret_cast<std::map<HWND, RECT>*>(shown))[window] = place;
    }
    return TRUE;
}

bool operator==(const RECT& one, const RECT& other)
{
    return EqualRect(&one, &other) != 0;
}
} // namespace

TooltipWatch::TooltipWatch()
{
    if (std::exchange(g_watch, this))
        Fault("the tips are watched already");
    m_timer = SetTimer(nullptr, 0, LookEveryMs, Look);
}

TooltipWatch::~TooltipWatch()
{
    KillTimer(nullptr, m_timer);
    g_watch = nullptr;
}

void CALLBACK TooltipWatch::Look(HWND, UINT, UINT_PTR, DWORD)
{
    if (!g_watch)
        return;
    std::map<HWND, RECT> shown;
    EnumWindows(NoteShownTip, reinterpret_cast<LPARAM>(&shown));
    for (const auto& [window, place] : g_watch->m_shown)
    {
        if (!shown.contains(window))
            TheEditor().events.Emit("tooltip hidden");
    }
    for (const auto& [window, place] : shown)
    {
        const auto before = g_watch->m_shown.find(window);
        if (before == g_watch->m_shown.end() || !(before->second == place))
        {
            TheEditor().events.Emit("tooltip shown " + std::to_string(place.left) + " " + std::to_string(place.top) +
                                    " " + std::to_string(place.right - place.left) + " " +
                                    std::to_string(place.bottom - place.top));
        }
    }
    g_watch->m_shown = std::move(shown);
}
} // namespace sandbox
