#include "base/DocumentFacts.h"
#include "base/HostResources.h"
#include "base/HostStrings.h"
#include "base/MessageBoxes.h"
#include "res/StringIds.h"
#include "sandbox/editor/Documents.h"
#include "tests/support/HostTest.h"

namespace
{
constexpr int NoSuchString = 1999;
constexpr WORD TestPicture = 9000;

class HostHelpers : public HostTest
{
protected:
    HostHelpers() { LoadLanguageResources(); }
    ~HostHelpers() override { ReleaseLanguageResources(); }
};

TEST_F(HostHelpers, TextsAndPicturesComeFromOurResources)
{
    EXPECT_EQ(LoadHostCString(2105), L"The \"Kelvane Account Management\" plugin is required to use this feature. "
                                     L"Ensure it is installed and enabled, then try again.");
    EXPECT_THAT(LoadHostCString(2119), HasSubstr(L"(%s) is disabled. \r\nYou"));

    const CHostWideString text(L"untouched");
    EXPECT_FALSE(LoadHostString(NoSuchString, text.Get()));
    EXPECT_FALSE(LoadHostString(IDS_HIDE, nullptr));
    EXPECT_EQ(text.Text(), L"untouched");
    EXPECT_TRUE(LoadHostString(IDS_HIDE, text.Get()));
    EXPECT_EQ(text.Text(), L"Hide");

    EXPECT_TRUE(LoadHostBitmap(TestPicture));
    EXPECT_FALSE(LoadHostBitmap(TestPicture + 1));
}

TEST_F(HostHelpers, MessageBoxesGetTheRightCaption)
{
    answer = IDYES;
    const HWND parent = editor.frame.Handle();
    EXPECT_EQ(HostMessageBoxById(IDS_PLEASE_LOG_IN, MB_YESNO, parent), IDYES);
    HostMessageBox(L"text", nullptr, MB_OK, parent);
    HostMessageBox(L"text", L"", MB_OK, parent);

    EXPECT_THAT(messages,
                ElementsAre(testing::FieldsAre(L"Please log in.", L"Lumora PDF Editor", MB_YESNO, parent, L""),
                            testing::FieldsAre(L"text", L"Kelvane LumoraPDF", MB_OK, parent, L""),
                            testing::FieldsAre(L"text", L"", MB_OK, parent, L"")));
}

TEST_F(HostHelpers, AMessageWithoutItsTextCountsAsCancelled)
{
    EXPECT_EQ(HostMessageBoxById(NoSuchString, MB_YESNO, nullptr), IDCANCEL);
    ReleaseLanguageResources();
    EXPECT_EQ(HostMessageBoxById(IDS_PLEASE_LOG_IN, MB_YESNO, nullptr), IDCANCEL);
    EXPECT_EQ(HostMessageBox(L"text", L"", MB_YESNO, nullptr), IDCANCEL);
    EXPECT_THAT(messages, IsEmpty());
}

TEST_F(HostHelpers, PromptsOpenAboveTheWindowThatDisablesTheFrame)
{
    Window dialog;
    dialog.Create({.className = L"TestDialog", .style = WS_POPUP, .parent = editor.frame.Handle()});
    SetActiveWindow(dialog.Handle());
    EXPECT_EQ(GetParentWindow(), editor.frame.Handle());
    EnableWindow(editor.frame.Handle(), FALSE);
    EXPECT_EQ(GetParentWindow(), dialog.Handle());
}

TEST_F(HostHelpers, WhatADocumentLacksIsEmpty)
{
    PutFile(L"C:\\a\\own.pdf", "12345");
    PutFile(L"C:\\a\\copy.pdf", "123");
    const Document full = sandbox::AddDocument({L"C:\\a\\own.pdf", L"Password Encryption"}, {{"Author", L"Zoë"}});
    EXPECT_EQ(GetDocInfoString(full, "Author"), L"Zoë");
    EXPECT_EQ(GetDocInfoString(full, "CreationDate"), L"");
    EXPECT_EQ(GetDocAttributeText(full), L"Password Encryption");
    EXPECT_EQ(GetDocFileSize(full), 5u);
    EXPECT_EQ(GetDocFileSize(full, L"C:\\a\\copy.pdf"), 3u);

    const Document bare = sandbox::AddDocument({L"C:\\a\\gone.pdf"});
    EXPECT_EQ(GetDocInfoString(bare, "Author"), L"");
    EXPECT_EQ(GetDocAttributeText(bare), L"");
    EXPECT_EQ(GetDocFileSize(bare), 0u);
}
} // namespace
