// The download list from one run of the host to the next, in one file per user: Base64 of a JSON text whose first 16
// bytes are enciphered, with a digest of the entries. The user's token in a stored link is protected for this user.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CDownloadPDF;

// Belongs to the download-list manager, on the user-interface thread.
class CDownloadHistory
{
public:
    // The file of the current user.
    CDownloadHistory();
    explicit CDownloadHistory(std::wstring path) : m_path(std::move(path)) {}

    // Whether the file lists any task, even one that Load would pass over. Changes nothing.
    bool HasHistory() const;

    // The listed tasks, each begun as a restart that waits for the user: finished ones finished, all others not
    // started. Entries without a link, a name, a folder or a size are passed over; a damaged file gives none.
    std::vector<std::unique_ptr<CDownloadPDF>> Load();

    // Stops every task and replaces the file with the list in one move; an empty list leaves no file. A run that
    // never loaded the list leaves the file as it is, because the list does not hold what the file holds.
    bool Save(const std::vector<CDownloadPDF*>& tasks) const;

private:
    bool m_bLoaded = false;
    std::wstring m_path;
};
