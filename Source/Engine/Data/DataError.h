#pragma once

#include <string>
#include <vector>

#include "Engine/Core/ContentError.h"
#include "Engine/Core/Diagnostic.h"

namespace rollover::engine {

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
