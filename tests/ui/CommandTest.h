// The commands' fixture: real files in the stand-in editor, whose saves run the plug-in's registration and keep the
// ids that it commits, with the service, a signed-in user, the local service and the page dialogs' browser.
#pragma once

#include "base/Files.h"
#include "base/HostStrings.h"
#include "sandbox/editor/DocumentActions.h"
#include "sandbox/editor/Documents.h"
#include "sandbox/localservice/LocalServiceLibrary.h"
#include "sandbox/pdf/Builder.h"
#include "tests/support/ServiceTest.h"
#include "tests/ui/PageTest.h"

#include <algorithm>
#include <string>
#include <vector>

class CommandTest : public ServiceTest
{
protected:
    static constexpr char UserId[] = "sandbox-user";

    void SetUp() override
    {
        SetRegText(HKEY_CURRENT_USER, std::wstring(HostKey) + L"\\Preferences\\General", L"bCollectData", L"1");
        ServiceTest::SetUp();
        account.SignIn();
        records.Set(domain,
                    {.cAppID = L"app", .initState = InitState::Failed, .userid = UserId, .usertoken = account.token});
        localServiceLibrary.Link();
    }

    // An ordinary document without changes, opened from its file.
    static Document OpenOrdinary(const std::wstring& path)
    {
        PutFile(path, sandbox::pdf::MakePdf({}));
        return sandbox::OpenFile(path);
    }

    // A document whose file carries the ids "doc" and "v1" of the service's domain.
    Document OpenTrackedFile(const std::wstring& path) const
    {
        PutFile(path, sandbox::pdf::MakePdf({.ids = sandbox::pdf::TrackingIds{domainText, {"doc", ""}, {"v1", ""}}}));
        return sandbox::OpenFile(path);
    }

    // The ids that the document's next save writes.
    sandbox::pdf::TrackingIds& IdsOf(Document doc) { return editor.handles[editor.handles[doc].pdf].tracking.ids; }

    std::wstring DocIdUrl(const std::string& id) const { return domain + L"/cDocID/" + Utf8ToWideString(id); }
    std::wstring VersionIdUrl(const std::string& id) const { return domain + L"/cVersionID/" + Utf8ToWideString(id); }

    bool IsOpen(Document doc) const { return std::ranges::find(editor.documents, doc) != editor.documents.end(); }

    std::vector<std::wstring> MessageTexts() const
    {
        std::vector<std::wstring> texts;
        for (const ShownMessage& message : messages)
            texts.push_back(message.text);
        return texts;
    }

    // Among the editor's events since the last call of ForgetEvents.
    bool EventSeen(const std::string& event) const
    {
        const std::vector<std::string> lines = editor.events.Lines();
        return std::find(lines.begin() + static_cast<std::ptrdiff_t>(m_eventsSeen), lines.end(), event) != lines.end();
    }
    void ForgetEvents() { m_eventsSeen = editor.events.Lines().size(); }

    FakeBrowser browser;
    const sandbox::LocalServiceLibrary localServiceLibrary;
    sandbox::LocalServiceControl& localService = localServiceLibrary.Control();

private:
    size_t m_eventsSeen = 0;
};
