#include "base/DocumentFacts.h"
#include "base/Files.h"
#include "base/HostResources.h"
#include "base/MessageBoxes.h"
#include "core/GlobalHandler.h"
#include "core/VeltraApp.h"
#include "res/StringIds.h"
#include "sdk/HostApp.h"
#include "tracking/OpenDocuments.h"
#include "ui/DocIdSnapshot.h"
#include "ui/UiEventHandler.h"
#include "win/SaveDialog.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr wchar_t VtlExtension[] = L"vtl";

// "Name|pattern|Name|pattern|" as the string table gives it.
std::vector<std::wstring> SplitFilter(const std::wstring& filter)
{
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (size_t bar = filter.find(L'|'); bar != std::wstring::npos; bar = filter.find(L'|', start))
    {
        parts.push_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    return parts;
}

// The system's dialog for saving, over the frame, so that the editor cannot start the command again while it is up.
// Nothing when the user cancels.
std::optional<std::wstring> AskSavePath(const std::wstring& proposed)
{
    const std::vector<std::wstring> filter = SplitFilter(LoadHostCString(IDS_VTL_FILE_FILTER));
    SaveDialogRequest request;
    request.defaultExtension = VtlExtension;
    for (size_t i = 0; i + 1 < filter.size(); i += 2)
        request.types.push_back({filter[i].c_str(), filter[i + 1].c_str()});
    const size_t slash = proposed.find_last_of(L"\\/");
    if (slash != std::wstring::npos)
        request.folder = proposed.substr(0, slash);
    request.fileName = proposed.substr(slash == std::wstring::npos ? 0 : slash + 1);
    return AskSavePath(GetParentWindow(), request);
}

// The path without the extension of its file name. A full stop in a folder's name is no extension.
std::wstring WithoutExtension(const std::wstring& path)
{
    return path.substr(0, path.size() - GetFileExtension(path).size());
}

// What the registration made of the save. Read from the saved document before anything replaces it.
struct ConversionOutcome
{
    bool listed = false;
    bool saved = false;
    UploadResult uploadResult = UploadResult::None;
};

// Withdraws the conversion's announcement from the record, and gives what the save made of it.
ConversionOutcome FinishSave(Document doc)
{
    ConversionOutcome outcome{.listed = IsDocumentListed(doc)};
    TrackedDocRecord record = theApp.GetDocRecord(doc);
    record.saveMode = SaveMode::Plain;
    theApp.SetDocRecord(record);
    outcome.saved = record.saved;
    outcome.uploadResult = record.uploadResult;
    return outcome;
}

struct SaveResult
{
    ConversionOutcome outcome;
    Document doc; // the document that the user then has, which is a new one after the dialog; may be null
};

// The document is saved where the user chooses and opened from there. A save that fails leaves it open with its
// changes.
SaveResult SaveThroughDialog(Document doc)
{
    const std::optional<std::wstring> path = AskSavePath(WithoutExtension(GetDocPath(doc)));
    if (!path || path->empty())
        return {FinishSave(doc), doc};

    const int written = HostDocSaveAs(doc, path->c_str(), 0, 0, 0, 1);
    const ConversionOutcome outcome = FinishSave(doc);
    if (!written || !outcome.saved)
        return {outcome, doc};
    HostDocClose(doc, 0, 0, 0);
    return {outcome, HostDocOpen(path->c_str(), 0, 1, 1)};
}

// The converted document takes the source's place beside it, and the source file goes.
SaveResult SaveBesideSource(Document doc)
{
    const std::wstring source = GetDocPath(doc);
    const std::wstring target = GetVTLOutputPath(doc, {});
    if (HostDocSaveAs(doc, target.c_str(), 0, 0, 0, 1))
        DeleteFileW(source.c_str());
    return {FinishSave(doc), doc};
}

SaveResult SaveConverted(Document doc)
{
    if (!HostExtUseTrackedExtension())
    {
        HostDocSave(doc, 0, 0, 1);
        return {FinishSave(doc), doc};
    }
    return HostDocNeedsSaveDialog(doc) ? SaveThroughDialog(doc) : SaveBesideSource(doc);
}
} // namespace

void CUserUIEventHandler::OnClickedConvertTovTL(Document doc, int kind)
{
    if (!IsLoginPluginReady())
        return;
    const bool fromRibbon = kind == static_cast<int>(SaveMode::Convert);
    if (fromRibbon && OnFirstUseEvent({}, "ClickConvertTovTL") == FirstUseResult::StopConversion)
        return;

    TrackedDocRecord record = theApp.GetDocRecord(doc);
    const DocIdSnapshot before(record);
    record.ownerUserId = record.userId;
    record.saveMode = static_cast<SaveMode>(kind);
    record.uploadResult = UploadResult::None;
    theApp.SetDocRecord(record);

    const SaveResult result = SaveConverted(doc);

    if (result.outcome.listed && !result.outcome.saved)
    {
        before.PutBack(result.doc);
        return;
    }
    if (result.doc && result.outcome.uploadResult != UploadResult::None)
        HostAppRecordUsageEvent(result.doc, "Convert", "ConvertTovTL", nullptr);
    else if (fromRibbon)
        HostMessageBoxById(IDS_CONVERT_FAILED, MB_ICONINFORMATION, HostAppGetMainFrameWindow());
}
