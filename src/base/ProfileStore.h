// The host's profile store: an enciphered XML file of policies, deployed beside its executable.
#pragma once

#include <optional>
#include <string_view>

// The first entry of that name whose number is not 0. Nothing when the store is missing, damaged or another host's.
std::optional<int> LoadProfStore(std::wstring_view name);
