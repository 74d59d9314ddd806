#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace rollover {

// A localized text with each "{name}" replaced by its number.
std::string FilledText(std::string text,
                       std::initializer_list<std::pair<std::string_view, int>> values);

}  // namespace rollover
