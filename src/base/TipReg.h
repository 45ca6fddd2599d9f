#pragma once

#include <windows.h>

#include <optional>
#include <string>

// The values under the plug-in's key, all REG_DWORD.
namespace UserFlag
{
inline constexpr wchar_t FirstTimeRunApp[] = L"FirstTimeRunApp";
inline constexpr wchar_t HasShowPersonTooltipWnd[] = L"HasShowPersonTooltipWnd";
inline constexpr wchar_t HasPopupSettingDlg[] = L"HasPopupSettingDlg";
inline constexpr wchar_t CanShowSignInDialog[] = L"CanShowVeltraSignInDialog";
inline constexpr wchar_t CanShowSettingDialog[] = L"CanShowVeltraSettingDialog";
inline constexpr wchar_t CanShowAboutDialog[] = L"CanShowVeltraAboutDialog";
inline constexpr wchar_t AutoConvert[] = L"AutoConvertVeltra";
inline constexpr wchar_t OfficeAutoConvert[] = L"OfficeAutoConvertVeltra";
inline constexpr wchar_t Join[] = L"JoinVeltra";
inline constexpr wchar_t AllowRegisterNewVersion[] = L"AllowRegisterNewVersion";
inline constexpr wchar_t AllowStartReview[] = L"AllowStartReview";
inline constexpr wchar_t SelTabOrBrowser[] = L"SelTabOrBrowser";
inline constexpr wchar_t NotPromptSelTabOrBrowser[] = L"NotPromptSelTabOrBrowser";
inline constexpr wchar_t NotPromptForkDoc[] = L"NotPromptForkDoc";
inline constexpr wchar_t PromptResultForkDoc[] = L"PromptResultForkDoc";
inline constexpr wchar_t DoNotShowAgain[] = L"DoNotShowAgain";
inline constexpr wchar_t NotPromptInitVWSInfo[] = L"NotPromptInitVWSInfo";
inline constexpr wchar_t AlreadyOpenvTLFile[] = L"AlreadyOpenvTLFile";
} // namespace UserFlag

enum class FirstRun
{
    NotMarked = -1,
    LaterRun = 1,
    FirstRun = 2,
};

// The user's choices, below the host's own key in HKEY_CURRENT_USER. Make one for each question: nothing is cached,
// so a change by another instance of the host is seen at once.
class CVeltraTipReg
{
public:
    CVeltraTipReg();

    std::optional<DWORD> Read(const wchar_t* flag) const;
    void Write(const wchar_t* flag, DWORD value) const;

    // A dialog may be shown until its flag is 0.
    bool GetCanShowFlag(const wchar_t* flag) const;
    void SetCanShowFlag(const wchar_t* flag, bool dontShowAgain) const;

    FirstRun GetFirstTimeRunApp() const;
    void SetFirstTimeRunApp(DWORD value) const;

    bool HasPopupSettingDlg() const;
    void SaveSettingChoice(bool autoConvert, bool join) const;

    // The user's choice, unless a policy forbids it.
    bool GetAutoConvert() const;

    // The host's own data-collection preference, unless a policy forbids it.
    static bool GetCollectData();

    static bool AutoConvertPolicyAllows();
    static bool CollectDataPolicyAllows();

private:
    std::wstring m_userSubKey; // empty when the host names no key, and then nothing is stored
};

// The permissions that the user gives to others on new tracked documents.
bool ReadAllowRegisterNewVersion();
bool ReadAllowStartReview();
