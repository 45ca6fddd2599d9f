#include "ui/LoginToolTipWnd.h"

#include "base/HostResources.h"
#include "res/StringIds.h"

// The text only: a link would need text of its own to be seen or clicked, and the tip hides by itself.
std::wstring CLoginToolTipWnd::GetTipHtml() const
{
    return LoadHostCString(IDS_LOGIN_TOOLTIP);
}
