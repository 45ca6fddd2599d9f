#pragma once

#include "sdk/HostDocument.h"

#include <string>

// What a notice of a newer version brings to one of its documents' bars.
struct UpdateNotice
{
    std::wstring message{};
    std::wstring noticeText{}; // for the service to mail; may be empty
    std::wstring link{};       // of the newer version; may be empty
    std::wstring newVersionId{};
    int linkType = 0;
    std::wstring domain{}; // the document's
};

// The one button that a bar offers, by what its notice carries.
enum class UpdateBarButton
{
    None,
    Download,  // a link that fetches the version
    CopyLink,  // a link only to be passed on
    SendEmail, // no link, but a text to mail
};

UpdateBarButton ButtonFor(const std::wstring& link, int linkType, const std::wstring& noticeText);

// One notice's bar over a document. Its buttons leave it in place; it goes with its document. For the user-interface
// thread.
class CUpdateNotificationBar
{
public:
    CUpdateNotificationBar(Document doc, UpdateNotice notice);
    CUpdateNotificationBar(const CUpdateNotificationBar&) = delete;
    CUpdateNotificationBar& operator=(const CUpdateNotificationBar&) = delete;
    virtual ~CUpdateNotificationBar() = default;

    // With a flag of 0, hides the bar of that name. Otherwise adds the bar under that name, with its button, and shows
    // it.
    void Show(const std::wstring& name, int flag);

    std::wstring GetName() const { return m_strName; }

private:
    // The host calls these with the bar.
    static void OnGetUpdateDocument(void* bar);
    static void OnCopyLink(void* bar);
    static void OnSendEmail(void* bar);

    struct ButtonRow;
    static const ButtonRow* ButtonRowFor(UpdateBarButton button);

    void GetUpdateDocument() const;
    void CopyLink() const;
    void SendEmail() const;

    std::wstring m_strMessage;
    std::wstring m_strNoticeText;
    std::wstring m_strLink; // without the user's token, which only a download adds
    std::wstring m_strName;
    std::wstring m_strNewVersionID;
    int m_nLinkType;
    Document m_hDoc;
    std::wstring m_strDomain;
};
