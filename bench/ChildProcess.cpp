#include "bench/ChildProcess.h"

#include "sandbox/common/Fault.h"
#include "win/Module.h"

namespace
{
// A pipe whose one end the child inherits; the other stays ours alone.
struct Pipe
{
    UniqueKernelHandle ours;
    UniqueKernelHandle childs;
};

Pipe MakePipe(bool childReads)
{
    SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherited, 0))
        sandbox::Fault("no pipe");
    Pipe pipe{UniqueKernelHandle(childReads ? writeEnd : readEnd), UniqueKernelHandle(childReads ? readEnd : writeEnd)};
    SetHandleInformation(pipe.ours.Get(), HANDLE_FLAG_INHERIT, 0);
    return pipe;
}
} // namespace

ChildProcess StartBeside(const std::wstring& program, const std::wstring& arguments)
{
    Pipe output = MakePipe(false);
    Pipe input = MakePipe(true);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.childs.Get();
    startup.hStdOutput = output.childs.Get();
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::wstring command = L"\"" + GetExecutableFolder() + L"\\" + program + L"\" " + arguments;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started))
        sandbox::Fault("a program beside the bench does not start");
    CloseHandle(started.hThread);
    // Once the child has its ends, the pipes end with the child.
    return {UniqueKernelHandle(started.hProcess), std::move(output.ours), std::move(input.ours)};
}

std::optional<std::string> ReadLine(HANDLE output)
{
    std::string line;
    char c = 0;
    DWORD read = 0;
    while (ReadFile(output, &c, 1, &read, nullptr) && read == 1)
    {
        if (c == '\n')
            return line;
        line += c;
    }
    return line.empty() ? std::nullopt : std::optional(line);
}
