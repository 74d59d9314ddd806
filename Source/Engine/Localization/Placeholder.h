#pragma once

#include <string>
#include <string_view>

namespace rollover::engine {

// The text with every "{name}" in it replaced by the number: how localized strings take the
// figures they show ("{moves} moves").
std::string FillPlaceholder(std::string text, std::string_view name, int value);

}  // namespace rollover::engine
