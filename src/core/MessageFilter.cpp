#include "core/MessageFilter.h"

#include "win/ModuleState.h"
#include "win/Window.h"

BOOL PreTranslateHostMessage(void*, MSG* message)
{
    // Enter and Escape belong to the host's own dialogs, in which our windows may be pages.
    if (!message || (message->message == WM_KEYDOWN && (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE)))
        return FALSE;

    const ModuleState moduleState;
    return Window::PreTranslate(*message);
}
