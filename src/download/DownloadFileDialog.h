// The modal "Download File" dialog: it starts a new download, waits for the server's answer, proposes a free name on
// the user's desktop and lets the user open or save the file, or choose another place for it.
#pragma once

#include "download/DownloadRequest.h"
#include "win/Dialog.h"
#include "win/Handle.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>

class CDownloadPDF;

// What the user chose in the dialog.
enum class DownloadChoice : int
{
    None = 0, // cancelled, or the dialog could not be shown
    Open = 1,
    Save = 2,
};

// A name for a file in a folder that is taken neither by a file, nor by the temporary file of a download, nor by the
// download list: the name itself, or "report(2).pdf", "report(3).pdf" and so on; a name without a full stop is
// numbered at its end. Nothing for an empty folder or name.
struct UniqueTarget
{
    std::wstring fullPath;
    std::wstring fileName;
};
std::optional<UniqueTarget> MakeUniqueName(const std::wstring& folder, const std::wstring& fileName,
                                           const std::function<bool(const std::wstring&)>& isNameFree);

// The path that the user chose with Browse, split into its folder and name. Nothing when it has no folder or no name,
// or when its temporary file's place is taken, as for a proposed name.
struct ChosenTarget
{
    std::wstring folder;
    std::wstring fileName;
};
std::optional<ChosenTarget> TakeChosenPath(const std::wstring& path);

// Lives on its caller's stack for one Run. Its two callbacks run on a thread of the HTTP library: the first before the
// headers-ready event releases Run, the second after Run has set the go-ahead event.
class CDownloadDeviceDlg : public Dialog
{
public:
    CDownloadDeviceDlg(CDownloadPDF& task, HWND parent);
    ~CDownloadDeviceDlg() override;

    // Starts the task's request and, once the server named the file, asks the user. False when the server could not
    // be reached or gave no usable answer, which the user has been told. The caller adds an opened or saved task to
    // the list and stops and deletes any other.
    bool Run(DownloadChoice& result);

    static int OnHeadersReady(DownloadTargetInfo& target, void* context);
    static int OnConfirm(DownloadTargetInfo& target, void* context);

    // For a look at the dialog while it is up.
    const std::wstring& FileName() const { return m_strFileName; }
    const std::wstring& Folder() const { return m_strFolder; }

protected:
    bool OnInitDialog() override;
    bool PreTranslateMessage(MSG& message) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    enum class Stage : int
    {
        Idle = -1,     // before Run, and once the first callback took the response
        Waiting = -2,  // Run waits for the response
        Cancelled = 0, // also when no target could be proposed
        Open = 1,
        Save = 2,
    };

    void OnOpenOrSave(Stage choice);
    void OnBrowse();
    void ShowFields();

    CDownloadPDF& m_task;
    UniqueKernelHandle m_hConfirmedEvent;
    std::atomic<Stage> m_nResult = Stage::Idle;
    // Set by the first callback when it proposed a target; the request waits for an answer only then.
    std::atomic<bool> m_bTargetProposed = false;
    std::wstring m_strFileName;
    std::wstring m_strFolder;
    std::wstring m_strFullPath;
    TargetReplace m_replace = TargetReplace::No; // the user's answer when a file was at the path
};
