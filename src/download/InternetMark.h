// The mark that a browser gives each file that it downloads: the internet zone and the link that the file came from.
// Windows then warns before the file runs, and programs open such documents in their protected view.
#pragma once

#include <string>
#include <string_view>

// The link as the mark names it: without the user's token and the login ticket, which belong to no one else.
std::wstring LinkWithoutSecrets(std::wstring_view link);

// The zone identifier that goes with the file, naming the link; a control character in it is escaped, so that it
// cannot begin a line of its own.
std::string ZoneIdentifierText(std::wstring_view link);

// Marks the file through the system's Attachment Services, which also have it scanned, or, where the system has
// none, by its zone identifier stream. A volume without named streams keeps no mark, and gets nothing in its place.
// It may wait for the scan and starts COM on the calling thread, so it is for a thread of our own.
void MarkAsFromInternet(const std::wstring& path, const std::wstring& link);
