// When the host may offer each ribbon command for the active document.
#include "core/PluginInterface.h"
#include "sandbox/editor/Documents.h"
#include "service/MethodManager.h"
#include "tests/support/MockDocEventHandler.h"
#include "tests/support/PluginTest.h"
#include "tests/support/ServiceTest.h"
#include "tracking/DomainApiRecordMap.h"
#include "ui/UiEventHandler.h"

#include <array>
#include <optional>
#include <string>

namespace
{
using testing::_;
using testing::DoAll;
using testing::NiceMock;
using testing::Return;
using testing::SetArgPointee;
using testing::SizeIs;

// What the host, the document's record, its domain and the other plug-ins say.
struct Situation
{
    const char* name;
    // The defaults describe the owner's tracked document in an initialised domain that has an
    // application id, so a row in the table states only what differs from that.
    bool document = true;
    bool tracked = true;
    std::optional<InitState> domainState = InitState::Initialised; // nothing: the domain has no record
    bool hasAppId = true;
    bool blocked = false;
    const wchar_t* security = L"";
    // Without a value no handler is registered at all, which is a different case from a handler
    // that answers 0.
    std::optional<int> handlerAnswer{}; // a registered handler takes the conversion request with this answer
    bool handlerSupportsClone = false;  // with a registered handler
    const char* owner = "user";
    // Convert, clone, home page, version history, related people, register, tutorials, open message, notifications.
    std::array<int, 9> enabled{};
};

// Sets up one situation at a time in the host, the document's record and the domain map, and then
// asks the ribbon's state function about each command in turn.
class EnableRules : public PluginTest
{
protected:
    void SetUp() override { Load(); }

    // Each situation has a domain of its own, since the map keeps every record that it was given.
    std::array<int, 9> StatesIn(const Situation& situation)
    {
        const std::wstring domain = L"http://rules" + std::to_wstring(++m_domains) + L".example";
        editor.facts.blocksCommands = situation.blocked;
        Document doc = nullptr;
        if (situation.document)
        {
            doc = sandbox::AddDocument({L"C:\\docs\\a.pdf"});
            editor.Activate(doc);
            theApp.SetDocRecord({.doc = doc,
                                 .tracked = situation.tracked,
                                 .domain = domain,
                                 .securityMethod = situation.security,
                                 .ownerUserId = situation.owner});
        }
        else
        {
            // The document of an earlier situation would otherwise still be the active one.
            editor.Activate(nullptr);
        }
        // Without a state the map is left alone, so the lookup finds no record for this domain,
        // which is not the same as a record in some uninitialised state.
        if (situation.domainState)
        {
            DomainApiRecordMap::GetInstance().Set(
                domain,
                {.cAppID = situation.hasAppId ? L"app" : L"", .initState = *situation.domainState, .userid = "user"});
        }

        std::array<int, 9> states{};
        for (int command = 0; command < 9; ++command)
        {
            // The loop's number is cast to the command, so a place in the result is the command's
            // own value. The order of the expected arrays depends on the order of RibbonCommand's
            // values.
            RibbonElementClientData data{static_cast<RibbonCommand>(command), nullptr};
            states[static_cast<size_t>(command)] = CUserUIEventHandler::OnRibbonUpdateState(&data);
        }
        return states;
    }

private:
    int m_domains = 0;
};

TEST_F(EnableRules, EachCommandFollowsItsRule)
{
    // Reading a row: {1, 0, 0, 0, 0, 0, 1, 0, 1} for an ordinary document enables conversion,
    // tutorials and notifications. A missing application id disables clone and register only while
    // the domain counts as initialised; in a domain that failed, both stay enabled without it. A
    // block by the host takes away convert, clone and register but leaves the commands that only
    // show something.
    const Situation situations[] = {
        {.name = "no document", .document = false, .enabled = {0, 0, 0, 0, 0, 0, 1, 0, 1}},
        {.name = "an ordinary document", .tracked = false, .enabled = {1, 0, 0, 0, 0, 0, 1, 0, 1}},
        {.name = "the owner's tracked document", .enabled = {0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {.name = "somebody else's", .owner = "other", .enabled = {0, 1, 1, 1, 1, 1, 1, 0, 1}},
        {.name = "an owner not yet known", .owner = "", .enabled = {0, 1, 1, 1, 1, 1, 1, 0, 1}},
        {.name = "a domain without its application id yet", .hasAppId = false, .enabled = {0, 0, 1, 1, 1, 0, 1, 0, 1}},
        {.name = "a domain never initialised", .domainState = std::nullopt, .enabled = {0, 1, 1, 1, 1, 1, 1, 0, 1}},
        {.name = "a domain that failed",
         .domainState = InitState::Failed,
         .hasAppId = false,
         .enabled = {0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {.name = "a tracked document that the host blocks", .blocked = true, .enabled = {0, 0, 1, 1, 1, 0, 1, 1, 1}},
        {.name = "an ordinary one that it blocks",
         .tracked = false,
         .blocked = true,
         .enabled = {0, 0, 0, 0, 0, 0, 1, 0, 1}},
        {.name = "rights-managed, nobody clones it",
         .security = L"Veltra DRM Encryption",
         .enabled = {0, 0, 1, 1, 1, 1, 1, 1, 1}},
        {.name = "rights-managed, a handler clones it",
         .security = L"Veltra DRM Encryption",
         .handlerAnswer = 0,
         .handlerSupportsClone = true,
         .enabled = {0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {.name = "another protection", .security = L"Password Encryption", .enabled = {0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {.name = "a handler takes the conversion",
         .tracked = false,
         .handlerAnswer = 1,
         .enabled = {0, 0, 0, 0, 0, 0, 1, 0, 1}},
        {.name = "a handler answers otherwise",
         .tracked = false,
         .handlerAnswer = 0,
         .enabled = {1, 0, 0, 0, 0, 0, 1, 0, 1}},
    };
    for (const Situation& situation : situations)
    {
        // The mock lives for one pass of the loop, and the plug-in interface is given its address.
        // NiceMock keeps calls without a set behaviour from filling the output with warnings.
        NiceMock<MockHandler> handler;
        if (situation.handlerAnswer)
        {
            // The handler always returns 1, for a request that it took; the answer that the rows
            // vary goes out through the second argument. With 1 there conversion is disabled, with
            // 0 it stays enabled.
            ON_CALL(handler, HandleRequest(_, _))
                .WillByDefault(DoAll(SetArgPointee<1>(*situation.handlerAnswer), Return(1)));
            ON_CALL(handler, IsCommandEnabled(_)).WillByDefault(Return(situation.handlerSupportsClone ? 1 : 0));
            theApp.m_pPluginInterface = std::make_unique<CPluginInterface>();
            theApp.m_pPluginInterface->Register(&handler);
        }
        EXPECT_EQ(StatesIn(situation), situation.enabled) << situation.name;
        // A fresh interface replaces the one that knows the mock before the mock is destroyed at
        // the end of this pass, and the next row starts without a handler.
        theApp.m_pPluginInterface = std::make_unique<CPluginInterface>();
    }
}

TEST_F(EnableRules, WithoutTheHoldersOfOtherPluginsHandlersARightsManagedDocumentCannotBeCloned)
{
    // Here the interface itself is absent, not merely empty. Clone, at place 1, then has nobody to
    // support it for a rights-managed document, while convert, at place 0, has nobody to take it
    // over and stays enabled.
    theApp.m_pPluginInterface.reset();
    const std::array<int, 9> drm = StatesIn({.name = "rights-managed", .security = L"Veltra DRM Encryption"});
    EXPECT_EQ(drm[1], 0);
    const std::array<int, 9> plain = StatesIn({.name = "ordinary", .tracked = false});
    EXPECT_EQ(plain[0], 1) << "nobody takes the conversion";
    // The interface is put back so that whatever runs after the test body finds one again.
    theApp.m_pPluginInterface = std::make_unique<CPluginInterface>();
}

TEST_F(EnableRules, UnknownCommandsAndMissingDataAreDisabled)
{
    // The commands run from 0 to 8, so 9 is the first value past the last of them.
    RibbonElementClientData data{static_cast<RibbonCommand>(9), nullptr};
    EXPECT_EQ(CUserUIEventHandler::OnRibbonUpdateState(&data), 0);
    EXPECT_EQ(CUserUIEventHandler::OnRibbonUpdateState(nullptr), 0);
    // These two calls have no result to compare; the test shows that they return when given null.
    CUserUIEventHandler::OnRibbonClick(nullptr);
    CUserUIEventHandler::DeleteClientData(nullptr);
}

// Without a document, the notifications command's state looks for the record end point, which a machine may not have.
class NotificationsState : public ServiceTest
{
};

TEST_F(NotificationsState, AMachineWithoutARecordEndPointAsksTheServiceOnlyAtTheFirstRefresh)
{
    // One source answers with nothing and the other fails, so both ways of finding the end point
    // are tried and neither gives one.
    library.Answer("GetRecordHostFromGPO", std::nullopt);
    library.Fail("GetRecordHostFromConfig");
    editor.Activate(nullptr);
    RibbonElementClientData data{RibbonCommand::OpenNotifications, nullptr};
    // Three state requests stand for the host's repeated refreshes. The command must stay enabled
    // in each of them, whether or not an end point was found.
    const auto refresh = [&] {
        for (int times = 0; times < 3; ++times)
            EXPECT_EQ(CUserUIEventHandler::OnRibbonUpdateState(&data), 1);
    };
    refresh();
    EXPECT_THAT(library.Calls("GetRecordHostFromGPO"), SizeIs(1));
    EXPECT_THAT(library.Calls("GetRecordHostFromConfig"), SizeIs(1));

    // Other callers still ask until there is an end point; the ribbon asks nothing more.
    library.Answer("GetRecordHostFromGPO", domainText);
    // This direct call raises the count for the first source from 1 to 2. That source now has an
    // answer, so the second is not asked and stays at 1, and the refresh that follows changes
    // neither count.
    EXPECT_EQ(GetRecordEndPointText(), domain);
    refresh();
    EXPECT_THAT(library.Calls("GetRecordHostFromGPO"), SizeIs(2));
    EXPECT_THAT(library.Calls("GetRecordHostFromConfig"), SizeIs(1));
}
} // namespace
