/*
 * Substitutes integers for named placeholders by repeated search and replace; a name that doesn't
 * occur leaves the text unchanged.
 */
#include "Engine/Localization/Placeholder.h"

namespace rollover::engine {

std::string FillPlaceholder(std::string text, std::string_view name, int value) {
    const std::string placeholder = "{" + std::string(name) + "}";
    const std::string number = std::to_string(value);
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at)) {
        text.replace(at, placeholder.size(), number);
        // Resumes after the inserted digits: "{n}/{n}" with 12 becomes "12/{n}", and the search
        // goes on from index 2.
        at += number.size();
    }
    return text;
}

std::string FillPlaceholders(std::string text,
                             std::initializer_list<std::pair<std::string_view, int>> values) {
    for (const auto& [name, value] : values) {
        text = FillPlaceholder(std::move(text), name, value);
    }
    return text;
}

}  // namespace rollover::engine
