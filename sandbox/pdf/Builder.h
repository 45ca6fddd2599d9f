// Whole files, for tests and samples: plain ones, and the wrapper files of rights-managed documents.
#pragma once

#include "sandbox/pdf/TrackingIds.h"

#include <optional>
#include <string>

namespace sandbox::pdf
{
struct PdfRecipe
{
    Dictionary info{};           // none when empty
    std::string encryptFilter{}; // not encrypted when empty; nothing is enciphered in any case
    std::optional<TrackingIds> ids{};
    bool xrefStream = false; // else a cross-reference table
    Dictionary trailerExtras{};
};

// A document of one empty page. `base` is where the file will start within a larger one.
std::string MakePdf(const PdfRecipe& recipe, size_t base = 0);

// The inner document followed by an unencrypted wrapper document whose trailer names the rights-management handler
// and the inner document's length.
std::string MakeWrapperFile(const std::string& inner, const std::string& handler = "MicrosoftIRMServices");
} // namespace sandbox::pdf
