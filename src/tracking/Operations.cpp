#include "tracking/Operations.h"

#include "base/DateTime.h"
#include "base/DocumentFacts.h"
#include "base/HostStrings.h"
#include "base/Json.h"
#include "core/VeltraApp.h"
#include "localservice/LocalServiceImport.h"
#include "tracking/CollectFilter.h"
#include "tracking/DomainAccess.h"

#include <algorithm>
#include <array>

namespace
{
using namespace std::string_view_literals;

// The local service sends operations of a lower number first.
constexpr char OpenClosePriority[] = "1";
constexpr char DefaultPriority[] = "2";
constexpr char BackgroundPriority[] = "3";

constexpr std::array OpenCloseOperators{L"Open"sv, L"Close"sv};
constexpr std::array BackgroundOperators{
    L"TurnPage"sv,
    L"Search"sv,
    L"PDFAEXValidation"sv,
    L"SnapShot"sv,
    L"CheckInFileViaSharePoint"sv,
    L"CheckOutFileViaSharePoint"sv,
    L"SendForEmailReview"sv,
    L"SendForSharedReviewOnAnInternalServer"sv,
    L"SendForSharedReviewOnKelvaneCloud"sv,
    L"SharedReviewTracker"sv,
};

// The kinds of creation whose operands name the source file.
constexpr std::array FileSourceKinds{2, 3};
constexpr int LastSourceKind = 5;

template <typename Value>
bool IsOneOf(const Value& value, const auto& values)
{
    return std::ranges::find(values, value) != values.end();
}

// Only an object is passed on; anything else stands as an empty text.
Json::Value OperandsValue(const std::string& operands)
{
    Json::Value parsed = ParseJson(operands);
    return parsed.isObject() ? parsed : Json::Value("");
}

std::string CreateFromOperands(Document doc, int kind)
{
    Json::Value operands;
    if (kind >= 1 && kind <= LastSourceKind)
        operands["Source"] = std::to_string(kind);
    if (IsOneOf(kind, FileSourceKinds))
        operands["FileName"] = JsonString(AskText(HostDocGetFileName, doc));
    return WriteCompactJson(operands); // "null" for a kind that we do not know, which goes as no operands
}

bool NotifyVersion(Document doc, const Json::Value& notice)
{
    const TrackedDocRecord record = theApp.GetDocRecord(doc);
    const std::wstring& domain = record.ServiceDomain();
    return ModifyDocVersionCall(domain, GetDomainUserToken(domain), WriteCompactJson(notice)) == 0;
}
} // namespace

std::string OperationToJson(const OperationInfo& info)
{
    return info.type == UserOperationType ? WriteOperationJson(info) : std::string();
}

std::string WriteOperationJson(const OperationInfo& info)
{
    Json::Value operation;
    Json::Value& data = operation["data"];
    data["cAppID"] = JsonString(info.cAppID);
    data["cDocID"] = JsonString(info.cDocID);
    data["cVersionID"] = JsonString(info.cVersionID);
    data["cUserID"] = info.cUserID;
    data["docPath"] = JsonString(info.docPath);
    data["docName"] = JsonString(info.docName);
    data["docURI"] = JsonString(info.docURI);
    data["startTime"] = JsonString(info.startTime);
    data["operatorType"] = JsonString(info.operatorType);
    data["operator"] = JsonString(info.operatorName);
    data["isCreview"] = info.isCreview;
    data["reviewSessionID"] = JsonString(info.reviewSessionID);
    data["operands"] = OperandsValue(info.operands);
    operation["priority"] = GetOperatorPriority(info.operatorName);
    operation["type"] = UserOperationType;
    return WriteCompactJson(operation);
}

std::string GetOperatorPriority(std::wstring_view operatorName)
{
    if (IsOneOf(operatorName, OpenCloseOperators))
        return OpenClosePriority;
    return IsOneOf(operatorName, BackgroundOperators) ? BackgroundPriority : DefaultPriority;
}

void AddCreateOperation(const TrackedDocRecord& record)
{
    const int kind = HostDocGetCreationKind(record.doc);
    if (kind == static_cast<int>(CreationKind::Opened))
        return;

    const bool portfolio = kind == static_cast<int>(CreationKind::Portfolio);
    AddUserOperation(record, {
                                 .operatorType = L"Create",
                                 .operatorName = portfolio ? L"CreatePDFPortfolio" : L"CreateFrom",
                                 .startTime = GetCurrentUtcTimeText(),
                                 .operands = portfolio ? std::string() : CreateFromOperands(record.doc, kind),
                             });
}

bool NotifyVersionSize(Document doc, const std::wstring& path)
{
    Json::Value notice;
    notice["cVersionID"] = JsonString(theApp.GetDocRecord(doc).versionIdUrl);
    notice["docSize"] = Json::UInt{GetDocFileSize(doc, path)};
    return NotifyVersion(doc, notice);
}

bool NotifyVersionPath(Document doc)
{
    const TrackedDocRecord record = theApp.GetDocRecord(doc);
    Json::Value notice;
    notice["cVersionID"] = JsonString(record.versionIdUrl);
    notice["docPath"] = JsonString(record.filePath);
    return NotifyVersion(doc, notice);
}
