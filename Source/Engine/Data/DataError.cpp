/*
 * Builds the exception text from a list of diagnostics, one per line.
 */
#include "Engine/Data/DataError.h"

namespace rollover::engine {
namespace {

std::string Join(const std::vector<Diagnostic>& diagnostics) {
    std::string text;
    for (const Diagnostic& diagnostic : diagnostics) {
        if (!text.empty()) {
            text += '\n';
        }
        text += diagnostic.ToString();
    }
    return text.empty() ? std::string("data error") : text;
}

}  // namespace

// The base is initialised before the member, so Join reads the list before it is moved away.
DataError::DataError(std::vector<Diagnostic> diagnostics)
    : ContentError(Join(diagnostics)), diagnostics_(std::move(diagnostics)) {}

}  // namespace rollover::engine
