#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "Engine/Core/CurrentInstance.h"

namespace rollover::engine {

// Content the game cannot do without did not load: a scene, a data file, the fonts. A hook that
// meets one ends as any failure does, and the installed ContentFailures hears of it, so that a
// front end stops the run with a plain message instead of playing on without what failed.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The content errors of one run, for the front end that installs it (ScopedCurrent); tests and
// tools without one see only the logged error.
class ContentFailures {
public:
    // Kept by the installed one, if any.
    static void Report(const std::string& what);

    // The first error reported: the one the front end tells.
    const std::optional<std::string>& first() const { return first_; }

private:
    std::optional<std::string> first_;
};

using ScopedContentFailures = ScopedCurrent<ContentFailures>;

}  // namespace rollover::engine
