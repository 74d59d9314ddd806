#include "Engine/Core/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace rollover::engine {

std::optional<double> ParseFiniteNumber(std::string_view text, double min, double max) {
    // strtod also reads "inf", "nan" and hexadecimal; a decimal number starts like one.
    const bool decimal =
        !text.empty() && text.find_first_not_of("0123456789+-.eE") == std::string_view::npos;
    if (!decimal) {
        return std::nullopt;
    }
    const std::string copy(text);
    char* stop = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value) ||
        !(value >= min && value <= max)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace rollover::engine
