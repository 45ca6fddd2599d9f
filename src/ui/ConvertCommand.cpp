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

// What the conversion's own save made of the document. It is judged by what the host's contract gives: the
// document's own did-save during the command, and the ids that the registration stored.
enum class SaveOutcome
{
    Closed,    // the document closed during the save
    NotSaved,  // nothing was written: the save failed, or the user cancelled the dialog
    Untracked, // written, but the registration gave the document no ids
    Converted, // written with the ids that the registration gave the document
};

struct SaveResult
{
    SaveOutcome outcome;
    Document doc; // the document that the user then has, which is a new one after the save dialog; may be null
};

// Withdraws the conversion's announcement from the record, and judges what the save made of the document.
SaveOutcome FinishSave(Document doc, const DocIdSnapshot& before)
{
    if (!IsDocumentListed(doc))
        return SaveOutcome::Closed;
    TrackedDocRecord record = theApp.GetDocRecord(doc);
    record.saveMode = SaveMode::Plain;
    theApp.SetDocRecord(record);
    if (!record.saved)
        return SaveOutcome::NotSaved;
    return before.IsReplacedIn(record) ? SaveOutcome::Converted : SaveOutcome::Untracked;
}

// The document goes on under the converted file's name. Its source goes only once the conversion has succeeded: after
// a failure it keeps its bytes, and a converted file that was written stays, with the user's changes.
SaveResult SaveBesideSource(Document doc, const DocIdSnapshot& before)
{
    const std::wstring source = GetDocPath(doc);
    HostDocSaveAs(doc, GetVTLOutputPath(doc, {}).c_str(), 0, 0, 0, 1);
    const SaveOutcome outcome = FinishSave(doc, before);
    if (outcome == SaveOutcome::Converted)
        DeleteFileW(source.c_str());
    return {outcome, doc};
}

// The document is saved where the user chooses and opened from there. A save that wrote nothing leaves it open with
// its changes.
SaveResult SaveThroughDialog(Document doc, const DocIdSnapshot& before)
{
    const std::optional<std::wstring> path = AskSavePath(WithoutExtension(GetDocPath(doc)));
    if (!path || path->empty())
        return {FinishSave(doc, before), doc};

    HostDocSaveAs(doc, path->c_str(), 0, 0, 0, 1);
    const SaveOutcome outcome = FinishSave(doc, before);
    if (outcome == SaveOutcome::Closed || outcome == SaveOutcome::NotSaved)
        return {outcome, doc};
    HostDocClose(doc, 0, 0, 0);
    return {outcome, HostDocOpen(path->c_str(), 0, 1, 1)};
}

SaveResult SaveConverted(Document doc, const DocIdSnapshot& before)
{
    if (!HostExtUseTrackedExtension())
    {
        HostDocSave(doc, 0, 0, 1);
        return {FinishSave(doc, before), doc};
    }
    return HostDocNeedsSaveDialog(doc) ? SaveThroughDialog(doc, before) : SaveBesideSource(doc, before);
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
    // Only the document's own save during the command marks it saved again.
    record.saved = false;
    theApp.SetDocRecord(record);

    const SaveResult result = SaveConverted(doc, before);
    switch (result.outcome)
    {
    case SaveOutcome::NotSaved:
        before.PutBack(result.doc);
        return;
    case SaveOutcome::Converted:
        // The converted file could not be opened from where the user chose.
        if (!result.doc)
            break;
        HostAppRecordUsageEvent(result.doc, "Convert", "ConvertTovTL", nullptr);
        return;
    case SaveOutcome::Closed:
    case SaveOutcome::Untracked:
        break;
    }
    if (fromRibbon)
        HostMessageBoxById(IDS_CONVERT_FAILED, MB_ICONINFORMATION, HostAppGetMainFrameWindow());
}
