/*
 * Creates and opens the directory, then locks it rather than a file inside, which a rename would
 * swap for an unlocked one.
 */
#include "Engine/Prefs/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <system_error>

namespace rollover::engine {
namespace {

int OpenCreated(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        throw std::system_error(error, "cannot create directory " + directory.string());
    }
    // Close-on-exec, since a descriptor inherited by another program would keep the lock held.
    return ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

DirectoryLock::DirectoryLock(const std::filesystem::path& directory) : fd_(OpenCreated(directory)) {
    if (fd_.Get() < 0) {
        return;
    }
    // Blocks without a time limit; a signal restarts the wait, any other error ends it unlocked.
    while (::flock(fd_.Get(), LOCK_EX) != 0 && errno == EINTR) {
    }
}

}  // namespace rollover::engine
