// The types of file that "Open" would start rather than show: programs, scripts, shortcuts, installers and the like.
#pragma once

#include <string_view>

// Whether Windows rates the file's type dangerous, by its extension as Windows reads the name: without the dots and
// spaces at its end.
bool IsDangerousFileType(std::wstring_view path);
