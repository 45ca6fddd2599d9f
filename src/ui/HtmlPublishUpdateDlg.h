#pragma once

#include "tracking/TrackedDocRecord.h"
#include "ui/HtmlPageDlg.h"

#include <string>

// The service's page that registers a new version of the active document. The command fills the first four fields,
// the page sets the next three through the bridge while the dialog runs, and the command reads them afterwards.
class CHtmlPublishUpdateDlg : public CHtmlPageDlg
{
public:
    explicit CHtmlPublishUpdateDlg(HWND parent);

    std::wstring m_strPageUrl;
    TrackedDocRecord m_docRecord;    // the document's, with its new version id
    TrackedDocRecord m_uploadRecord; // only the copy's path, the new version id and the one it replaces
    std::wstring m_strTitle;
    std::wstring m_strCloseType; // "1" or "2", in any case: the page registered the version
    std::wstring m_strSuccessMsg;
    int m_nUpdateNotice = 0;          // non-zero: users are told of the new version
    bool m_bVersionHandedOut = false; // the page had what it uploads, so it may have registered the version

    // For the page: {"tempDocPath"}, and the version information that it uploads with the copy.
    std::wstring BuildUploadDocPathJson() const;
    std::wstring BuildDocVersionInfoJson() const;

protected:
    std::wstring PageUrl() const override { return m_strPageUrl; }
    std::wstring Caption() const override { return m_strTitle; }
};
