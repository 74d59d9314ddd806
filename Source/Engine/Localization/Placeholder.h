#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace rollover::engine {

// The text with every "{name}" in it replaced by the number: how localized strings take the
// figures they show ("{moves} moves").
std::string FillPlaceholder(std::string text, std::string_view name, int value);
// The same for each name and its number in turn.
std::string FillPlaceholders(std::string text,
                             std::initializer_list<std::pair<std::string_view, int>> values);

}  // namespace rollover::engine
