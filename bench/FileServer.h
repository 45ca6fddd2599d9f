// The files that the download measurement fetches, served by a process of their own, so that the server's threads
// and buffers count in the memory of neither side.
#pragma once

#include "bench/ChildProcess.h"

#include <cstdint>
#include <string>

inline constexpr std::uint32_t LargeFileSize = 64u << 20;
inline constexpr std::uint32_t SmallFileSize = 1u << 20;

class FileServerProcess
{
public:
    // Starts "VeltraBench serve" beside us and waits for its address.
    FileServerProcess();
    ~FileServerProcess();
    FileServerProcess(const FileServerProcess&) = delete;
    FileServerProcess& operator=(const FileServerProcess&) = delete;

    // Links to the files, as "large.pdf" and "small.pdf" of the sizes above.
    std::wstring LargeFile() const { return m_address + L"/files/large"; }
    std::wstring SmallFile() const { return m_address + L"/files/small"; }

private:
    ChildProcess m_server;
    std::wstring m_address;
};

// "VeltraBench serve": serves the files on a free port of this machine's loopback address, writes the server's
// address as a line, and serves until its standard input ends.
void ServeFiles();
