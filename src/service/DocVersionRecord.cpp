#include "service/DocVersionRecord.h"

#include "base/Json.h"
#include "base/Text.h"

namespace
{
constexpr std::pair<const char*, const wchar_t * DocVersionInfo::*> TextFields[] = {
    {"cAppID", &DocVersionInfo::cAppID},
    {"cDocID", &DocVersionInfo::cDocID},
    {"docName", &DocVersionInfo::docName},
    {"createTime", &DocVersionInfo::createTime},
    {"modifiedTime", &DocVersionInfo::modifiedTime},
    {"parentID", &DocVersionInfo::parentID},
    {"cUserID", &DocVersionInfo::cUserID},
    {"originalAuthor", &DocVersionInfo::originalAuthor},
    {"originalFilename", &DocVersionInfo::originalFilename},
    {"cVersionID", &DocVersionInfo::cVersionID},
    {"docPath", &DocVersionInfo::docPath},
    {"docURI", &DocVersionInfo::docURI},
    {"versionParentID", &DocVersionInfo::versionParentID},
};
} // namespace

DocVersionRecord::DocVersionRecord(const Json::Value& docInfo)
{
    for (const auto& [key, field] : TextFields)
    {
        if (const std::optional<std::wstring> text = FindText(docInfo, key))
            m_info.*field = m_texts.emplace_back(*text).c_str();
    }
    m_info.docSize = LeadingNumber(asString(FindMember(docInfo, "docSize")));
    m_info.docPageCount = LeadingNumber(asString(FindMember(docInfo, "docPageCount")));
}
