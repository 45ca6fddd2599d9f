#include "ui/UpdateNotificationMgr.h"

#include <windows.h>

#include <algorithm>
#include <utility>

namespace
{
constexpr wchar_t BarNamePrefix[] = L"VeltraUpdateNotificationBar_";
} // namespace

CUpdateNotificationMgr::~CUpdateNotificationMgr()
{
    CloseAllBars();
}

int CUpdateNotificationMgr::AddNotification(UpdateNotice notice)
{
    auto bar = std::make_unique<CUpdateNotificationBar>(m_hDoc, std::move(notice));
    const std::wstring name = NewBarName();
    m_vecBars.push_back(std::move(bar));
    m_vecBars.back()->Show(name, 1);
    return 1;
}

int CUpdateNotificationMgr::CloseAllBars()
{
    for (const auto& bar : std::exchange(m_vecBars, {}))
        bar->Show(bar->GetName(), 0);
    return 1;
}

// Named by the tick count, which two notices can share; the host would then replace the first bar with the second,
// and hide both under one name. The next free number keeps each bar apart.
std::wstring CUpdateNotificationMgr::NewBarName() const
{
    for (DWORD ticks = GetTickCount();; ++ticks)
    {
        std::wstring name = BarNamePrefix + std::to_wstring(static_cast<int>(ticks));
        if (std::ranges::none_of(m_vecBars, [&](const auto& bar) { return bar->GetName() == name; }))
            return name;
    }
}
