#pragma once

#include <string_view>
#include <vector>

namespace rollover::engine {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// The code points of UTF-8 text. Anything that is not well-formed UTF-8 (stray continuation
// bytes, truncated or overlong sequences, surrogates, values above U+10FFFF) becomes one
// U+FFFD per maximal ill-formed subsequence, as Unicode recommends, so every input decodes.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace rollover::engine
