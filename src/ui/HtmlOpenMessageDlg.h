#pragma once

#include "ui/HtmlPageDlg.h"

#include <string>

// The service's page on which the owner of a document sets its open message. The page can only close it, saying how.
class CHtmlOpenMessageDlg : public CHtmlPageDlg
{
public:
    explicit CHtmlOpenMessageDlg(HWND parent);

    std::wstring m_strTitle;
    std::wstring m_strPageUrl; // with the user's token in it
    std::wstring m_strCloseType;

    std::wstring GetCloseType() const { return m_strCloseType; }

protected:
    std::wstring PageUrl() const override { return m_strPageUrl; }
    std::wstring Caption() const override { return m_strTitle; }
};
