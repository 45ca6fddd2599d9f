#pragma once

#include "ui/TooltipWnd.h"

#include <string>

// Tells the user that the service no longer takes the sign-in. It stays for the next rejection.
class CLoginToolTipWnd : public CTooltipWnd
{
protected:
    std::wstring GetTipHtml() const override;
    bool GoesOnceHidden() const override { return false; }
};
