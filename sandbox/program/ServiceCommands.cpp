#include "sandbox/program/CommandSteps.h"

#include "base/HostStrings.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Editor.h"
#include "sandbox/program/ServiceStandIns.h"
#include "sdk/VeltraTable.h"

#include <climits>
#include <sstream>

namespace sandbox
{
namespace
{
using State = LocalServiceControl::State;

struct Failure
{
    std::wstring_view name;
    void (*set)(int times);
};

constexpr Failure Failures[] = {
    {L"save", [](int times) { TheEditor().failSaves = times != 0; }},
    {L"upload",
     [](int times) {
         for (const char* operation : {"UploadcDocVersionInfo", "UploadVersionFromPage"})
             TheServiceStandIns().site.Library().Fail(operation, times);
     }},
    {L"send", [](int times) { TheServiceStandIns().localService.Control().Fail("KLS_SendStorageData", times); }},
};

constexpr std::pair<std::wstring_view, State> States[] = {
    {L"running", State::Running},
    {L"stopped", State::Stopped},
    {L"absent", State::NotInstalled},
    {L"gone", State::Gone},
};

void SignIn(const CommandCall&)
{
    TheServiceStandIns().account.SignIn();
}

void SignOut(const CommandCall&)
{
    TheServiceStandIns().account.SignOut();
}

bool DomainHasAppId(const CommandCall&)
{
    const Hft veltra = TheEditor().tables.Find(VeltraTable);
    const CHostWideString domain(TheServiceStandIns().site.Address());
    return !AskBytes(VeltraGetAppId, veltra, domain.Get()).empty();
}

// "fail WHAT on|off"
void SetFailure(const CommandCall& call)
{
    std::wistringstream words(call.argument);
    std::wstring name, state;
    words >> name >> state;
    if (state != L"on" && state != L"off")
        Fault("fail takes on or off");
    for (const Failure& failure : Failures)
    {
        if (failure.name == name)
            return failure.set(state == L"on" ? INT_MAX : 0);
    }
    Fault("fail takes save, upload or send");
}

void SetLocalServiceState(const CommandCall& call)
{
    for (const auto& [name, state] : States)
    {
        if (name == call.argument)
            return TheServiceStandIns().localService.Control().SetState(state);
    }
    Fault("local-service takes running, stopped, absent or gone");
}

constexpr Command Commands[] = {
    {"sign-in", nullptr, SignIn, DomainHasAppId},
    {"sign-out", nullptr, SignOut},
    {"fail", nullptr, SetFailure},
    {"local-service", nullptr, SetLocalServiceState},
};
} // namespace

std::span<const Command> ServiceCommands()
{
    return Commands;
}
} // namespace sandbox
