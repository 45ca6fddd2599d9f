#pragma once

#include <string>

// Whether an address that a page or the service gave may go to the shell: only a whole web or mail address, never a
// program or a file, and nothing that could add arguments to the command line that the shell starts.
bool IsBrowsableAddress(const std::wstring& url);

// Opens the address in the user's browser or mail program. False, with nothing started, for any other address.
bool OpenInSystemBrowser(const std::wstring& url);
