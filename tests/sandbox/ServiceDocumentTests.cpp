// What the stand-in service holds of a document: its owner, the user's permission and its versions.
#include "base/Text.h"
#include "sandbox/kvtsdk/ServiceControl.h"
#include "sandbox/web/ServiceSite.h"
#include "sdk/ServiceClient.h"
#include "tests/support/HostTest.h"
#include "win/Module.h"

#include <optional>

namespace
{
using Owner = sandbox::ServiceControl::Owner;

// The permissions as the service writes them.
std::string Permission(const char* newVersion)
{
    return R"({"newVersion":")" + std::string(newVersion) + R"(","review":"0"})" + "\n";
}

class ServiceDocuments : public HostTest
{
protected:
    ServiceDocuments()
    {
        site.SetUpServer();
        server = site.Server();
        service.SetVersionListener([this](const std::string& event) { heard.push_back(event); });
        EXPECT_EQ(server->SetUserToken(Utf8ToWideString(token).c_str()), 0);
        DocVersionInfo first{};
        first.cDocID = L"d";
        first.cUserID = L"sandbox-user";
        first.cVersionID = L"v1";
        EXPECT_EQ(server->UploadcDocVersionInfo(first), 0);
    }

    ~ServiceDocuments() override
    {
        service.SetVersionListener(nullptr);
        EXPECT_EQ(service.OutstandingTexts(), 0u);
    }

    // The text of a call that hands one out; none when the call failed.
    template <typename Call>
    std::optional<std::string> Ask(Call call) const
    {
        char* text = nullptr;
        if (call(&text) != 0)
            return std::nullopt;
        std::string copy = text ? text : "(null)";
        FindExport<ServiceClientApi::KVT_ReleaseLPSTR>(library, "KVT_ReleaseLPSTR")(text);
        return copy;
    }

    std::optional<std::string> OwnerEmail() const
    {
        wchar_t* name = nullptr;
        char* other = nullptr;
        auto email = Ask([&](char** out) { return server->GetOwnerEmail("app", "d", out, &name, &other); });
        FindExport<ServiceClientApi::KVT_ReleaseLPWSTR>(library, "KVT_ReleaseLPWSTR")(name);
        FindExport<ServiceClientApi::KVT_ReleaseLPSTR>(library, "KVT_ReleaseLPSTR")(other);
        return email;
    }

    sandbox::ServiceSite site{sandbox::WebServer::Start("127.0.0.1", 0)};
    sandbox::ServiceControl& service = site.Library();
    const HMODULE library = GetModuleHandleW(L"KVTSDK.dll");
    VTLServer* server = nullptr;
    const std::string token = service.SignIn();
    std::vector<std::string> heard;
};

TEST_F(ServiceDocuments, TheOwnerAndThePermissionAreWhatWasArranged)
{
    struct Case
    {
        Owner owner;
        bool allowed;
        std::string ownerId, email, permission;
    };
    const Case cases[] = {
        {Owner::User, true, "sandbox-user", "sam@veltra.example", Permission("1")},
        {Owner::Other, false, "sandbox-colleague", "cleo@veltra.example", Permission("0")},
        {Owner::None, false, "", "", Permission("0")},
    };
    for (const Case& c : cases)
    {
        service.SetOwner("d", c.owner);
        service.AllowNewVersion("d", c.allowed);
        EXPECT_EQ(Ask([&](char** out) { return server->GetDocOwnerID("d", out); }), c.ownerId);
        EXPECT_EQ(OwnerEmail(), c.email);
        EXPECT_EQ(Ask([&](char** out) { return server->GetAppeDocPermission(token.c_str(), "d", out); }), c.permission);
    }

    // The owner's address on its own, and a document that the service learns of only from the test.
    service.SetOwner("d", Owner::Other);
    service.SetOwnerEmail("d", std::nullopt);
    EXPECT_EQ(OwnerEmail(), "");
    EXPECT_EQ(Ask([&](char** out) { return server->GetAppeDocPermission(token.c_str(), "new", out); }), std::nullopt);
    service.AllowNewVersion("new", false);
    EXPECT_EQ(Ask([&](char** out) { return server->GetAppeDocPermission(token.c_str(), "new", out); }),
              Permission("0"));
}

TEST_F(ServiceDocuments, ThePageRegistersAVersionOnlyWhereTheUserMayAndTheVersionCanBeDeleted)
{
    EXPECT_NE(service.RegisterVersion("other-token", "d", "v2"), 0);
    EXPECT_NE(service.RegisterVersion(token, "unknown", "v2"), 0);
    EXPECT_NE(service.RegisterVersion(token, "d", "v1"), 0) << "the version is there already";
    service.AllowNewVersion("d", false);
    EXPECT_NE(service.RegisterVersion(token, "d", "v2"), 0);
    EXPECT_THAT(heard, IsEmpty());

    service.AllowNewVersion("d", true);
    service.Fail("RegisterVersion", 1);
    EXPECT_NE(service.RegisterVersion(token, "d", "v2"), 0);
    EXPECT_EQ(service.RegisterVersion(token, "d", "v2"), 0);
    EXPECT_THAT(service.Versions("d"), ElementsAre("v1", "v2"));
    EXPECT_EQ(service.Calls("RegisterVersion").back(), (sandbox::ServiceControl::Call{token, "d", "v2"}));

    EXPECT_NE(server->DeleteDocVersion("other-token", "v2"), 0);
    EXPECT_EQ(server->DeleteDocVersion(token.c_str(), "v2"), 0);
    EXPECT_NE(server->DeleteDocVersion(token.c_str(), "v2"), 0);
    EXPECT_THAT(service.Versions("d"), ElementsAre("v1"));
    EXPECT_THAT(heard, ElementsAre("version registered d v2", "version deleted v2"));
}
} // namespace
