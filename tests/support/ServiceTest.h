#pragma once

#include "base/Text.h"
#include "base/ThreadController.h"
#include "sandbox/account/AccountPlugin.h"
#include "sandbox/editor/Documents.h"
#include "sandbox/web/ServiceSite.h"
#include "service/VTLServerManager.h"
#include "tests/support/FunctionJob.h"
#include "tests/support/PluginTest.h"
#include "tracking/DomainApiRecordMap.h"

#include <atomic>

// The loaded plug-in with the service, whose server is set up, and the account plug-in. Both logs are on. A text of
// the service library that is left at the end fails the test.
class ServiceTest : public PluginTest
{
protected:
    using Call = sandbox::ServiceControl::Call;

    void SetUp() override
    {
        Load();
        site.SetUpServer();
        SwitchLogsOn();
    }

    ~ServiceTest() override { EXPECT_EQ(library.OutstandingTexts(), 0u); }

    // Returns once the worker has run every job that is queued.
    static void FinishJobs()
    {
        const auto done = std::make_shared<std::atomic<bool>>(false);
        theApp.m_pThreadController->AddJob(MakeJob([done] { *done = true; }));
        ASSERT_TRUE(Eventually([&] { return done->load(); }));
    }

    // A sign-in that the service made and whose token its server took, as the plug-in hands it over when the account
    // plug-in tells of a sign-in: for a test that writes the user's record itself. The token.
    std::string SignInAtTheService() const
    {
        std::string token = library.SignIn();
        EXPECT_TRUE(CVTLServerManager::SetUserToken(domain, Utf8ToWideString(token)));
        return token;
    }

    // Gives the trace lines that `action` writes.
    static std::vector<std::string> TraceOf(const std::function<void()>& action)
    {
        const size_t before = TraceLines().size();
        action();
        std::vector<std::string> lines = TraceLines();
        lines.erase(lines.begin(), lines.begin() + static_cast<int>(before));
        return lines;
    }

    sandbox::ServiceSite site{sandbox::WebServer::Start("127.0.0.1", 0)};
    sandbox::ServiceControl& library = site.Library();
    const std::wstring domain = site.Address();
    const std::string domainText = WideToUtf8String(domain);
    sandbox::AccountPlugin account{domain, library};
    DomainApiRecordMap& records = DomainApiRecordMap::GetInstance();
};
