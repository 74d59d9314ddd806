#pragma once

#include <string>

namespace rollover::engine {

// One problem found in a file someone wrote: content, a cube, a script. line and column count
// from 1; 0 means "not known" (a file that cannot be read has neither, a whole-file problem
// has no column).
struct Diagnostic {
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;

    // "FILE:LINE:COL: message", "FILE:LINE: message" or "FILE: message".
    std::string ToString() const;
};

}  // namespace rollover::engine
