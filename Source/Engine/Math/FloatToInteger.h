#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>

namespace rollover::engine {

// A float or double made an integer the way static_cast does (toward zero), but only when the
// result fits: a conversion out of range, of NaN or of an infinity is undefined behaviour in
// C++, so every such conversion of a value that comes from outside goes through here.
template <std::integral Int>
std::optional<Int> TruncateToInteger(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const double whole = std::trunc(value);
    // Both bounds are powers of two (or zero), so exact as doubles.
    const double below = static_cast<double>(std::numeric_limits<Int>::min());
    const double beyond = std::ldexp(1.0, std::numeric_limits<Int>::digits);
    if (whole < below || whole >= beyond) {
        return std::nullopt;
    }
    return static_cast<Int>(whole);
}

}  // namespace rollover::engine
