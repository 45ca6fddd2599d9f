#pragma once

#include "ui/UpdateNotificationBar.h"

#include <memory>
#include <string>
#include <vector>

// The update bars of one open document, in the order of their notices. The application object owns it from the
// moment the document's user is known until the document closes. For the user-interface thread.
class CUpdateNotificationMgr
{
public:
    explicit CUpdateNotificationMgr(Document doc) : m_hDoc(doc) {}
    CUpdateNotificationMgr(const CUpdateNotificationMgr&) = delete;
    CUpdateNotificationMgr& operator=(const CUpdateNotificationMgr&) = delete;
    virtual ~CUpdateNotificationMgr();

    Document GetDoc() const { return m_hDoc; }

    // Shows the notice in a bar of its own. Gives 1.
    int AddNotification(UpdateNotice notice);

    // Hides and drops every bar. Gives 1.
    int CloseAllBars();

private:
    std::wstring NewBarName() const;

    std::vector<std::unique_ptr<CUpdateNotificationBar>> m_vecBars;
    Document m_hDoc;
};
