#include "Puzzle/Layout/ZlibStream.h"

#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

// stb's deflate and inflate, private to this file: the headless captures compile the same
// headers for their pictures. Only the PNG reader is kept, which carries the inflater.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace rollover {

namespace {

// How hard the compressor looks for repeats; a fixed figure keeps its output fixed.
constexpr int kCompressionQuality = 8;

std::uint32_t Adler32(std::string_view data) {
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char c : data) {
        a = (a + static_cast<unsigned char>(c)) % kModulus;
        b = (b + a) % kModulus;
    }
    return (b << 16) | a;
}

struct FreeDeleter {
    void operator()(unsigned char* p) const { std::free(p); }
};

}  // namespace

std::vector<std::uint8_t> ZlibCompress(std::string_view data) {
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::length_error("too much data to compress");
    }
    // stb takes the data as writable but only reads it.
    std::string copy(data);
    int length = 0;
    const std::unique_ptr<unsigned char, FreeDeleter> packed(
        stbi_zlib_compress(reinterpret_cast<unsigned char*>(copy.data()),
                           static_cast<int>(copy.size()), &length, kCompressionQuality));
    if (!packed || length < 0) {
        throw std::bad_alloc();
    }
    return {packed.get(), packed.get() + length};
}

ZlibInflation ZlibInflate(std::span<const std::uint8_t> stream, std::size_t maxBytes) {
    constexpr std::size_t kChecksumBytes = 4;
    constexpr auto kIntMax = static_cast<std::size_t>(std::numeric_limits<int>::max());
    ZlibInflation result;
    if (stream.size() < 2 + kChecksumBytes || stream.size() > kIntMax) {
        result.problem = ZlibInflation::Problem::Damaged;
        return result;
    }
    // One byte beyond the limit tells data of exactly the limit from data over it.
    const std::size_t room = maxBytes < kIntMax ? maxBytes + 1 : kIntMax;
    std::string data(room, '\0');
    // Not every failure names itself: no reason is left over from an earlier stream.
    stbi__g_failure_reason = nullptr;
    const int written = stbi_zlib_decode_buffer(data.data(), static_cast<int>(room),
                                                reinterpret_cast<const char*>(stream.data()),
                                                static_cast<int>(stream.size()));
    if (written < 0) {
        // stb says which of its checks failed; a full buffer is the only one that is no damage.
        const char* reason = stbi_failure_reason();
        const bool full = reason && std::string_view(reason) == "output buffer limit";
        result.problem = full ? ZlibInflation::Problem::TooLarge : ZlibInflation::Problem::Damaged;
        return result;
    }
    if (static_cast<std::size_t>(written) > maxBytes) {
        result.problem = ZlibInflation::Problem::TooLarge;
        return result;
    }
    data.resize(static_cast<std::size_t>(written));
    // The inflater does not check the sum, and reads a stream cut short as if zeros followed.
    const auto tail = stream.last(kChecksumBytes);
    const std::uint32_t stored = (std::uint32_t{tail[0]} << 24) | (std::uint32_t{tail[1]} << 16) |
                                 (std::uint32_t{tail[2]} << 8) | std::uint32_t{tail[3]};
    if (stored != Adler32(data)) {
        result.problem = ZlibInflation::Problem::Damaged;
        return result;
    }
    result.data = std::move(data);
    return result;
}

}  // namespace rollover
