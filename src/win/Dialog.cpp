#include "win/Dialog.h"

#include "win/Guard.h"
#include "win/ModalWindows.h"
#include "win/Module.h"
#include "win/ModuleState.h"
#include "win/ScopeGuard.h"

namespace
{
// The messages whose answer a dialog procedure returns itself instead of through DWLP_MSGRESULT.
bool AnswersDirectly(UINT message)
{
    switch (message)
    {
    case WM_INITDIALOG:
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM:
    case WM_COMPAREITEM:
    case WM_QUERYDRAGICON:
        return true;
    default:
        return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    }
}

// The owner that a modal dialog disables: the top-level window of the parent.
HWND OwnerOf(HWND parent)
{
    return parent ? GetAncestor(parent, GA_ROOT) : nullptr;
}
} // namespace

Dialog::Dialog(int templateId, HWND parent) : m_templateId(templateId), m_parent(parent) {}

Dialog::~Dialog()
{
    // Here, and not in the base, so that the window's last messages still reach this class.
    Destroy();
}

INT_PTR Dialog::DoModal()
{
    const ModuleState moduleState;
    if (Handle())
        return -1;
    m_result = -1;
    m_ended = false;

    const DLGTEMPLATE* const dialogTemplate = FindTemplate();
    if (!dialogTemplate)
        return -1;

    // The owner is disabled first, as the system's modal loop does, so that the dialog is the window that gets active.
    const HWND owner = OwnerOf(m_parent);
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled)
        EnableWindow(owner, FALSE);

    const ModalWindows::Scope modal(IDCANCEL);
    if (CreateDialogIndirectParamW(ThisModule(), dialogTemplate, m_parent, DialogProc, reinterpret_cast<LPARAM>(this)))
    {
        if (!m_ended)
        {
            ShowWindow(Handle(), SW_SHOW);
            RunLoop();
        }
    }

    // The owner comes back before the dialog goes, or the system would activate some other program's window.
    if (ownerWasEnabled)
        EnableWindow(owner, TRUE);
    if (Handle())
    {
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Destroy();
    }
    return m_result;
}

bool Dialog::CreateChild(HWND parent)
{
    return parent && CreateModeless(parent);
}

bool Dialog::CreateModeless(HWND parent)
{
    const ModuleState moduleState;
    const DLGTEMPLATE* const dialogTemplate = FindTemplate();
    if (Handle() || !dialogTemplate)
        return false;
    m_parent = parent;
    m_result = -1;
    m_ended = false;
    CreateDialogIndirectParamW(ThisModule(), dialogTemplate, parent, DialogProc, reinterpret_cast<LPARAM>(this));
    if (m_ended)
        Destroy();
    return Handle() != nullptr;
}

const DLGTEMPLATE* Dialog::FindTemplate() const
{
    const std::span<BYTE> bytes = FindResourceBytes(ThisModule(), m_templateId, RT_DIALOG);
    return bytes.empty() ? nullptr : reinterpret_cast<const DLGTEMPLATE*>(bytes.data());
}

void Dialog::RunLoop()
{
    MSG message{};
    while (!m_ended)
    {
        if (!Handle())
        {
            m_result = IDCANCEL;
            return;
        }
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0)
        {
            // The loop that runs beneath ours must see the quit too.
            if (got == 0)
                PostQuitMessage(static_cast<int>(message.wParam));
            m_result = IDCANCEL;
            return;
        }
        if (Window::PreTranslate(message))
            continue;
        if (Handle() && IsDialogMessageW(Handle(), &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Dialog::EndDialog(INT_PTR result)
{
    m_result = result;
    m_ended = true;
    // Wakes the loop when the dialog is ended from outside a message of its own.
    if (Handle())
        PostMessageW(Handle(), WM_NULL, 0, 0);
}

bool Dialog::OnInitDialog()
{
    return true;
}

LRESULT Dialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
        if (!OnInitDialog())
            EndDialog(-1);
        return TRUE;
    case WM_COMMAND:
        if (lParam == 0 || HIWORD(wParam) == BN_CLICKED)
        {
            if (const int id = LOWORD(wParam); id == IDOK || id == IDCANCEL)
            {
                EndDialog(id);
                return 0;
            }
        }
        break;
    case WM_CLOSE:
        EndDialog(IDCANCEL);
        return 0;
    default:
        break;
    }
    m_unhandledDepth = m_depth;
    return 0;
}

INT_PTR CALLBACK Dialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Guard("dialog procedure", [&]() -> INT_PTR {
        if (message == WM_INITDIALOG)
        {
            auto* const created = reinterpret_cast<Dialog*>(lParam);
            if (!created->Attach(window))
                return FALSE;
        }

        auto* const object = static_cast<Dialog*>(FromHandle(window));
        if (!object)
            return FALSE;
        if (message == WM_NCDESTROY)
        {
            object->Detach();
            return FALSE;
        }

        const int depth = ++object->m_depth;
        const LRESULT result = [&] {
            const ScopeGuard leave([object] { --object->m_depth; });
            return object->OnMessage(message, wParam, lParam);
        }();
        if (object->m_unhandledDepth == depth)
        {
            object->m_unhandledDepth = 0;
            return FALSE;
        }
        if (AnswersDirectly(message))
            return static_cast<INT_PTR>(result);
        SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
        return TRUE;
    });
}
