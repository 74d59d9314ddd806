#pragma once

#include <vector>

#include "Flow/World.h"

namespace rollover {

class CubeTemplateBuilder;

// Builds the template of every cube of the worlds, as the worlds file names them: the layout of
// its cube file, its dialogue document's text and the name of its help video on the Cube. The
// templates live in the builder's library. Throws engine::DataError listing every cube file
// that does not parse and every dialogue document that does not read, each with its place;
// then no template is kept.
void BuildCubeTemplates(std::vector<World>& worlds, CubeTemplateBuilder& builder);

}  // namespace rollover
