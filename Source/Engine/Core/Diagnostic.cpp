/*
 * Renders a diagnostic as text, omitting unknown positions.
 */
#include "Engine/Core/Diagnostic.h"

namespace rollover::engine {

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

}  // namespace rollover::engine
