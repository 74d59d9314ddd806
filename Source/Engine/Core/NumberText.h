#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

namespace rollover::engine {

// Numbers typed on a command line or in a script, read whole: "1e3" is no whole number, "12x"
// no number at all, and a value that does not fit is refused rather than wrapped or cut.

// A whole number in decimal digits (a leading '-' for signed types), within Int's range.
template <std::integral Int>
std::optional<Int> ParseWholeNumber(std::string_view text) {
    Int value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// A finite decimal number (strtod's syntax without hexadecimal, infinities or NaN) from `min`
// to `max`, both included.
std::optional<double> ParseFiniteNumber(std::string_view text, double min, double max);

}  // namespace rollover::engine
