#pragma once

#include <string>
#include <string_view>

namespace rollover::engine {

// The text with every byte that is not part of a well-formed UTF-8 character (a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate, a code point past
// U+10FFFF) written as "\xNN", so that outside text can be quoted in a message or a JSON
// trace whatever it holds. Well-formed text comes back as it was.
std::string EscapeInvalidUtf8(std::string_view text);

}  // namespace rollover::engine
