#include "ui/HtmlPublishUpdateDlg.h"

#include "base/DateTime.h"
#include "base/DocumentFacts.h"
#include "base/Files.h"
#include "base/Json.h"
#include "base/Text.h"
#include "res/DialogIds.h"
#include "tracking/DomainAccess.h"
#include "tracking/OpenDocuments.h"
#include "ui/OpenLink.h"
#include "win/Guard.h"

#include <cstdint>
#include <optional>

CHtmlPublishUpdateDlg::CHtmlPublishUpdateDlg(HWND parent)
    : CHtmlPageDlg(IDD_PUBLISH_UPDATE, parent, {this}, Guarded<BrowserCommandHandler>,
                   Guarded<FollowServiceLinksOnly, 0>)
{
}

std::wstring CHtmlPublishUpdateDlg::BuildUploadDocPathJson() const
{
    Json::Value paths(Json::objectValue);
    paths["tempDocPath"] = JsonString(m_uploadRecord.filePath);
    return Utf8ToWideString(WriteCompactJson(paths));
}

std::wstring CHtmlPublishUpdateDlg::BuildDocVersionInfoJson() const
{
    const Document doc = m_docRecord.doc;
    // A document that closed while the page was up has no version to register, and its handle is no longer the host's.
    if (!IsDocumentListed(doc))
        return {};
    // Asked anew at each call: the user may have saved the document elsewhere meanwhile.
    const std::wstring docPath = GetDocPath(doc);
    const DocumentView view = HostDocGetView(doc);
    const std::optional<std::uint64_t> copySize = ReadFileSize(m_uploadRecord.filePath);

    Json::Value info(Json::objectValue);
    info["cAppID"] = JsonString(GetDomainAppId(m_docRecord.ServiceDomain()));
    info["cDocID"] = JsonString(m_docRecord.docIdUrl);
    info["cUserID"] = m_docRecord.userId;
    info["cVersionID"] = JsonString(m_uploadRecord.versionIdUrl);
    info["createTime"] = JsonString(GetCurrentUtcTimeText());
    info["docName"] = JsonString(GetFileNameFromPath(docPath));
    info["docPageCount"] = view ? HostDocViewGetPageCount(view) : 1;
    info["docPath"] = JsonString(docPath);
    info["docSize"] = copySize ? static_cast<std::int32_t>(static_cast<std::uint32_t>(*copySize))
                               : static_cast<std::int32_t>(GetDocFileSize(doc));
    info["docURI"] = JsonString(m_docRecord.docURI);
    info["parentID"] = JsonString(m_uploadRecord.prevVersionIdUrl);
    return Utf8ToWideString(WriteCompactJson(info));
}
