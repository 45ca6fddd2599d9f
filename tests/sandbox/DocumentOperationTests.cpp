// What the plug-in asks of the stand-in editor's documents and application: saves, closes and opens, handlers,
// usage events, string maps and script plug-ins.
#include "base/Files.h"
#include "base/HostStrings.h"
#include "base/Text.h"
#include "sandbox/editor/DocumentActions.h"
#include "sandbox/editor/Documents.h"
#include "sandbox/pdf/Builder.h"
#include "sdk/HostApp.h"
#include "sdk/HostFurniture.h"
#include "sdk/HostTrackingIds.h"
#include "tests/support/HostTest.h"

namespace
{
using sandbox::pdf::MakePdf;

std::vector<std::string> g_heard;

KR_DocEventCallbacksRec Listener()
{
    KR_DocEventCallbacksRec events;
    events.willSave = [](void*, Document, int, const wchar_t* path) {
        g_heard.push_back("will save " + WideToUtf8String(path));
    };
    events.didSave = [](void*, Document) { g_heard.emplace_back("did save"); };
    events.willClose = [](void*, Document) { g_heard.emplace_back("will close"); };
    events.didOpen = [](void*, Document) { g_heard.emplace_back("did open"); };
    return events;
}

class DocumentOperations : public HostTest
{
protected:
    DocumentOperations()
    {
        g_heard.clear();
        editor.registered.docEvents = &listener;
        PutFile(source, original);
    }

    // Commits a document id, as the plug-in does while it registers a document.
    static void CommitDocId(Document doc, const std::string& id)
    {
        const TrackingIds ids = HostTrackIdOpen(HostDocGetPdfDocument(doc));
        HostTrackIdSetDomain(ids, "http://a.example");
        HostTrackIdSet(ids, TrackingIdKind::DocumentId, CHostByteString(id).Get(), CHostByteString().Get());
        HostTrackIdCommit(ids, 0);
        HostTrackIdClose(ids);
    }

    static std::wstring PathOf(Document doc) { return AskText(HostDocGetFilePath, doc); }

    std::vector<std::string> EventsSince(size_t start) const
    {
        const std::vector<std::string> lines = editor.events.Lines();
        return {lines.begin() + static_cast<std::ptrdiff_t>(start), lines.end()};
    }

    const std::wstring source = L"C:\\documents\\a.pdf";
    const std::string original = MakePdf({});
    const KR_DocEventCallbacksRec listener = Listener();
};

TEST_F(DocumentOperations, ACopyLeavesTheDocumentAsItWasAndAMoveTakesItToTheNewFile)
{
    const Document doc = sandbox::OpenFile(source);
    sandbox::MarkChanged(doc);
    CommitDocId(doc, "{COPY}");
    size_t start = editor.events.Lines().size();
    g_heard.clear();

    ASSERT_EQ(HostDocSaveAs(doc, L"C:\\documents\\copy.pdf", 0, 0, 1, 1), 1);
    EXPECT_THAT(g_heard, ElementsAre("will save C:\\documents\\copy.pdf", "did save"));
    EXPECT_THAT(EventsSince(start), ElementsAre("saved C:\\documents\\copy.pdf"));
    EXPECT_EQ(PathOf(doc), source);
    EXPECT_TRUE(HostDocIsChanged(doc));
    EXPECT_EQ(editor.handles[doc].tab->Name(), L"a.pdf");
    EXPECT_EQ(ReadWholeFile(source), original);
    EXPECT_THAT(ReadWholeFile(L"C:\\documents\\copy.pdf").value_or(""), HasSubstr("{COPY}"));

    // The ids that went into the copy are still the document's own to write.
    start = editor.events.Lines().size();
    ASSERT_EQ(HostDocSaveAs(doc, L"C:\\documents\\moved.pdf", 0, 0, 0, 1), 1);
    EXPECT_THAT(EventsSince(start), ElementsAre("saved C:\\documents\\moved.pdf"));
    EXPECT_EQ(PathOf(doc), L"C:\\documents\\moved.pdf");
    EXPECT_EQ(AskText(HostDocGetFileName, doc), L"moved.pdf");
    EXPECT_EQ(editor.handles[doc].tab->Name(), L"moved.pdf");
    EXPECT_FALSE(HostDocIsChanged(doc));
    EXPECT_THAT(ReadWholeFile(L"C:\\documents\\moved.pdf").value_or(""), HasSubstr("{COPY}"));
    EXPECT_EQ(ReadWholeFile(source), original);

    // From now on the document's saves go to its new file.
    sandbox::MarkChanged(doc);
    HostDocSave(doc, 0, 0, 1);
    EXPECT_EQ(HostDocSaveVersion(doc, 0, 0, 1, 1), 1);
    EXPECT_THAT(g_heard, Contains("will save C:\\documents\\moved.pdf"));
    EXPECT_EQ(ReadWholeFile(source), original);
    HostDocClose(doc, 0, 0, 0);
}

TEST_F(DocumentOperations, EveryKindOfSaveFailsAsArrangedAndLeavesFileAndDocumentAlone)
{
    const Document doc = sandbox::OpenFile(source);
    sandbox::MarkChanged(doc);
    CommitDocId(doc, "{LOST}");
    editor.failSaves = true;
    const size_t start = editor.events.Lines().size();

    HostDocSave(doc, 0, 0, 1);
    EXPECT_EQ(HostDocSaveVersion(doc, 0, 0, 1, 1), 0);
    EXPECT_EQ(HostDocSaveAs(doc, L"C:\\documents\\copy.pdf", 0, 0, 1, 1), 0);
    EXPECT_EQ(HostDocSaveAs(doc, L"C:\\documents\\moved.pdf", 0, 0, 0, 1), 0);
    EXPECT_THAT(EventsSince(start),
                ElementsAre("save failed C:\\documents\\a.pdf", "save failed C:\\documents\\a.pdf",
                            "save failed C:\\documents\\copy.pdf", "save failed C:\\documents\\moved.pdf"));
    EXPECT_THAT(g_heard, Not(Contains("did save")));
    EXPECT_EQ(ReadWholeFile(source), original);
    EXPECT_FALSE(PathExists(L"C:\\documents\\copy.pdf"));
    EXPECT_FALSE(PathExists(L"C:\\documents\\moved.pdf"));
    EXPECT_EQ(PathOf(doc), source);
    EXPECT_TRUE(HostDocIsChanged(doc));

    editor.failSaves = false;
    HostDocSave(doc, 0, 0, 1);
    EXPECT_THAT(g_heard, Contains("did save"));
    EXPECT_THAT(ReadWholeFile(source).value_or(""), HasSubstr("{LOST}"));
    HostDocClose(doc, 0, 0, 0);
}

TEST_F(DocumentOperations, CloseAndOpenRunTheirEventsAndOpenGivesNullForWhatItCannotRead)
{
    const Document first = HostDocOpen(source.c_str(), 0, 1, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(HostAppGetActiveDocument(), first);
    sandbox::MarkChanged(first);

    HostDocClose(first, 0, 0, 0);
    EXPECT_THAT(g_heard, ElementsAre("did open", "will close"));
    EXPECT_THAT(editor.events.Lines(), ElementsAre("opened C:\\documents\\a.pdf", "closed C:\\documents\\a.pdf"));
    EXPECT_EQ(HostAppGetActiveDocument(), nullptr);
    EXPECT_EQ(ReadWholeFile(source), original); // closed without a question, and without a save

    EXPECT_EQ(HostDocOpen(L"C:\\documents\\missing.pdf", 0, 1, 1), nullptr);
    EXPECT_EQ(editor.events.Lines().back(), "unreadable C:\\documents\\missing.pdf");
}

TEST_F(DocumentOperations, ChangedMarksAndTheEditorsFactsReachThePlugin)
{
    const Document doc = sandbox::OpenFile(source);
    HostDocSetChanged(doc);
    EXPECT_TRUE(HostDocIsChanged(doc));
    HostDocClearChanged(doc);
    EXPECT_FALSE(HostDocIsChanged(doc));

    EXPECT_EQ(HostDocNeedsSaveDialog(doc), 0);
    EXPECT_EQ(HostDocBlocksCommands(doc), 0);
    editor.facts.convertAsksForTarget = true;
    editor.facts.blocksCommands = true;
    EXPECT_EQ(HostDocNeedsSaveDialog(doc), 1);
    EXPECT_EQ(HostDocBlocksCommands(doc), 1);
    sandbox::CloseDocument(doc);
}

TEST_F(DocumentOperations, AHandlerCountsAsAHandleUntilItIsUnregistered)
{
    const KR_HostObjectHandlerRec record{.release = [](void*, const wchar_t*, void*, void*) { return 0; }};
    const HostObjectHandler handler = HostAppRegisterHandler(&record);
    ASSERT_TRUE(handler);
    EXPECT_EQ(editor.handles.Outstanding(), "1 HostObjectHandler");
    HostAppUnregisterHandler(handler);
    EXPECT_EQ(editor.handles.Outstanding(), "");

    KR_HostObjectHandlerRec wrong = record;
    wrong.size = 8;
    EXPECT_DEATH(HostAppRegisterHandler(&wrong), "size 8");
    EXPECT_DEATH(HostAppUnregisterHandler(handler), "no live HostObjectHandler");
}

TEST_F(DocumentOperations, AUsageEventCarriesThePropertiesOfThePluginsMap)
{
    const Document doc = sandbox::OpenFile(source);
    const StringMap map = HostStringMapNew(1);
    HostStringMapSet(map, L"Add Update Notification", "False");
    HostStringMapSet(map, L"Pages", nullptr);
    HostStringMapSet(map, L"Add Update Notification", "True");
    EXPECT_EQ(editor.handles.Outstanding(), "1 StringMap");

    HostAppRecordUsageEvent(doc, "Edit", "RegisterNewVersion", map);
    HostAppRecordUsageEvent(doc, "Convert", "ConvertTovTL", nullptr);
    HostStringMapClear(map);
    EXPECT_EQ(HostStringMapStart(map), nullptr);
    HostAppRecordUsageEvent(nullptr, "SaveAs", "ForkcDocument", map);
    HostStringMapDestroy(map);

    const std::vector<std::string> lines = editor.events.Lines();
    EXPECT_THAT(std::vector(lines.end() - 3, lines.end()),
                ElementsAre("usage Edit RegisterNewVersion Add Update Notification=True Pages",
                            "usage Convert ConvertTovTL", "usage SaveAs ForkcDocument"));
    sandbox::CloseDocument(doc);
}

TEST_F(DocumentOperations, TheEditorsOwnMapsAndMapsThatAreGoneCannotBeChanged)
{
    const StringMap lent = sandbox::LendStringMap({{L"Pages", "3"}});
    EXPECT_DEATH(HostStringMapSet(lent, L"Pages", "4"), "a map of the editor's");
    EXPECT_DEATH(HostStringMapDestroy(lent), "a map of the editor's");
    sandbox::ReleaseStringMap(lent);

    const StringMap map = HostStringMapNew(1);
    HostStringMapDestroy(map);
    EXPECT_DEATH(HostStringMapSet(map, L"Pages", "4"), "no live StringMap");
    EXPECT_DEATH(HostAppRecordUsageEvent(nullptr, nullptr, "Action", nullptr), "category and an action");
}

TEST_F(DocumentOperations, AScriptPluginIsEnabledOnlyWhenTheUserHasNotSwitchedItOff)
{
    using enum sandbox::ScriptPluginState;
    editor.scriptPlugins.states["cDRM2.0"] = SwitchedOff;
    HostExtRefreshScriptPlugins();
    EXPECT_EQ(editor.scriptPlugins.refreshes, 1);

    struct Case
    {
        const char* name;
        int loaded, present, enabled;
        sandbox::ScriptPluginState after;
    };
    for (const Case& c :
         {Case{"veltra_review", 0, 0, 1, On}, Case{"share", 0, 1, 1, On}, Case{"cDRM2.0", 1, 0, 0, SwitchedOff}})
    {
        EXPECT_EQ(HostExtIsScriptPluginLoaded(c.name), c.loaded) << c.name;
        EXPECT_EQ(HostExtIsScriptPluginPresent(c.name), c.present) << c.name;
        EXPECT_EQ(HostExtEnableScriptPlugin(c.name, 1), c.enabled) << c.name;
        EXPECT_EQ(editor.scriptPlugins.states.at(c.name), c.after) << c.name;
    }
    EXPECT_EQ(HostExtEnableScriptPlugin("unknown", 1), 0);
    EXPECT_EQ(HostExtIsScriptPluginPresent("unknown"), 0);
    // Only a change is an event.
    EXPECT_THAT(editor.events.Lines(), ElementsAre("script-plugin veltra_review enabled"));
}
} // namespace
