#pragma once

#include <filesystem>

namespace rollover::testing {

// The repository's content, which the tests load as the game does.
inline const std::filesystem::path kContent =
    std::filesystem::path(ROLLOVER_SOURCE_DIR) / "Content";

}  // namespace rollover::testing
