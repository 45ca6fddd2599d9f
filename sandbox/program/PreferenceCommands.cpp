#include "sandbox/program/CommandSteps.h"

#include "Deployment.h"
#include "base/Files.h"
#include "base/Registry.h"
#include "base/Text.h"
#include "sandbox/common/Cng.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Editor.h"
#include "sandbox/editor/PreferencesWindow.h"
#include "win/Module.h"

namespace sandbox
{
namespace
{
struct Policy
{
    std::wstring name;
    DWORD value;
};

// "NAME NUMBER"
Policy PolicyOf(const CommandCall& call)
{
    const size_t space = call.argument.find(L' ');
    if (space == std::wstring::npos)
        Fault("a policy takes a name and a number");
    return {call.argument.substr(0, space),
            static_cast<DWORD>(LeadingNumber(WideToUtf8String(call.argument.substr(space + 1))))};
}

bool PageIsAdded(const CommandCall&)
{
    return TheEditor().registered.preferencePage.has_value();
}

// It stays in the dialog while the script presses its buttons.
void OpenPreferences(const CommandCall&)
{
    PreferencesWindow::Show(TheEditor().frame.Handle());
}

// "policy NAME NUMBER": what an administrator deploys for every user of the machine, for the editor or the reader
// that the editor is.
void DeployPolicy(const CommandCall& call)
{
    const Policy policy = PolicyOf(call);
    const std::wstring product = TheEditor().facts.name == "Kelvane LumoraPDF" ? L"LumoraPDF" : L"Reader";
    const std::wstring key = L"Software\\Policies\\Kelvane\\" + product + L"\\VTL\\Preferences";
    if (!WriteRegValue(HKEY_LOCAL_MACHINE, key, policy.name.c_str(), policy.value))
        Fault("the policy cannot be written");
}

// "policy-store NAME NUMBER": a profile store beside the editor that holds this one policy, for this version of the
// editor, enciphered as the deployment tools do.
void DeployProfileStore(const CommandCall& call)
{
    const Policy policy = PolicyOf(call);
    const std::wstring& version = TheEditor().facts.version;
    const std::string storeVersion = WideToUtf8String(version.substr(0, version.rfind(L'.')));
    const std::string xml = "<Store version=\"" + storeVersion + "\"><Profstore><Preferences><Entry Text=\"" +
                            WideToUtf8String(policy.name) + "\" Mode=\"" + std::to_string(policy.value) +
                            "\"/></Preferences></Profstore></Store>";
    const std::wstring folder = GetExecutableFolder() + L"\\ProfStore";
    if (!CreateDirectoryPath(folder) ||
        !WriteWholeFile(folder + L"\\ProfStore.xml", ApplyPassPhrase(Deployment::ProfileStorePassPhrase, xml)))
        Fault("the profile store cannot be written");
}

constexpr Command Commands[] = {
    {"preferences", PageIsAdded, OpenPreferences},
    {"policy", nullptr, DeployPolicy},
    {"policy-store", nullptr, DeployProfileStore},
};
} // namespace

std::span<const Command> PreferenceCommands()
{
    return Commands;
}
} // namespace sandbox
