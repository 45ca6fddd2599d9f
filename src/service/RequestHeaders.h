// How the plug-in's own HTTP requests tell the service who is calling.
#pragma once

#include <string>

struct RequestHeaders
{
    std::wstring userAgent;
    std::wstring headerBlock; // each line ends in CR LF
};

// For downloads: the values are those of the client description.
RequestHeaders MakeDownloadHeaders();

// For the plug-in's own GET: the values are the host's own, without defaults and without the enterprise name.
RequestHeaders MakeGetHeaders();

// Empty when the system gives none.
std::wstring GetSystemUserAgent();
