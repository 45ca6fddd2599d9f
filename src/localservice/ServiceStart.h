// Starting and linking the local service, once a process, on the job worker, and linking it again when the
// communication thread has given up. The outcomes are handled by the tracker window.
#pragma once

#include <windows.h>

#include <string>

struct CDataStorage;

// Asks for the local service on behalf of a domain. The tracker window is told of the outcome. For the
// user-interface thread.
void StartRunLocalServiceThread(const std::wstring& domain);

// The outcome for a domain: it is recorded, the other plug-ins are told, and when the link is up the user and the open
// documents are subscribed, with `noticeWindow` receiving the notices. For the user-interface thread.
void OnLocalServiceResult(const std::wstring& domain, bool linked, HWND noticeWindow);

// After the communication thread gave up: links again and restarts it, or when the service no longer runs, tells the
// user and closes the host. A second request for the same failure does nothing. It blocks for up to half a minute.
void ReconnectLocalService(CDataStorage& state);
