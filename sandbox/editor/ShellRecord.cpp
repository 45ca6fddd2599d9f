#include "sandbox/editor/ShellRecord.h"

#include "base/Text.h"
#include "sandbox/editor/Editor.h"

namespace sandbox
{
namespace
{
constexpr wchar_t ClassName[] = L"LumoraShellRecord";
constexpr ULONG_PTR TargetData = 1;

// Documents stand for what a program would be started for; programs, scripts and folders are recorded too, so that a
// test sees them all. Wine itself starts a file that is a real program, and any .bat, .cmd or .com file, whatever the
// class of its type.
constexpr const wchar_t* Schemes[] = {L"http", L"https", L"mailto"};
constexpr const wchar_t* FileTypes[] = {L".html", L".txt", L".pdf", L".exe", L".scr", L".msi",
                                        L".js",   L".vbs", L".wsf", L".hta", L".ps1"};
constexpr const wchar_t* Classes[] = {L"Lumora.ShellRecord", L"Folder"};

void PointAt(const std::wstring& key, const std::wstring& command)
{
    const std::wstring open = key + L"\\shell\\open";
    const auto size = static_cast<DWORD>(command.size() + 1) * DWORD{sizeof(wchar_t)};
    RegSetKeyValueW(HKEY_CLASSES_ROOT, (open + L"\\command").c_str(), nullptr, REG_SZ, command.c_str(), size);
    // Otherwise the shell would talk to a browser that is already running.
    RegDeleteTreeW(HKEY_CLASSES_ROOT, (open + L"\\ddeexec").c_str());
}
} // namespace

ShellRecord::ShellRecord()
{
    Create({.className = ClassName, .parent = HWND_MESSAGE});
}

void ShellRecord::Install(const std::wstring& program)
{
    const std::wstring command = L"\"" + program + L"\" --shell \"%1\"";
    for (const wchar_t* scheme : Schemes)
    {
        RegSetKeyValueW(HKEY_CLASSES_ROOT, scheme, L"URL Protocol", REG_SZ, L"", sizeof(L""));
        PointAt(scheme, command);
    }
    const std::wstring_view fileClass = Classes[0];
    const auto classSize = static_cast<DWORD>(fileClass.size() + 1) * DWORD{sizeof(wchar_t)};
    for (const wchar_t* type : FileTypes)
        RegSetKeyValueW(HKEY_CLASSES_ROOT, type, nullptr, REG_SZ, fileClass.data(), classSize);
    for (const wchar_t* name : Classes)
        PointAt(name, command);
    // Otherwise Wine starts the types of this list of the profile's, .exe among them, without asking their class.
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows", L"programs", REG_SZ,
                    L"", sizeof(L""));
}

bool ShellRecord::Pass(const std::wstring& target)
{
    const HWND record = FindWindowExW(HWND_MESSAGE, nullptr, ClassName, nullptr);
    COPYDATASTRUCT data{TargetData, static_cast<DWORD>(target.size() * sizeof(wchar_t)),
                        const_cast<wchar_t*>(target.data())};
    return record && SendMessageW(record, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

LRESULT ShellRecord::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COPYDATA)
        return Window::OnMessage(message, wParam, lParam);
    const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (data.dwData != TargetData)
        return FALSE;
    const std::wstring target(static_cast<const wchar_t*>(data.lpData), data.cbData / sizeof(wchar_t));
    TheEditor().events.Emit("shell " + WideToUtf8String(target));
    return TRUE;
}
} // namespace sandbox
