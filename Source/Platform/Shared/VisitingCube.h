#pragma once

#include <string>

#include "Puzzle/Layout/CubeFileParser.h"

namespace rollover::frontend {

// The cube a front end is asked to play first: a link to one (a whole address ending in
// "#cube=...", its fragment or "cube=..."), or else the path of a cube file.
CubeParseResult ReadVisitingCube(const std::string& fileOrLink);

}  // namespace rollover::frontend
