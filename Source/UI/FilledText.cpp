/*
 * Fills named numbers into a text: "{taken}/{total}" with taken 2 and total 5 becomes "2/5".
 */
#include "UI/FilledText.h"

namespace rollover {

std::string FilledText(std::string text,
                       std::initializer_list<std::pair<std::string_view, int>> values) {
    for (const auto& [name, value] : values) {
        const std::string placeholder = "{" + std::string(name) + "}";
        const std::string number = std::to_string(value);
        // Searching resumes behind the inserted number, so each occurrence is replaced once.
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + number.size())) {
            text.replace(at, placeholder.size(), number);
        }
    }
    return text;
}

}  // namespace rollover
