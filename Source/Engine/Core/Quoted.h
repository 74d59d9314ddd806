#pragma once

#include <string>
#include <string_view>

namespace rollover::engine {

// A name or text as messages quote it: in double quotes, as it stands.
inline std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

}  // namespace rollover::engine
