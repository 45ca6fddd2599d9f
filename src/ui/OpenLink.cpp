#include "ui/OpenLink.h"

#include "base/Text.h"
#include "ui/SystemBrowser.h"

int OpenLinkCallback(void*, int, const wchar_t* url, int* handled)
{
    if (handled)
        *handled = 1;
    OpenInSystemBrowser(TextOrEmpty(url));
    return 1;
}
