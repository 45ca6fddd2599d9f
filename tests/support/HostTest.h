// The fixture of every test that needs the host, and the helpers that go with it.
#pragma once

#include "sandbox/editor/Editor.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

using namespace std::string_literals;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// A stand-in editor with a hidden frame. A host handle that is left at the end fails the test.
class HostTest : public testing::Test
{
protected:
    struct ShownMessage
    {
        std::wstring text;
        std::wstring caption;
        UINT type;
        HWND parent;
        std::wstring checkBoxLabel;
    };

    HostTest();
    ~HostTest() override;

    // How the user answers each message box, and the boxes that were shown. A box is modal, as the editor's own: it
    // disables its parent, and its thread handles its messages, timers and posted work until the user answers, which
    // is once `answersWhen` holds (at once when it is empty), and only after the work that was waiting.
    int answer = IDOK;
    bool ticksCheckBox = false;
    std::function<bool()> answersWhen;
    std::vector<ShownMessage> messages;

    sandbox::Editor editor;
};

inline constexpr wchar_t HostKey[] = L"Software\\Kelvane Software\\Kelvane LumoraPDF 9.0";
inline constexpr wchar_t PluginKey[] = L"Software\\Kelvane Software\\Kelvane LumoraPDF 9.0\\Veltra";

void SetRegBytes(HKEY hive, const std::wstring& key, const wchar_t* name, DWORD type, std::string_view bytes);
void SetRegText(HKEY hive, const std::wstring& key, const wchar_t* name, const std::wstring& text);

// Makes the file, and its folder.
void PutFile(const std::wstring& path, std::string_view content = {});

// A file of that many zero bytes, which takes no room on the disk.
void PutLargeFile(const std::wstring& path, std::uint64_t size);

void SwitchLogsOn();

// The lines of the trace log without their time stamps, and those of the timing log without their times and without
// the module's name.
std::vector<std::string> TraceLines();
std::vector<std::string> TimingLines();

// Waits for what another thread brings about. False after 30 s.
bool Eventually(const std::function<bool()>& condition);

// The same, while the test's thread handles its messages as the editor's user-interface thread does.
bool PumpUntil(const std::function<bool()>& condition);
