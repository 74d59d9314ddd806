#pragma once

#include <string>
#include <vector>

#include "Engine/Core/ContentError.h"

namespace rollover::engine {

// One problem found in a data file. line and column count from 1; 0 means "not known" (a file
// that cannot be read has neither, a whole-file problem has no column).
struct Diagnostic {
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;

    // "FILE:LINE:COL: message", "FILE:LINE: message" or "FILE: message".
    std::string ToString() const;
};

// Thrown by the loaders: every problem found, in file order, each formatted as
// "FILE:LINE:COL: message" in what(), one per line. Nothing of a load that throws is used.
class DataError : public ContentError {
public:
    explicit DataError(std::vector<Diagnostic> diagnostics);

    const std::vector<Diagnostic>& diagnostics() const { return diagnostics_; }

private:
    std::vector<Diagnostic> diagnostics_;
};

}  // namespace rollover::engine
