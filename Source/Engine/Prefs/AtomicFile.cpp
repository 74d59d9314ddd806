#include "Engine/Prefs/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#include "Engine/Core/UniqueFd.h"

namespace rollover::engine {
namespace {

// Takes the error number as read right after the failing call: building the message may
// allocate, and an allocation may change errno.
[[noreturn]] void Fail(int errorNumber, const std::string& what) {
    throw std::system_error(errorNumber, std::generic_category(), what);
}

// The temporary file goes away again unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!committed_) {
            ::unlink(path_.c_str());
        }
    }

    const std::string& Path() const { return path_; }
    void Commit() { committed_ = true; }

private:
    std::string path_;
    bool committed_ = false;
};

void WriteAll(int fd, std::string_view contents, const std::string& path) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            const int errorNumber = errno;
            if (errorNumber == EINTR) {
                continue;
            }
            Fail(errorNumber, "cannot write " + path);
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Makes the rename itself durable. Some file systems cannot sync a directory; the file is
// in place either way, so a failure here is not worth reporting.
void SyncDirectory(const std::filesystem::path& directory) {
    const UniqueFd fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY));
    if (fd.Get() >= 0) {
        ::fsync(fd.Get());
    }
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& target, std::string_view contents) {
    const std::filesystem::path directory =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        throw std::system_error(error, "cannot create directory " + directory.string());
    }

    std::string pattern = target.string() + ".tmp-XXXXXX";
    UniqueFd fd(::mkstemp(pattern.data()));
    if (fd.Get() < 0) {
        const int errorNumber = errno;
        Fail(errorNumber, "cannot create a temporary file next to " + target.string());
    }
    TemporaryFile temporary(std::move(pattern));

    WriteAll(fd.Get(), contents, temporary.Path());
    if (::fsync(fd.Get()) != 0) {
        const int errorNumber = errno;
        Fail(errorNumber, "cannot flush " + temporary.Path());
    }
    if (fd.Close() != 0) {
        const int errorNumber = errno;
        Fail(errorNumber, "cannot close " + temporary.Path());
    }
    if (std::rename(temporary.Path().c_str(), target.c_str()) != 0) {
        const int errorNumber = errno;
        Fail(errorNumber, "cannot rename " + temporary.Path() + " to " + target.string());
    }
    temporary.Commit();
    SyncDirectory(directory);
}

}  // namespace rollover::engine
