// The ribbon's procedures and the commands that they run on the active document. Each command tells the user itself
// why it stopped. For the host's user-interface thread.
#pragma once

#include "sdk/HostDocument.h"
#include "sdk/HostRibbon.h"
#include "tracking/TrackedDocRecord.h"

#include <string>

// The command of a ribbon element. The values are the host's client data, so they stay as they are.
enum class RibbonCommand
{
    ConvertTovTL = 0,
    Clone = 1,
    DocHomePage = 2,
    VersionHistory = 3,
    RelatedPeople = 4,
    RegisterNewVersion = 5,
    Tutorials = 6,
    ConfigureOpenMessage = 7,
    OpenNotifications = 8,
};

// What every element of the plug-in's ribbon carries; the host owns it and gives it back to DeleteClientData.
struct RibbonElementClientData
{
    RibbonCommand command;
    RibbonElement element;
};
static_assert(sizeof(RibbonElementClientData) == 8);

class CUserUIEventHandler
{
public:
    CUserUIEventHandler() = delete;

    static void OnRibbonClick(void* clientData);
    static int OnRibbonUpdateState(void* clientData); // 1: enabled
    static void DeleteClientData(void* clientData);

    // `kind` 0 is the ribbon's; the host may convert with a kind of its own, and is then told nothing.
    static void OnClickedConvertTovTL(Document doc, int kind);

    // The clone's full path, or empty when none was made. An interactive clone asks, reports and opens the clone in
    // place of its source; otherwise the source stays open with its own ids and the caller names the suffix.
    static std::wstring OnClickedForkDocument(Document doc, bool interactive, const std::wstring& suffix);

    static void OnClickedPublishVersion(Document doc);
    static void OnClickedOpenMessage(Document doc);

    // Drops the service's notifications down from the element's button, signing the user in first when no server is
    // known; without an element the panel is only made. A panel that is open keeps its page.
    static void OnClickedOpenNotification(RibbonElement element);
    // Before the plug-in goes, while the browser plug-in can still take the panel's view back.
    static void DestroyNotificationPanel();

    // Saves a copy of the document in the temporary folder, which is not reported as the user's operation. Its path,
    // or empty when it was not written.
    static std::wstring MakeTempCopy(const TrackedDocRecord& record);
};
