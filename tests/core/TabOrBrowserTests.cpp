// Where the service's pages open: the stored choice, and the question when there is none to go by.
#include "base/HostResources.h"
#include "base/Registry.h"
#include "core/GlobalHandler.h"
#include "res/DialogIds.h"
#include "res/PictureIds.h"
#include "sdk/HostUi.h"
#include "tests/support/PluginTest.h"

#include <array>
#include <optional>

namespace
{
constexpr wchar_t Choice[] = L"SelTabOrBrowser";
constexpr wchar_t NotPrompt[] = L"NotPromptSelTabOrBrowser";
constexpr int Neither = -1;

enum class Answer
{
    NoQuestion, // the question must not be asked
    OK,
    Cancel,
    CloseBox,
};

// What the user does in the question.
struct User
{
    Answer answer = Answer::NoQuestion;
    int click = Neither; // the radio button of that index
    bool untick = false;
};

// What the question showed before the user acted.
struct Seen
{
    bool asked = false;
    int preset = Neither;
    bool remembersAtFirst = false;
    std::wstring caption;
    std::wstring sentence;
    std::array<LONG, 2> pictureTypes{};
};
const User* g_user = nullptr;
Seen* g_seen = nullptr;

constexpr std::array Radios{IDC_TAB_OR_BROWSER_TAB, IDC_TAB_OR_BROWSER_BROWSER};

std::wstring TextOf(HWND window)
{
    wchar_t text[512]{};
    GetWindowTextW(window, text, 512);
    return text;
}

void CALLBACK AnswerQuestion(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND dialog = FindWindowW(L"#32770", L"Lumora PDF Editor");
    if (!dialog || !IsWindowVisible(dialog))
        return;
    KillTimer(nullptr, timer);
    const User& user = *g_user;
    Seen& seen = *g_seen;
    seen.asked = true;
    seen.caption = TextOf(dialog);
    seen.sentence = TextOf(GetDlgItem(dialog, IDC_TAB_OR_BROWSER_TEXT));
    for (size_t index = 0; index < Radios.size(); ++index)
    {
        if (IsDlgButtonChecked(dialog, Radios[index]) == BST_CHECKED)
            seen.preset = static_cast<int>(index);
    }
    seen.remembersAtFirst = IsDlgButtonChecked(dialog, IDC_TAB_OR_BROWSER_REMEMBER) == BST_CHECKED;
    for (const int id : {IDC_TAB_OR_BROWSER_TAB_PICTURE, IDC_TAB_OR_BROWSER_BROWSER_PICTURE})
        seen.pictureTypes[id - IDC_TAB_OR_BROWSER_TAB_PICTURE] =
            GetWindowLongW(GetDlgItem(dialog, id), GWL_STYLE) & SS_TYPEMASK;

    if (user.click != Neither)
        SendDlgItemMessageW(dialog, Radios[static_cast<size_t>(user.click)], BM_CLICK, 0, 0);
    if (user.untick)
        SendDlgItemMessageW(dialog, IDC_TAB_OR_BROWSER_REMEMBER, BM_CLICK, 0, 0);
    switch (user.answer)
    {
    case Answer::OK:
        SendDlgItemMessageW(dialog, IDOK, BM_CLICK, 0, 0);
        break;
    case Answer::NoQuestion:
    case Answer::Cancel:
        SendDlgItemMessageW(dialog, IDCANCEL, BM_CLICK, 0, 0);
        break;
    case Answer::CloseBox:
        PostMessageW(dialog, WM_CLOSE, 0, 0);
        break;
    }
}

class TabOrBrowser : public PluginTest
{
protected:
    void SetUp() override { Load(); }

    static void Store(const wchar_t* name, std::optional<DWORD> value)
    {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, PluginKey, name);
        if (value)
        {
            ASSERT_TRUE(WriteRegValue(HKEY_CURRENT_USER, PluginKey, name, *value));
        }
    }
    static std::optional<DWORD> Stored(const wchar_t* name) { return ReadRegDWORD(HKEY_CURRENT_USER, PluginKey, name); }

    std::vector<std::string> UsageChoicesSince(size_t first) const
    {
        std::vector<std::string> choices;
        const std::vector<std::string> lines = editor.events.Lines();
        for (size_t line = first; line < lines.size(); ++line)
        {
            if (lines[line].starts_with("usage-choice "))
                choices.push_back(lines[line].substr(lines[line].find(' ') + 1));
        }
        return choices;
    }

    // Asks, with the user answering as told.
    static int Select(const User& user, Seen& seen)
    {
        g_user = &user;
        g_seen = &seen;
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, AnswerQuestion);
        const int result = CGlobalHandler::SelectTabOrBrowser();
        KillTimer(nullptr, timer);
        g_user = nullptr;
        g_seen = nullptr;
        return result;
    }
};

TEST_F(TabOrBrowser, AnswersFromTheStoredChoiceOrAsksAndStoresWhatTheUserChose)
{
    constexpr std::optional<DWORD> absent;
    const std::vector<std::string> none;
    const std::vector<std::string> inTab{"KX_Veltra_ShowWebPagesInTab"};
    const std::vector<std::string> inBrowser{"KX_Veltra_ShowWebPagesInBrowser"};
    const struct
    {
        const char* name;
        std::optional<DWORD> choice, notPrompt;
        User user;
        int preset;
        int result;
        std::optional<DWORD> choiceAfter, notPromptAfter;
        std::vector<std::string> reported;
    } cases[] = {
        {"remembered browser", 1, 1, {}, Neither, 1, 1, 1, none},
        {"remembered without a choice", absent, 1, {}, Neither, 0, absent, 1, none},
        {"remembered, another number", 5, 1, {}, Neither, 5, 5, 1, none},
        {"a fresh profile, OK", absent, absent, {.answer = Answer::OK}, 0, 0, 0, 1, inTab},
        {"browser, kept", 0, 0, {.answer = Answer::OK, .click = 1}, 0, 1, 1, 1, inBrowser},
        {"browser, not kept",
         0,
         absent,
         {.answer = Answer::OK, .click = 1, .untick = true},
         0,
         1,
         0,
         absent,
         inBrowser},
        {"the stored browser is preset", 1, 0, {.answer = Answer::OK}, 1, 1, 1, 1, inBrowser},
        {"cancel stores the tab", 1, absent, {.answer = Answer::Cancel, .click = 1}, 1, 0, 0, 1, none},
        {"the close box cancels", 1, absent, {.answer = Answer::CloseBox}, 1, 0, 0, 1, none},
        {"cancel, not kept", 1, absent, {.answer = Answer::Cancel, .untick = true}, 1, 0, 1, absent, none},
        {"another number presets neither", 2, absent, {.answer = Answer::OK}, Neither, 1, 1, 1, inBrowser},
    };
    for (const auto& [name, choice, notPrompt, user, preset, result, choiceAfter, notPromptAfter, reported] : cases)
    {
        Store(Choice, choice);
        Store(NotPrompt, notPrompt);
        const size_t eventsBefore = editor.events.Lines().size();
        Seen seen;
        EXPECT_EQ(Select(user, seen), result) << name;
        EXPECT_EQ(seen.asked, user.answer != Answer::NoQuestion) << name;
        EXPECT_EQ(Stored(Choice), choiceAfter) << name;
        EXPECT_EQ(Stored(NotPrompt), notPromptAfter) << name;
        EXPECT_EQ(UsageChoicesSince(eventsBefore), reported) << name;
        if (seen.asked)
        {
            EXPECT_EQ(seen.preset, preset) << name;
            EXPECT_TRUE(seen.remembersAtFirst) << name;
        }
    }
}

TEST_F(TabOrBrowser, TheQuestionNamesTheHostAndShowsBothPictures)
{
    Seen seen;
    Select({.answer = Answer::Cancel}, seen);
    ASSERT_TRUE(seen.asked);
    EXPECT_EQ(seen.caption, L"Lumora PDF Editor");
    EXPECT_THAT(seen.sentence, StartsWith(L"Do you want to change the way to display Veltra webpages? The current "
                                          L"setting is opening with Kelvane LumoraPDF. It can be changed"));
    EXPECT_THAT(seen.pictureTypes, testing::Each(LONG{SS_OWNERDRAW}));

    for (const auto [id, width, height] : {std::array{IDB_PAGES_IN_TAB, 192, 149}, {IDB_PAGES_IN_BROWSER, 194, 150}})
    {
        const UniqueHostBitmap picture = LoadHostBitmap(static_cast<WORD>(id));
        ASSERT_TRUE(picture) << id;
        EXPECT_EQ(HostBitmapGetWidth(picture.Get()), width);
        EXPECT_EQ(HostBitmapGetHeight(picture.Get()), height);
    }
}
} // namespace
