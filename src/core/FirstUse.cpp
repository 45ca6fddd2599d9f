// What a user who meets the service for the first time is offered: the information page that the service leaves for
// a domain, and the sign-in and settings pages on the first occasions of using it.
#include "core/FirstUse.h"

#include "base/HostStrings.h"
#include "base/Json.h"
#include "base/MessageBoxes.h"
#include "base/Text.h"
#include "base/TipReg.h"
#include "core/VeltraApp.h"
#include "service/CloudLogin.h"
#include "ui/DocSearchBrowserDlg.h"
#include "win/ModuleState.h"
#include "win/Screen.h"

namespace
{
// Kinds of the information page.
constexpr int PromptUserCanSwitchOff = 1;

bool IsAccountPluginPresent()
{
    return theApp.m_pCloudLogin && theApp.m_pCloudLogin->IsPresent();
}

bool OffersSettingPage(const CVeltraTipReg& flags)
{
    return flags.GetCanShowFlag(UserFlag::CanShowSettingDialog) && !flags.HasPopupSettingDlg() &&
           !flags.GetAutoConvert() && !CVeltraTipReg::GetCollectData();
}

// The first tracked document is an occasion only once, and only for a user who has chosen nothing yet.
bool IsFirstOpenOffered(const CVeltraTipReg& flags)
{
    if (flags.Read(UserFlag::AlreadyOpenvTLFile) == 1u)
        return false;
    flags.Write(UserFlag::AlreadyOpenvTLFile, 1);
    return !flags.HasPopupSettingDlg() && !flags.GetAutoConvert() && !CVeltraTipReg::GetCollectData();
}

// A registered document offers a user who converts automatically, and is not signed in, to sign in.
FirstUseResult OfferSignInAfterRegistration(const std::wstring& domain, const CVeltraTipReg& flags,
                                            const PageDialogRunner& run)
{
    if (CCloudLogin::IsSignedIn(domain) || !flags.GetAutoConvert() ||
        !flags.GetCanShowFlag(UserFlag::CanShowSignInDialog))
        return FirstUseResult::NothingShown;
    ShowSignInPage(L"", FirstUseEvent::DocRegistered, run);
    return FirstUseResult::PageShown;
}
} // namespace

void ParsePromptJson(const char* json, int& type, std::wstring& url, int& sizeX, int& sizeY)
{
    if (!json)
        return;
    const Json::Value request = ParseJson(json);
    if (!request.isObject())
        return;
    if (const Json::Value& value = FindMember(request, "url"); !value.isNull())
        url = asWString(value);
    if (const Json::Value& value = FindMember(request, "type"); !value.isNull())
        type = asInt(value);
    if (const Json::Value& value = FindMember(request, "sizeX"); !value.isNull())
        sizeX = asInt(value);
    if (const Json::Value& value = FindMember(request, "sizeY"); !value.isNull())
        sizeY = asInt(value);
}

void ShowInitPrompt(int type, int sizeX, int sizeY, const std::wstring& url, const PageDialogRunner& run)
{
    if (type == PromptUserCanSwitchOff && CVeltraTipReg().Read(UserFlag::NotPromptInitVWSInfo) == 1u)
        return;

    const ModuleState moduleState;
    CDocSearchBrowserDlg dialog(GetParentWindow());
    if (sizeX != 0 && sizeY != 0)
    {
        const int dpi = GetScreenDpi();
        dialog.m_nWidth = ScaleToDpi(sizeX, dpi);
        dialog.m_nHeight = ScaleToDpi(sizeY, dpi);
    }
    dialog.m_strTitle = AskText(HostAppGetTitle);
    dialog.SetUrl(WideToMultiByteString(url));
    // The page closes the dialog itself, and may first switch pages of its kind off.
    run(dialog);
}

void ShowInitPrompt(int type, int sizeX, int sizeY, const std::wstring& url)
{
    ShowInitPrompt(type, sizeX, sizeY, url, RunPageDialogModally);
}

void SetInitPromptSuppressed(int value)
{
    CVeltraTipReg().Write(UserFlag::NotPromptInitVWSInfo, static_cast<DWORD>(value));
}

FirstUseResult OnFirstUseEvent(const std::wstring& domain, const char* event, const PageDialogRunner& run)
{
    const CVeltraTipReg flags;
    const std::string occasion = TextOrEmpty(event);
    if (occasion == FirstUseEvent::FirstTrackedDocOpened && !IsFirstOpenOffered(flags))
        return FirstUseResult::NothingShown;
    if (occasion == FirstUseEvent::DocRegistered)
        return OfferSignInAfterRegistration(domain, flags, run);

    // The convert command offers the sign-in page whatever the user said before, and stops without a sign-in.
    FirstUseResult result = FirstUseResult::NothingShown;
    const bool converting = occasion == FirstUseEvent::ConvertClicked;
    const bool signedIn = IsAccountPluginPresent() && CCloudLogin::IsSignedIn(L"");
    if ((converting || flags.GetCanShowFlag(UserFlag::CanShowSignInDialog)) && !signedIn)
    {
        const int signIn = ShowSignInPage(L"", occasion, run);
        result = FirstUseResult::PageShown;
        if (converting && signIn == 0)
            return FirstUseResult::StopConversion;
    }

    if (!OffersSettingPage(flags))
        return result;
    ShowSettingPage(L"", run);
    return FirstUseResult::PageShown;
}

FirstUseResult OnFirstUseEvent(const std::wstring& domain, const char* event)
{
    return OnFirstUseEvent(domain, event, RunPageDialogModally);
}
