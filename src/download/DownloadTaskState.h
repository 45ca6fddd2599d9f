// The part of a download task that the transfer serving it writes, from the HTTP library's threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

enum class DownloadState : std::int32_t
{
    NotStarted = 1, // also stopped, or ended without the whole file
    Downloading = 2,
    Finished = 3,  // the whole file is at its target
    Cancelled = 4, // in the Download File dialog
};

// What the download history keeps of a task.
struct DownloadFileInfo
{
    std::wstring FileLink;
    std::wstring FileName;
    std::wstring FileFolder;
    std::wstring FilePath;
    std::uint32_t FileSize = 0;
    DownloadState State = DownloadState::NotStarted; // only ever NotStarted or Finished
};

// Shared by the task and its transfer, which may outlive the task by a few callbacks.
class DownloadTaskState
{
public:
    explicit DownloadTaskState(DownloadState state) : m_state(state) {}

    // Unique in the run, so that a message about a task that has gone finds none.
    const std::uint32_t id = NextId();

    DownloadState GetState() const { return m_state; }
    void SetState(DownloadState state) { m_state = state; }

    // The live state, and the stored one with it.
    void SetLastingState(DownloadState state)
    {
        const std::scoped_lock lock(m_mutex);
        m_info.State = state;
        m_state = state;
    }

    DownloadFileInfo GetFileInfo() const
    {
        const std::scoped_lock lock(m_mutex);
        return m_info;
    }

    void SetFileInfo(DownloadFileInfo info)
    {
        const std::scoped_lock lock(m_mutex);
        m_info = std::move(info);
    }

    void SetFileSize(std::uint32_t size)
    {
        const std::scoped_lock lock(m_mutex);
        m_info.FileSize = size;
    }

private:
    static std::uint32_t NextId()
    {
        static std::atomic<std::uint32_t> last = 0;
        return ++last;
    }

    std::atomic<DownloadState> m_state;
    mutable std::mutex m_mutex; // guards the one below
    DownloadFileInfo m_info;
};
