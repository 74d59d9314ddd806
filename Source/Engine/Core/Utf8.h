#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rollover::engine {

// UTF-8 as every reader of outside text takes it: well-formed characters as RFC 3629 has them,
// and anything else (stray continuation bytes, sequences cut short, overlong forms,
// surrogates, code points past U+10FFFF) one maximal ill-formed subsequence at a time, as
// Unicode recommends, so that every input decodes and columns agree between readers.

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Why the bytes at the start of a text are no well-formed character.
enum class Utf8Fault {
    None,
    NotALeadByte,   // a continuation byte, or a byte UTF-8 never uses
    CutOff,         // the text ends inside the character
    CutShort,       // a byte that cannot continue the character comes before its end
    Overlong,       // a longer form than the code point needs
    Surrogate,      // U+D800 to U+DFFF, which UTF-8 does not carry
    BeyondUnicode,  // past U+10FFFF
};

// The character at the start of a non-empty text. An ill-formed one decodes as
// kReplacementCharacter over `length` bytes (at least 1), and the byte after them starts afresh.
struct Utf8Character {
    char32_t codePoint = kReplacementCharacter;
    std::size_t length = 1;
    Utf8Fault fault = Utf8Fault::None;
};
Utf8Character DecodeUtf8Character(std::string_view text);

// The code points of the text, one U+FFFD for each ill-formed subsequence.
std::vector<char32_t> DecodeUtf8(std::string_view text);

// How many characters DecodeUtf8 finds: what an editor counts as the text's columns.
std::size_t Utf8Length(std::string_view text);

// The code point's UTF-8 form added to `out`; a surrogate or a value past U+10FFFF adds U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

// The text with every byte that is not part of a well-formed character written as "\xNN", so
// that outside text can be quoted in a message or a JSON trace whatever it holds. Well-formed
// text comes back as it was.
std::string EscapeInvalidUtf8(std::string_view text);

}  // namespace rollover::engine
