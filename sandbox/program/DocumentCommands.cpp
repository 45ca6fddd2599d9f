#include "sandbox/program/CommandSteps.h"

#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/DocumentActions.h"
#include "sandbox/editor/Documents.h"
#include "sandbox/editor/Editor.h"

#include <sstream>

namespace sandbox
{
namespace
{
Document ActiveDocument()
{
    const Document active = TheEditor().activeDocument;
    if (!active)
        Fault("there is no document open");
    return active;
}

void Open(const CommandCall& call)
{
    OpenFile(WindowsPath(call.argument));
}

// The editor's "create from file": a new document with the file's content, which a save writes to that file.
void Create(const CommandCall& call)
{
    OpenFile(WindowsPath(call.argument), CreationKind::FromFile);
}

void Edit(const CommandCall&)
{
    MarkChanged(ActiveDocument());
}

void Save(const CommandCall&)
{
    SaveDocument(ActiveDocument());
}

void Close(const CommandCall&)
{
    CloseDocument(ActiveDocument());
}

// "convert [FLAG]": another part of the editor asks the plug-in to convert the active document through its service
// callbacks, with the flag when one is given. The editor goes on with the document that it passed, unless it had the
// conversion save where the user chooses and reopen the document from there; it names the document's path then.
void ConvertForEditor(const CommandCall& call)
{
    Editor& editor = TheEditor();
    const KR_ServiceCallbacksRec* const record = editor.registered.serviceCallbacks;
    if (!record || !record->convertToTrackedDoc || !record->convertToTrackedDocEx)
        Fault("the plug-in converts no documents for the editor");
    int flag = 0;
    if (!call.argument.empty() && !(std::wistringstream(call.argument) >> flag))
        Fault("convert takes a number as its flag");
    const Document doc = ActiveDocument();
    const int answer = call.argument.empty() ? record->convertToTrackedDoc(record->clientData, doc)
                                             : record->convertToTrackedDocEx(record->clientData, doc, flag);
    const Document after = editor.facts.convertAsksForTarget ? editor.activeDocument : doc;
    editor.events.Emit("converted " + std::to_string(answer) + " " +
                       (after ? WideToUtf8String(editor.handles[after].path) : std::string("none")));
}

void PrintIds(const CommandCall&)
{
    const auto [document, version] = AskIdPaths(ActiveDocument());
    TheEditor().events.Emit("ids " + document + " " + version);
}

// "TYPE NAME [KEY=VALUE ...]": without pairs the operation comes without a map; a key without "=" has a null value.
void ReportUserOperation(const CommandCall& call)
{
    std::wistringstream words(call.argument);
    std::wstring type, name;
    if (!(words >> type >> name))
        Fault("an operation needs a type and a name");

    std::optional<StringMapEntries> operands;
    for (std::wstring pair; words >> pair;)
    {
        const size_t equals = pair.find(L'=');
        auto value = equals == std::wstring::npos
                         ? std::nullopt
                         : std::optional<std::string>(WideToUtf8String(pair.substr(equals + 1)));
        (operands ? *operands : operands.emplace()).emplace_back(pair.substr(0, equals), std::move(value));
    }
    ReportOperation(ActiveDocument(), type, name, operands);
}

TrackingStore& StoreOfActive()
{
    Handles& handles = TheEditor().handles;
    return handles[handles[ActiveDocument()].pdf].tracking;
}

// "DOMAIN DOCUMENT VERSION": what the plug-in would store and commit through the tracking-id store.
void StoreIds(const CommandCall& call)
{
    std::istringstream words(WideToUtf8String(call.argument));
    pdf::TrackingIds ids;
    if (!(words >> ids.domain >> ids.document.first >> ids.version.first))
        Fault("store-ids needs a domain, a document id and a version id");
    StoreOfActive() = {ids, true};
    TheEditor().frame.Layout();
}

void PrintStoredIds(const CommandCall&)
{
    const pdf::TrackingIds& ids = StoreOfActive().ids;
    TheEditor().events.Emit("stored-ids " + ids.domain + " " + ids.document.first + " " + ids.version.first);
}

struct EditorFlag
{
    std::wstring_view name;
    bool EditorFacts::*fact;
};

constexpr EditorFlag EditorFlags[] = {
    {L"tracked-format", &EditorFacts::usesTrackedExtension},
    {L"save-dialog", &EditorFacts::convertAsksForTarget},
    {L"block-commands", &EditorFacts::blocksCommands},
};

constexpr std::pair<std::wstring_view, ScriptPluginState> ScriptPluginStates[] = {
    {L"on", ScriptPluginState::On},
    {L"off", ScriptPluginState::Off},
    {L"switched-off", ScriptPluginState::SwitchedOff},
};

void SetScriptPlugin(const std::wstring& name, const std::wstring& state)
{
    auto& states = TheEditor().scriptPlugins.states;
    const auto known = states.find(WideToUtf8String(name));
    if (known == states.end())
        Fault("the editor has no script plug-in of that name");
    for (const auto& [word, value] : ScriptPluginStates)
    {
        if (word == state)
        {
            known->second = value;
            return;
        }
    }
    Fault("a script plug-in is on, off or switched-off");
}

// "editor FACT on|off", or "editor script-plugin NAME on|off|switched-off": what the editor does from now on.
void SetEditorFact(const CommandCall& call)
{
    std::wistringstream words(call.argument);
    std::wstring fact, first, second;
    words >> fact >> first >> second;
    if (fact == L"script-plugin")
        return SetScriptPlugin(first, second);
    for (const EditorFlag& flag : EditorFlags)
    {
        if (flag.name == fact && (first == L"on" || first == L"off") && second.empty())
        {
            TheEditor().facts.*flag.fact = first == L"on";
            return;
        }
    }
    Fault("editor takes tracked-format, save-dialog or block-commands with on or off, or script-plugin NAME STATE");
}

constexpr Command Commands[] = {
    {"open", nullptr, Open},
    {"create", nullptr, Create},
    {"edit", nullptr, Edit},
    {"save", nullptr, Save},
    {"close", nullptr, Close},
    {"ids", nullptr, PrintIds},
    {"convert", nullptr, ConvertForEditor},
    {"operation", nullptr, ReportUserOperation},
    {"store-ids", nullptr, StoreIds},
    {"stored-ids", nullptr, PrintStoredIds},
    {"editor", nullptr, SetEditorFact},
};
} // namespace

std::span<const Command> DocumentCommands()
{
    return Commands;
}
} // namespace sandbox
