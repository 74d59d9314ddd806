#include "Engine/Data/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "Engine/Core/UniqueFd.h"

namespace rollover::engine {
namespace {

TextFile Problem(const std::string& problem) {
    return {std::nullopt, "cannot read the file: " + problem};
}

TextFile Failure(int errorNumber) {
    return Problem(errorNumber == ENOENT ? "no such file" : std::strerror(errorNumber));
}

// Why a file of this kind is not read; empty for a regular file.
std::string Refusal(const struct stat& status) {
    if (S_ISREG(status.st_mode)) {
        return {};
    }
    if (S_ISDIR(status.st_mode)) {
        return "it is a directory";
    }
    if (S_ISFIFO(status.st_mode)) {
        return "it is a named pipe, not a regular file";
    }
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        return "it is a device, not a regular file";
    }
    return "it is not a regular file";
}

std::string TooLarge(std::size_t maxBytes) {
    return "larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

TextFile ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Looked at before opening, so that no device is ever opened; and again on what was
    // opened, since the name may have come to stand for something else in between. Opening
    // without blocking keeps a pipe that appears in between from waiting for its writer.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return Failure(errno);
    }
    if (std::string refusal = Refusal(status); !refusal.empty()) {
        return Problem(refusal);
    }
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) {
        return Failure(errno);
    }
    if (::fstat(file.Get(), &status) != 0) {
        return Failure(errno);
    }
    if (std::string refusal = Refusal(status); !refusal.empty()) {
        return Problem(refusal);
    }
    if (status.st_size > 0 && static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        return Problem(TooLarge(maxBytes));
    }

    // The size is only a hint: the file may grow or shrink while it is read.
    std::string text;
    std::array<char, 4096> chunk{};
    for (;;) {
        const ssize_t count = ::read(file.Get(), chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return Problem("reading failed: " + std::string(std::strerror(errno)));
        }
        if (count == 0) {
            return {std::move(text), {}};
        }
        const auto bytes = static_cast<std::size_t>(count);
        if (bytes > maxBytes - text.size()) {
            return Problem(TooLarge(maxBytes));
        }
        text.append(chunk.data(), bytes);
    }
}

}  // namespace rollover::engine
