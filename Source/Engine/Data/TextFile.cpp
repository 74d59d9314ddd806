/*
 * Reads a file in chunks up to a byte limit and turns each failure it detects into a message. The
 * path's status is checked before opening, so that a missing file and a directory get their own
 * wording. On success the problem is empty; otherwise there is no text, even if part of the file
 * was read.
 */
#include "Engine/Data/TextFile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace rollover::engine {
namespace {

TextFile Problem(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

}  // namespace

TextFile ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Tested before `error`, which may be set for a missing file too and would give the system's
    // wording instead.
    if (status.type() == std::filesystem::file_type::not_found) {
        return Problem("cannot read the file: no such file");
    }
    if (error) {
        return Problem("cannot read the file: " + error.message());
    }
    if (status.type() == std::filesystem::file_type::directory) {
        return Problem("cannot read the file: it is a directory");
    }

    // Opening a stream need not set errno, so it is cleared first; zero afterwards means that no
    // cause is known.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const int cause = errno;
        return Problem(cause != 0 ? "cannot read the file: " + std::string(std::strerror(cause))
                                  : "cannot read the file");
    }
    // Unformatted reads turn a failing read (a directory opened anyway, an I/O error) into
    // the bad bit instead of an exception.
    std::string text;
    std::array<char, 4096> chunk{};
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto count = static_cast<std::size_t>(in.gcount());
        // Checked before appending, so the text never outgrows the limit. With a limit of 5000, a
        // second chunk of 904 bytes still fits and one of 905 is refused.
        if (text.size() + count > maxBytes) {
            return Problem("cannot read the file: larger than " + std::to_string(maxBytes) +
                           " bytes");
        }
        text.append(chunk.data(), count);
    }
    // Reaching the end sets the fail bit as well, so only the bad bit tells a broken read from a
    // finished one.
    if (in.bad()) {
        return Problem("cannot read the file: reading failed");
    }
    return {std::move(text), {}};
}

}  // namespace rollover::engine
