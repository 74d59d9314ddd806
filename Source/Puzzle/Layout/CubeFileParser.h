#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Diagnostic.h"
#include "Puzzle/Layout/CubeLayout.h"

namespace rollover {

// Either a layout or every error the file has (never both, never neither).
struct CubeParseResult {
    std::optional<CubeLayout> layout;
    std::vector<engine::Diagnostic> errors;  // each located at the offending token

    bool Ok() const { return layout.has_value(); }
};

// Reads the text of a cube file; `fileName` only names it in the layout and the messages.
// Accepts any bytes; a leading UTF-8 byte order mark is skipped. At most the first 100 errors
// are listed, followed by one that says so.
CubeParseResult ParseCubeFile(std::string_view text, const std::string& fileName);

}  // namespace rollover
