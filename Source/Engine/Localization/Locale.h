#pragma once

#include <string>

namespace rollover::engine {

// A language the string tables are written in, known by its code ("en", "de"). Codes compare
// exactly, letter case included.
struct Locale {
    std::string code;

    friend bool operator==(const Locale&, const Locale&) = default;
};

}  // namespace rollover::engine
