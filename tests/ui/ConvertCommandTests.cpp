// Making an ordinary document a tracked one: in place, beside its source, or where the user chooses.
#include "base/TipReg.h"
#include "service/AppRegistration.h"
#include "tests/ui/CommandTest.h"
#include "tracking/DomainAccess.h"
#include "ui/UiEventHandler.h"

namespace
{
constexpr wchar_t ConvertFailed[] = L"Failed to convert to Veltra document. Please try again later.";

// Presses the button of the save dialog once it shows, from the dialog's own message loop.
class SaveDialogPresser
{
public:
    explicit SaveDialogPresser(int button) : m_timer(SetTimer(nullptr, 0, 100, Tick))
    {
        s_button = button;
        s_pressed = 0;
    }
    SaveDialogPresser(const SaveDialogPresser&) = delete;
    SaveDialogPresser& operator=(const SaveDialogPresser&) = delete;
    ~SaveDialogPresser() { KillTimer(nullptr, m_timer); }

    static inline int s_pressed = 0;

private:
    static BOOL CALLBACK PressIn(HWND window, LPARAM)
    {
        std::array<wchar_t, 16> name{};
        GetClassNameW(window, name.data(), static_cast<int>(name.size()));
        if (std::wstring(name.data()) != L"#32770" || !IsWindowVisible(window))
            return TRUE;
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(s_button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(window, s_button)));
        ++s_pressed;
        return FALSE;
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (s_pressed == 0)
            EnumThreadWindows(GetCurrentThreadId(), PressIn, 0);
    }

    static inline int s_button = IDOK;
    UINT_PTR m_timer;
};

class ConvertCommand : public CommandTest
{
protected:
    void Convert(Document doc, int kind = 0) { CUserUIEventHandler::OnClickedConvertTovTL(doc, kind); }

    // A converted document has new ids, in its record and in its file's store.
    void ExpectConverted(Document doc)
    {
        const TrackedDocRecord record = theApp.GetDocRecord(doc);
        EXPECT_TRUE(record.tracked);
        EXPECT_THAT(record.docIdUrl, StartsWith(domain + L"/cDocID/{"));
        EXPECT_THAT(record.versionIdUrl, StartsWith(domain + L"/cVersionID/{"));
        EXPECT_EQ(record.saveMode, SaveMode::Plain);
        EXPECT_EQ(IdsOf(doc).document.first, WideToUtf8String(record.docId));
        EXPECT_TRUE(EventSeen("usage Convert ConvertTovTL"));
        EXPECT_THAT(MessageTexts(), Not(Contains(ConvertFailed)));
    }

    // One whose save failed is as it was: no ids in its record or its store, so that it can still be converted.
    void ExpectUnconverted(Document doc)
    {
        const TrackedDocRecord record = theApp.GetDocRecord(doc);
        EXPECT_FALSE(record.tracked);
        EXPECT_EQ(record.docIdUrl, L"");
        EXPECT_EQ(record.versionIdUrl, L"");
        EXPECT_EQ(record.docId, L"");
        EXPECT_EQ(IdsOf(doc).document.first, "");
        EXPECT_EQ(IdsOf(doc).version.first, "");
        EXPECT_FALSE(EventSeen("usage Convert ConvertTovTL"));
    }

    const std::wstring source = L"C:\\docs\\a.pdf";
};

TEST_F(ConvertCommand, WithoutTheTrackedFormatTheDocumentIsSavedInPlace)
{
    const Document doc = OpenOrdinary(source);
    sandbox::MarkChanged(doc);
    Convert(doc);
    ExpectConverted(doc);
    EXPECT_EQ(AskText(HostDocGetFilePath, doc), source);
    EXPECT_TRUE(PathExists(source));
    EXPECT_EQ(theApp.GetDocRecord(doc).ownerUserId, UserId);
}

TEST_F(ConvertCommand, InTheTrackedFormatTheDocumentGoesOnUnderAFreeNameBesideItsSource)
{
    editor.facts.usesTrackedExtension = true;
    const struct
    {
        bool taken;
        const wchar_t* target;
    } cases[] = {{false, L"C:\\docs\\a.vtl"}, {true, L"C:\\docs\\a(1).vtl"}};
    for (const auto& [taken, target] : cases)
    {
        DeleteFileW(L"C:\\docs\\a.vtl");
        DeleteFileW(L"C:\\docs\\a(1).vtl");
        if (taken)
            PutFile(L"C:\\docs\\a.vtl", "taken");
        const Document doc = OpenOrdinary(source);
        sandbox::MarkChanged(doc);
        Convert(doc);
        ASSERT_TRUE(IsOpen(doc)) << "the document is not closed and opened again";
        ExpectConverted(doc);
        EXPECT_EQ(AskText(HostDocGetFilePath, doc), target);
        EXPECT_FALSE(PathExists(source)) << "the source goes";
        sandbox::CloseDocument(doc);
    }
}

// Whatever fails, the source keeps its bytes. A converted file that was written stays, since it holds the user's
// changes: the document goes on under it, or is opened from it after the save dialog, without ids.
TEST_F(ConvertCommand, AFailedConversionInTheTrackedFormatKeepsTheSourceByteForByte)
{
    editor.facts.usesTrackedExtension = true;
    const std::wstring converted = L"C:\\docs\\a.vtl";
    const struct
    {
        bool dialog;
        bool saveFails;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto& [dialog, saveFails] : cases)
    {
        SCOPED_TRACE(testing::Message() << "dialog " << dialog << ", save fails " << saveFails);
        editor.facts.convertAsksForTarget = dialog;
        DeleteFileW(converted.c_str());
        const Document doc = OpenOrdinary(source);
        const std::optional<std::string> bytes = ReadWholeFile(source);
        sandbox::MarkChanged(doc);
        editor.failSaves = saveFails;
        if (!saveFails)
            library.Fail("UploadcDocVersionInfo");
        {
            const SaveDialogPresser presser(IDOK);
            Convert(doc);
        }
        EXPECT_EQ(ReadWholeFile(source), bytes);
        EXPECT_EQ(PathExists(converted), !saveFails);
        EXPECT_EQ(std::ranges::count(MessageTexts(), std::wstring(ConvertFailed)), saveFails ? 0 : 1);
        EXPECT_EQ(IsOpen(doc), saveFails || !dialog);
        const Document after = IsOpen(doc) ? doc : editor.activeDocument;
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(AskText(HostDocGetFilePath, after), saveFails ? source : converted);
        EXPECT_EQ(sandbox::ObjectOf(after).changed, saveFails);
        ExpectUnconverted(after);

        editor.failSaves = false;
        library.Fail("UploadcDocVersionInfo", 0);
        sandbox::CloseDocument(after);
        messages.clear();
        ForgetEvents();
    }
}

TEST_F(ConvertCommand, AFailedSaveLeavesTheDocumentWithoutIdsAndItsSourceInPlace)
{
    for (const bool trackedFormat : {false, true})
    {
        editor.facts.usesTrackedExtension = trackedFormat;
        const Document doc = OpenOrdinary(source);
        editor.failSaves = true;
        Convert(doc);
        ExpectUnconverted(doc);
        EXPECT_TRUE(PathExists(source));
        EXPECT_THAT(messages, IsEmpty()) << "the undo is silent";

        editor.failSaves = false;
        Convert(doc);
        ExpectConverted(doc);
        sandbox::CloseDocument(doc);
        messages.clear();
        ForgetEvents();
    }
}

TEST_F(ConvertCommand, OnlyTheRibbonsConversionReportsAFailedUpload)
{
    library.Fail("UploadcDocVersionInfo");
    const std::pair<int, size_t> cases[] = {{0, 1}, {2, 0}};
    for (const auto& [kind, shown] : cases)
    {
        const Document doc = OpenOrdinary(source);
        sandbox::MarkChanged(doc);
        Convert(doc, kind);
        EXPECT_EQ(std::ranges::count(MessageTexts(), std::wstring(ConvertFailed)), static_cast<int>(shown)) << kind;
        EXPECT_FALSE(theApp.GetDocRecord(doc).tracked);
        sandbox::CloseDocument(doc);
        messages.clear();
    }
}

TEST_F(ConvertCommand, ThroughTheSaveDialogTheConvertedFileIsOpenedInPlaceOfTheDocument)
{
    editor.facts.usesTrackedExtension = true;
    editor.facts.convertAsksForTarget = true;
    // The dialog proposes the source's name without its extension, beside it.
    const struct
    {
        std::wstring source;
        std::wstring converted;
    } cases[] = {
        {source, L"C:\\docs\\a.vtl"},
        {L"C:\\docs.2026\\report", L"C:\\docs.2026\\report.vtl"}, // a folder's full stop is no extension
    };
    for (const auto& [from, to] : cases)
    {
        SCOPED_TRACE(WideToUtf8String(from));
        const Document doc = OpenOrdinary(from);
        {
            const SaveDialogPresser presser(IDOK);
            Convert(doc);
            EXPECT_EQ(SaveDialogPresser::s_pressed, 1);
        }

        EXPECT_FALSE(IsOpen(doc));
        ASSERT_NE(editor.activeDocument, nullptr);
        EXPECT_EQ(AskText(HostDocGetFilePath, editor.activeDocument), to);
        EXPECT_TRUE(EventSeen("usage Convert ConvertTovTL"));
        EXPECT_THAT(MessageTexts(), Not(Contains(ConvertFailed))) << "judged by the document that was saved";
    }
}

TEST_F(ConvertCommand, ThroughTheSaveDialogAFailedSaveKeepsTheDocumentOpenWithItsChanges)
{
    editor.facts.usesTrackedExtension = true;
    editor.facts.convertAsksForTarget = true;
    const Document doc = OpenOrdinary(source);
    sandbox::MarkChanged(doc);
    editor.failSaves = true;
    {
        const SaveDialogPresser presser(IDOK);
        Convert(doc);
    }
    ASSERT_TRUE(IsOpen(doc));
    EXPECT_TRUE(sandbox::ObjectOf(doc).changed);
    EXPECT_EQ(AskText(HostDocGetFilePath, doc), source);
    ExpectUnconverted(doc);
}

TEST_F(ConvertCommand, ACancelledSaveDialogChangesNothing)
{
    editor.facts.usesTrackedExtension = true;
    editor.facts.convertAsksForTarget = true;
    const Document doc = OpenOrdinary(source);
    {
        const SaveDialogPresser presser(IDCANCEL);
        Convert(doc);
    }
    ASSERT_TRUE(IsOpen(doc));
    ExpectUnconverted(doc);
    EXPECT_FALSE(PathExists(L"C:\\docs\\a.vtl"));
}

// The domain's application id comes from a job that waits for the service. A save meanwhile registers nothing, and a
// conversion says that it failed; once the id is there, the next save registers the document under it.
TEST_F(ConvertCommand, BeforeTheApplicationIdArrivesASaveRegistersNothingAndOneAfterwardsDoes)
{
    const DWORD autoConvert = 1;
    SetRegBytes(HKEY_CURRENT_USER, PluginKey, L"AutoConvertVeltra", REG_DWORD,
                {reinterpret_cast<const char*>(&autoConvert), sizeof(autoConvert)});
    CVeltraTipReg().Write(UserFlag::CanShowSignInDialog, 0);
    records.Update(domain, [](DomainApiRecord& record) { record.cAppID.clear(); });
    library.Hold("LoadcAppID", true);
    EnsureAppId(domain, true);
    ASSERT_TRUE(Eventually([&] { return library.WaitingCalls("LoadcAppID") == 1; }));

    const Document doc = OpenOrdinary(source);
    sandbox::MarkChanged(doc);
    ASSERT_TRUE(sandbox::SaveDocument(doc));
    ExpectUnconverted(doc);

    // The service answers while the user reads of the failure.
    answersWhen = [&] {
        library.Hold("LoadcAppID", false);
        return !GetDomainAppId(domain).empty();
    };
    sandbox::MarkChanged(doc);
    Convert(doc);
    EXPECT_THAT(MessageTexts(), ElementsAre(ConvertFailed));
    ExpectUnconverted(doc);
    EXPECT_EQ(theApp.GetDocRecord(doc).saveMode, SaveMode::Plain);
    EXPECT_THAT(library.Calls("UploadcDocVersionInfo"), IsEmpty());

    sandbox::MarkChanged(doc);
    ASSERT_TRUE(sandbox::SaveDocument(doc));
    const TrackedDocRecord record = theApp.GetDocRecord(doc);
    EXPECT_TRUE(record.tracked);
    EXPECT_EQ(record.cAppID, L"sandbox-app");
    EXPECT_EQ(IdsOf(doc).document.first, WideToUtf8String(record.docId));
    const std::vector<Call> uploads = library.Calls("UploadcDocVersionInfo");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0][0], "sandbox-app");
}
} // namespace
