#include "tests/support/HostTest.h"

#include "base/DataPaths.h"
#include "base/Files.h"
#include "base/TraceLog.h"
#include "win/Handle.h"
#include "win/Module.h"

#include <cstdio>

namespace
{
std::vector<std::string> LinesOf(const std::wstring& path)
{
    // A stream, because the log may be open for writing.
    const UniqueHandle<std::FILE*, std::fclose> file(_wfopen(path.c_str(), L"r"));
    std::vector<std::string> lines(1);
    for (int c; file && (c = std::fgetc(file.Get())) != EOF;)
    {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(c);
    }
    lines.pop_back();
    return lines;
}
} // namespace

HostTest::HostTest()
{
    editor.frame.Open(editor.facts.title);
    editor.answerMessage = [this](const sandbox::MessageRequest& box) {
        messages.push_back({box.text, box.caption, box.type, box.parent, box.checkBox ? box.checkBox->label : L""});
        // A box of another thread leaves its parent alone: the parent's thread may not be handling messages to hear
        // of it.
        const bool ownsParent = box.parent && GetWindowThreadProcessId(box.parent, nullptr) == GetCurrentThreadId();
        const bool disabledParent = ownsParent && !EnableWindow(box.parent, FALSE);
        EXPECT_TRUE(PumpUntil(answersWhen ? answersWhen : [] { return true; })) << "the user never answered";
        if (disabledParent)
            EnableWindow(box.parent, TRUE);
        if (box.checkBox)
            box.checkBox->ticked = ticksCheckBox;
        return answer;
    };
}

HostTest::~HostTest()
{
    EXPECT_EQ(editor.handles.Outstanding(), "");
}

void SetRegBytes(HKEY hive, const std::wstring& key, const wchar_t* name, DWORD type, std::string_view bytes)
{
    ASSERT_EQ(RegSetKeyValueW(hive, key.c_str(), name, type, bytes.data(), bytes.size()), ERROR_SUCCESS);
}

void SetRegText(HKEY hive, const std::wstring& key, const wchar_t* name, const std::wstring& text)
{
    SetRegBytes(hive, key, name, REG_SZ, {reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * 2});
}

void PutFile(const std::wstring& path, std::string_view content)
{
    CreateDirectoryPath(path.substr(0, path.rfind(L'\\')));
    ASSERT_TRUE(WriteWholeFile(path, content));
}

void PutLargeFile(const std::wstring& path, std::uint64_t size)
{
    PutFile(path);
    const UniqueKernelHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    ASSERT_TRUE(file && SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(file.Get()));
}

void SwitchLogsOn()
{
    PutFile(GetExecutableFolder() + L"\\EnableLogging");
    PutFile(GetLogFolder() + L"log.lib");
    // A loaded plug-in follows the marker on a thread of its own, which hears of it a moment later. The line that
    // shows it is taken back.
    const std::wstring trace = GetLogFolder() + L"VeltraPlugLOG.txt";
    const std::optional<std::string> before = ReadWholeFile(trace);
    ASSERT_TRUE(Eventually([&] {
        TraceLogA("the log is on");
        return ReadWholeFile(trace) != before;
    }));
    ASSERT_TRUE(before ? WriteWholeFile(trace, *before) : DeleteFileW(trace.c_str()));
}

std::vector<std::string> TraceLines()
{
    std::vector<std::string> lines = LinesOf(GetLogFolder() + L"VeltraPlugLOG.txt");
    for (std::string& line : lines)
        line.erase(0, line.find(']') + 1);
    return lines;
}

std::vector<std::string> TimingLines()
{
    std::vector<std::string> lines = LinesOf(GetTimingLogFilePath());
    for (std::string& line : lines)
    {
        if (const size_t name = line.find(":  "); name != line.npos)
            line = line.substr(0, line.find(" - ")).substr(name + 3);
    }
    return lines;
}

bool Eventually(const std::function<bool()>& condition)
{
    const ULONGLONG deadline = GetTickCount64() + 30'000;
    while (!condition())
    {
        if (GetTickCount64() > deadline)
            return false;
        Sleep(5);
    }
    return true;
}

bool PumpUntil(const std::function<bool()>& condition)
{
    return Eventually([&] {
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
            sandbox::TheEditor().Dispatch(message);
        return condition();
    });
}
