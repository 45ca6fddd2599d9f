#include "Deployment.h"
#include "base/HostStrings.h"
#include "base/Registry.h"
#include "base/TipReg.h"
#include "core/GlobalHandler.h"
#include "res/DialogIds.h"
#include "sandbox/common/Cng.h"
#include "tests/support/PluginTest.h"
#include "win/Module.h"

#include <array>

namespace
{
constexpr std::array ShownControls{
    IDC_PREF_AUTO_CONVERT,     IDC_PREF_OFFICE_AUTO_CONVERT,        IDC_PREF_PAGES_IN_HOST,
    IDC_PREF_PAGES_IN_BROWSER, IDC_PREF_ALLOW_REGISTER_NEW_VERSION, IDC_PREF_ALLOW_START_REVIEW};
// What apply writes, in this order.
constexpr std::array WrittenValues{L"AutoConvertVeltra",       L"OfficeAutoConvertVeltra", L"HasPopupSettingDlg",
                                   L"AllowRegisterNewVersion", L"AllowStartReview",        L"SelTabOrBrowser"};

constexpr wchar_t PolicyKey[] = L"Software\\Policies\\Kelvane\\LumoraPDF\\VTL\\Preferences";

void Store(const wchar_t* name, DWORD value)
{
    ASSERT_TRUE(WriteRegValue(HKEY_CURRENT_USER, PluginKey, name, value));
}

void StoreAll(DWORD value)
{
    for (const wchar_t* name : {L"AutoConvertVeltra", L"OfficeAutoConvertVeltra", L"AllowRegisterNewVersion",
                                L"AllowStartReview", L"SelTabOrBrowser"})
        Store(name, value);
}

void DeployStore(const char* name, int mode)
{
    const std::string xml = R"(<Store version="9.0.1"><Profstore><Preferences><E Text=")" + std::string(name) +
                            R"(" Mode=")" + std::to_string(mode) + R"("/></Preferences></Profstore></Store>)";
    PutFile(GetExecutableFolder() + L"\\ProfStore\\ProfStore.xml",
            sandbox::ApplyPassPhrase(Deployment::ProfileStorePassPhrase, xml));
}

// The host's side of the page: a visible window that the page is made in, as the editor's preferences dialog is.
class PreferencePage : public PluginTest
{
protected:
    PreferencePage()
    {
        host = CreateWindowW(L"Static", L"Preferences", WS_POPUP | WS_VISIBLE, 0, 0, 700, 500, editor.frame.Handle(),
                             {}, {}, {});
    }
    ~PreferencePage() override { DestroyWindow(host); }

    const KR_PreferencePageCallbacksRec& Record() const { return *editor.registered.preferencePage; }

    HWND Open()
    {
        editor.preferencePageWindow = {};
        Record().create(Record().clientData, host);
        const HWND page = editor.preferencePageWindow.page;
        ShowWindow(page, SW_SHOW);
        return page;
    }
    void Apply() const { Record().apply(Record().clientData); }
    void Close() const { Record().destroy(Record().clientData); }

    // One letter a control: x checked, - clear, upper case when disabled (X, _), and a space when hidden.
    std::string Shown() const
    {
        std::string shown;
        const HWND page = editor.preferencePageWindow.page;
        for (const int id : ShownControls)
        {
            const HWND control = GetDlgItem(page, id);
            const bool checked = IsDlgButtonChecked(page, id) == BST_CHECKED;
            if (!IsWindowVisible(control))
                shown += ' ';
            else if (IsWindowEnabled(control))
                shown += checked ? 'x' : '-';
            else
                shown += checked ? 'X' : '_';
        }
        return shown;
    }

    static std::vector<std::optional<DWORD>> Written()
    {
        std::vector<std::optional<DWORD>> values;
        values.reserve(WrittenValues.size());
        for (const wchar_t* name : WrittenValues)
            values.push_back(ReadRegDWORD(HKEY_CURRENT_USER, PluginKey, name));
        return values;
    }

    // Those reported since the event of that number.
    std::vector<std::string> UsageChoices(size_t since) const
    {
        std::vector<std::string> choices;
        const std::vector<std::string> lines = editor.events.Lines();
        for (size_t line = since; line < lines.size(); ++line)
        {
            if (lines[line].starts_with("usage-choice "))
                choices.push_back(lines[line]);
        }
        return choices;
    }

    void Click(int id) const { SendDlgItemMessageW(editor.preferencePageWindow.page, id, BM_CLICK, 0, 0); }

    HWND host = nullptr;
};

TEST_F(PreferencePage, ShowsTheStoredChoicesAndPoliciesAndWritesWhatItShows)
{
    const std::string inTab = "usage-choice KX_Veltra_ShowWebPagesInTab";
    const std::string inBrowser = "usage-choice KX_Veltra_ShowWebPagesInBrowser";
    const DWORD none = static_cast<DWORD>(-1);
    const struct
    {
        const char* name;
        std::function<void()> arrange;
        std::string shown;
        std::vector<std::optional<DWORD>> written;
        std::string pagesChoice;
    } cases[] = {
        {"a fresh profile", [] {}, "--x-x-", {0, 0, 1, 1, 0, 0}, inTab},
        {"all on", [] { StoreAll(1); }, "xx-xxx", {1, 1, 1, 1, 1, 1}, inBrowser},
        {"numbers other than 0 and 1", [] { StoreAll(2); }, "------", {0, 0, 1, 0, 0, none}, inBrowser},
        {"a registry policy against conversion",
         [] {
             StoreAll(1);
             ASSERT_TRUE(WriteRegValue(HKEY_LOCAL_MACHINE, PolicyKey, L"AutoConvertVeltra", 1));
         },
         "__-xxx",
         {0, 0, 1, 1, 1, 1},
         inBrowser},
        {"a policy of another number",
         [] {
             StoreAll(1);
             ASSERT_TRUE(WriteRegValue(HKEY_CURRENT_USER, PolicyKey, L"AutoConvertVeltra", 2));
         },
         "xx-xxx",
         {1, 1, 1, 1, 1, 1},
         inBrowser},
        {"a profile store against Office conversion",
         [] {
             StoreAll(1);
             DeployStore("OfficeAutoConvertVeltra", 1);
         },
         "x_-xxx",
         {1, 0, 1, 1, 1, 1},
         inBrowser},
        {"the reader, whose hidden Office box is still written",
         [this] {
             StoreAll(1);
             editor.facts.name = "Kelvane Reader";
         },
         "x -xxx",
         {1, 1, 1, 1, 1, 1},
         inBrowser},
    };
    Load();
    for (const auto& [name, arrange, shown, written, pagesChoice] : cases)
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, PluginKey);
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Policies");
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Policies");
        DeleteFileW((GetExecutableFolder() + L"\\ProfStore\\ProfStore.xml").c_str());
        editor.facts.name = "Kelvane LumoraPDF";
        const size_t eventsBefore = editor.events.Lines().size();
        arrange();

        Open();
        EXPECT_EQ(Shown(), shown) << name;
        Apply();
        Close();
        EXPECT_EQ(Written(), written) << name;
        EXPECT_THAT(UsageChoices(eventsBefore), ElementsAre(pagesChoice, "usage-choice KX_Veltra_UseVeltraFormat"))
            << name;
    }
}

TEST_F(PreferencePage, ShowsTheSameDefaultPermissionsAsTheirReaders)
{
    Load();
    Open();
    EXPECT_EQ(IsDlgButtonChecked(editor.preferencePageWindow.page, IDC_PREF_ALLOW_REGISTER_NEW_VERSION) == BST_CHECKED,
              ReadAllowRegisterNewVersion());
    EXPECT_EQ(IsDlgButtonChecked(editor.preferencePageWindow.page, IDC_PREF_ALLOW_START_REVIEW) == BST_CHECKED,
              ReadAllowStartReview());
    Close();
}

TEST_F(PreferencePage, OfficeConversionIsNeverLeftOnWithoutAutomaticConversion)
{
    Load();
    Open();
    Click(IDC_PREF_OFFICE_AUTO_CONVERT);
    EXPECT_EQ(Shown().substr(0, 2), "xx");
    Click(IDC_PREF_OFFICE_AUTO_CONVERT);
    EXPECT_EQ(Shown().substr(0, 2), "x-");
    Click(IDC_PREF_OFFICE_AUTO_CONVERT);
    Click(IDC_PREF_AUTO_CONVERT);
    EXPECT_EQ(Shown().substr(0, 2), "--");
    Click(IDC_PREF_AUTO_CONVERT);
    EXPECT_EQ(Shown().substr(0, 2), "x-");
    Click(IDC_PREF_ALLOW_START_REVIEW);
    Click(IDC_PREF_PAGES_IN_BROWSER);
    EXPECT_EQ(Shown(), "x--xxx");

    Apply();
    Close();
    EXPECT_EQ(Written(), (std::vector<std::optional<DWORD>>{1, 0, 1, 1, 1, 1}));
}

TEST_F(PreferencePage, IsTitledAndWordedForItsHostAndHasOneWindowAtATime)
{
    Load();
    {
        CHostWideString title;
        Record().getTitle(Record().clientData, title.Get());
        EXPECT_EQ(title.Text(), L"Veltra");
    }

    const auto text = [this](int id) {
        wchar_t buffer[256]{};
        GetDlgItemTextW(editor.preferencePageWindow.page, id, buffer, 256);
        return std::wstring(buffer);
    };
    const auto top = [this](int id) {
        RECT place{};
        GetWindowRect(GetDlgItem(editor.preferencePageWindow.page, id), &place);
        return place.top;
    };

    const HWND first = Open();
    EXPECT_EQ(editor.preferencePageWindow.host, host);
    EXPECT_EQ(editor.preferencePageWindow.title, L"Veltra");
    EXPECT_EQ(GetParent(first), host);
    EXPECT_EQ(text(IDC_PREF_PAGES_IN_HOST),
              L"Open web page within Lumora PDF Editor (Please upgrade to IE10 or higher version)");
    const LONG autoConvertTop = top(IDC_PREF_AUTO_CONVERT);
    const LONG officeTop = top(IDC_PREF_OFFICE_AUTO_CONVERT);

    // A second create without a destroy replaces the window.
    editor.facts.name = "Kelvane Reader";
    editor.facts.title = L"Reader";
    const HWND second = Open();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(text(IDC_PREF_PAGES_IN_HOST), L"Open web page within Reader (Please upgrade to IE10 or higher version)");
    EXPECT_EQ(top(IDC_PREF_AUTO_CONVERT), autoConvertTop + (officeTop - autoConvertTop) / 2);

    Close();
    EXPECT_FALSE(IsWindow(second));
    EXPECT_EQ(CGlobalHandler::GetInstance().m_pPreferencePage, nullptr);
    // Without a page, apply writes nothing and destroy does nothing.
    Apply();
    Close();
    EXPECT_EQ(ReadRegDWORD(HKEY_CURRENT_USER, PluginKey, L"HasPopupSettingDlg"), std::nullopt);
}
} // namespace
