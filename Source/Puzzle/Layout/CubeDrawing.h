#pragma once

#include <string>
#include <vector>

#include "Puzzle/Layout/CubeLayout.h"

namespace rollover {

// A cube drawn as the file writes it: the six faces in the order top, front, bottom, left,
// right, back, each row by row, one token per field.
struct CubeDrawing {
    int size = 3;
    std::vector<std::string> tokens;

    static CubeDrawing Of(const CubeLayout& layout);
    // The file's text, `comment` on its first line (no comment line when it is empty).
    std::string Text(const std::string& comment) const;
};

}  // namespace rollover
