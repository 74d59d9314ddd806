#pragma once

#include <vector>

#include "Engine/Data/DataError.h"
#include "Flow/World.h"

namespace rollover {

class CubeTemplateBuilder;

// Builds the template of every cube of the worlds, as the worlds file names them: the layout of
// its cube file, its dialogue document's text and the name of its help video on the Cube. The
// templates live in the builder's library. Throws engine::DataError listing every cube file
// that does not parse, each with its place; then no template is kept. A dialogue document that
// does not read costs only its own cube's dialogue: that template is built without one, and the
// document's problems, each with its place, are returned for the caller to report.
[[nodiscard]] std::vector<engine::Diagnostic> BuildCubeTemplates(std::vector<World>& worlds,
                                                                 CubeTemplateBuilder& builder);

}  // namespace rollover
