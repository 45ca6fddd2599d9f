#pragma once

#include "sandbox/editor/EventLog.h"
#include "sandbox/editor/FrameWindow.h"
#include "sandbox/editor/Handles.h"
#include "sandbox/editor/HostTables.h"
#include "sandbox/editor/MessageWindow.h"
#include "sandbox/editor/PageTab.h"
#include "sandbox/editor/PluginLoader.h"
#include "sandbox/editor/RibbonDropDown.h"
#include "sandbox/editor/SideFrame.h"
#include "sdk/HostApp.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sandbox
{
// What the editor says about itself. Where a text is empty, it leaves the caller's string alone.
struct EditorFacts
{
    std::string name = "Kelvane LumoraPDF";
    std::wstring title = L"Lumora PDF Editor";
    std::wstring version = L"9.0.1.1049";
    std::string edition = "Standard";
    std::wstring registryRoot = L"HKEY_CURRENT_USER\\Software\\Kelvane Software\\Kelvane LumoraPDF 9.0";
    std::wstring language = L"en_us";
    bool embedded = false;
    bool canCollectData = true;
    bool usesTrackedExtension = false;
    bool convertAsksForTarget = false; // a converted document is saved where the user chooses, and opened from there
    bool blocksCommands = false;       // as while the active document is being signed
    bool serviceOff = false;
    bool showsTabs = true;
};

// The editor's script plug-ins. One that the user switched off stays loaded, and only the user can switch it on.
enum class ScriptPluginState
{
    Off,
    On,
    SwitchedOff,
};

struct ScriptPlugins
{
    std::map<std::string, ScriptPluginState> states = {{"veltra_review", ScriptPluginState::Off},
                                                       {"cDRM2.0", ScriptPluginState::Off},
                                                       {"inline-comment", ScriptPluginState::Off},
                                                       {"share", ScriptPluginState::On}};
    int refreshes = 0;
};

// The records that the plug-in registered.
struct Registrations
{
    const KR_AppEventCallbacksRec* appEvents = nullptr;
    const KR_MessageFilterCallbacksRec* messageFilter = nullptr;
    const KR_DocEventCallbacksRec* docEvents = nullptr;
    const KR_ServiceCallbacksRec* serviceCallbacks = nullptr;
    std::optional<KR_PreferencePageCallbacksRec> preferencePage; // a copy: the plug-in's record lasts only the call
};

// What a plug-in's create procedure handed back for its preference page.
struct PreferencePageWindow
{
    HWND host = nullptr;
    HWND page = nullptr;
    std::wstring title;
};

// A mail that the plug-in handed to the editor's mail utility, which sends nothing.
struct SentMail
{
    std::wstring to, cc, bcc, subject, body, attachmentPath, attachmentName;
    HWND parent{};
    bool attachmentExists{}; // when it was handed over
};

// The stand-in editor. A process has one at a time, on the thread that then is its user-interface thread. While it
// lives, the operations of sdk/ lead to it from this module too.
class Editor
{
public:
    Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;
    ~Editor();

    // Offers the message to the plug-in's filter, and dispatches it unless that took it.
    void Dispatch(MSG& message) const;

    // Makes the document the one that the frame shows.
    void Activate(Document document);

    // A new page tab, which becomes the active one, as an event "tab TITLE".
    PageTab& OpenPage(std::wstring title, UniqueIcon icon, PageTab::CanCloseProc canClose);
    // Makes the tab the one that the frame shows, as an event "tab TITLE".
    void ActivatePage(PageTab& page);
    // Ends the tab and its view, as an event "tab-closed TITLE".
    void ClosePage(PageTab& page);
    // Null for a window that is no page tab's.
    PageTab* FindPage(HWND window) const;

    // The plug-in hears of held command values, which it reads while it is told.
    void HoldCommandValue(const std::string& name, std::wstring value);

    // A frame beside the main one, with a status bar of its own, of which the plug-in is told: an event "frame opened".
    void OpenFrame();
    // Closes the frame that was opened last, once the plug-in was told: an event "frame closed". Its handle is stale
    // from then on.
    void CloseFrame();
    // The window and the status bar of a frame that is open; any other frame ends the run.
    HWND WindowOf(Frame of);
    StatusStrip& StatusOf(Frame of);
    // Asks the items of every frame's status bar for their sizes again.
    void RefreshStatusBars();
    // The plug-in that served the status bars' items is gone.
    void ClearStatusBars();

    EditorFacts facts;
    EventLog events;
    Handles handles;
    HostTables tables;
    Registrations registered;
    ScriptPlugins scriptPlugins;
    std::vector<SentMail> mails;
    std::vector<Document> documents; // the open ones, in the order of their tabs
    Document activeDocument = nullptr;
    // The page tabs in the order of their entries. While one is active, the frame shows it over the documents; the
    // active document stays the one that the ribbon's commands act on.
    std::vector<std::unique_ptr<PageTab>> pages;
    PageTab* activePage = nullptr;
    std::map<std::string, std::vector<std::wstring>> commandValues; // while the plug-in is told of them
    std::vector<Frame> frames;                                      // the first is the main frame
    FrameWindow frame;
    std::map<Frame, std::unique_ptr<SideFrame>> sideFrames; // the others
    RibbonDropDown dropDown;
    PluginLoader plugin;

    // The next saves fail as a full disk would make them.
    bool failSaves = false;

    // False while the editor starts and once it quits.
    bool ready = true;

    // The last page that a plug-in put into the preferences dialog.
    PreferencePageWindow preferencePageWindow;

    // Where the document-id service reads the user's document-id file.
    std::wstring docIdFilePath;

    // Stands for the user, who answers a message box. Tests put in their own.
    std::function<int(const MessageRequest&)> answerMessage = MessageWindow::Show;
};

Editor& TheEditor();
} // namespace sandbox
