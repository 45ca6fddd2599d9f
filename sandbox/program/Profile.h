#pragma once

#include "sandbox/editor/Editor.h"
#include "sandbox/web/WebServer.h"

namespace sandbox
{
// The first time in a profile: switches on the editor's data-collection preference and both of the plug-in's logs.
void SetUpNewProfile(const EditorFacts& facts);

// Starts the service's web server on port 80, because the plug-in matches a page to its server without the port. Each
// profile has a loopback address of its own, and keeps it, so that its documents and caches stay valid. Null on
// failure.
std::unique_ptr<WebServer> StartProfilesWebServer();
} // namespace sandbox
