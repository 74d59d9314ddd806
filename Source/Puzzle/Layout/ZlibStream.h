#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rollover {

// Zlib streams (deflate with its two-byte header and the Adler-32 of the data behind it), made
// the same byte for byte on every platform and build, so that the same data always packs to the
// same link.
std::vector<std::uint8_t> ZlibCompress(std::string_view data);

// What unpacking a stream gave: the data, or why there is none.
struct ZlibInflation {
    enum class Problem { None, Damaged, TooLarge };
    Problem problem = Problem::None;
    std::string data;  // empty unless problem is None
};

// Unpacks `stream`, refusing to write more than `maxBytes`: a small stream that would unpack to
// far more (a hostile one) is refused without the memory. A stream whose Adler-32 does not
// match its data is damaged, as is one cut short.
ZlibInflation ZlibInflate(std::span<const std::uint8_t> stream, std::size_t maxBytes);

}  // namespace rollover
