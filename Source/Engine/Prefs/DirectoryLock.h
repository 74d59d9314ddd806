#pragma once

#include <filesystem>

#include "Engine/Core/UniqueFd.h"

namespace rollover::engine {

// Holds an exclusive advisory lock on a directory while it lives, so that copies of the game
// sharing a file there read, merge and replace it one after the other. Creates the directory
// if needed and throws std::system_error when it cannot. A directory that cannot be opened or
// locked (some file systems) is not locked: the write that follows goes ahead unguarded rather
// than not at all. The lock goes with the process, also when it is killed.
class DirectoryLock {
public:
    explicit DirectoryLock(const std::filesystem::path& directory);

private:
    UniqueFd fd_;
};

}  // namespace rollover::engine
