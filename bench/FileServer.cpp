#include "bench/FileServer.h"

#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/web/WebServer.h"

#include <cstdio>

namespace
{
constexpr DWORD EndLimitMs = 10'000;
} // namespace

FileServerProcess::FileServerProcess() : m_server(StartBeside(L"VeltraBench.exe", L"serve"))
{
    const std::optional<std::string> address = ReadLine(m_server.output.Get());
    if (!address || address->empty())
        sandbox::Fault("the file server did not start");
    m_address = Utf8ToWideString(*address);
}

FileServerProcess::~FileServerProcess()
{
    m_server.input.Reset();
    if (WaitForSingleObject(m_server.process.Get(), EndLimitMs) != WAIT_OBJECT_0)
        TerminateProcess(m_server.process.Get(), 1);
}

void ServeFiles()
{
    const std::unique_ptr<sandbox::WebServer> server = sandbox::WebServer::Start("127.0.0.1", 0);
    if (!server)
        sandbox::Fault("the web server did not start");
    for (const auto& [path, name, size] : {std::tuple{"/files/large", "large.pdf", LargeFileSize},
                                           std::tuple{"/files/small", "small.pdf", SmallFileSize}})
        server->Serve(path, sandbox::WebResponse::File(sandbox::WebResponse::DownloadHeaders(name, size), size));
    std::printf("%s\n", WideToUtf8String(server->Address()).c_str());
    std::fflush(stdout);

    char c = 0;
    DWORD read = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &c, 1, &read, nullptr) && read == 1)
    {
    }
}
