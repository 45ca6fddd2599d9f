// Starting and linking the local service, once a process, on the job worker.
#pragma once

#include <string>

// Asks for the local service on behalf of a domain. The tracker window is told of the outcome. For the
// user-interface thread.
void StartRunLocalServiceThread(const std::wstring& domain);
