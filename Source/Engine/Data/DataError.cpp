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

std::string Diagnostic::ToString() const {
    std::string text = file;
    if (line > 0) {
        text += ':' + std::to_string(line);
        if (column > 0) {
            text += ':' + std::to_string(column);
        }
    }
    return text + ": " + message;
}

DataError::DataError(std::vector<Diagnostic> diagnostics)
    : ContentError(Join(diagnostics)), diagnostics_(std::move(diagnostics)) {}

}  // namespace rollover::engine
