/*
 * Checks decoding, counting, fault reporting, escaping and encoding of UTF-8 against each other.
 * One table runs every byte string through the four reading functions, so they must agree on where
 * an ill-formed sequence ends. A second test encodes single characters and reads them back.
 */
#include "Engine/Core/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rollover::engine {
namespace {

constexpr char32_t R = kReplacementCharacter;

// Each case: the bytes, what they decode to, why the first character is ill-formed, and the
// same bytes escaped for a message.
struct Utf8Case {
    std::string bytes;
    std::vector<char32_t> decoded;
    Utf8Fault firstFault;
    std::string escaped;
};

TEST(Utf8Test, DecodesWellFormedTextAndOneReplacementPerIllFormedSequence) {
    // A replacement covers the longest start that could still have become a character. E2 80 is
    // such a start, so with x after it gives one replacement and x. After E0 the next byte must be
    // A0 to BF, so in E0 80 AF the E0 fails alone and 80 and AF are strays: three replacements.
    const std::vector<Utf8Case> cases = {
        {"", {}, Utf8Fault::CutOff, ""},
        {"roll 1 0 0",
         {U'r', U'o', U'l', U'l', U' ', U'1', U' ', U'0', U' ', U'0'},
         Utf8Fault::None,
         "roll 1 0 0"},
        {"W\xC3\xBCrfel",
         {U'W', U'\u00FC', U'r', U'f', U'e', U'l'},
         Utf8Fault::None,
         "W\xC3\xBCrfel"},
        {"\xE2\x80\xA6\xE2\x80\x9E",
         {U'\u2026', U'\u201E'},
         Utf8Fault::None,
         "\xE2\x80\xA6\xE2\x80\x9E"},
        {"\xF0\x9F\x99\x82", {U'\U0001F642'}, Utf8Fault::None, "\xF0\x9F\x99\x82"},
        {"\xF4\x8F\xBF\xBF", {U'\U0010FFFF'}, Utf8Fault::None, "\xF4\x8F\xBF\xBF"},
        {std::string("a\0b", 3), {U'a', U'\0', U'b'}, Utf8Fault::None, std::string("a\0b", 3)},
        {"\x80\xBF", {R, R}, Utf8Fault::NotALeadByte, "\\x80\\xBF"},
        {"\xFF\xFE", {R, R}, Utf8Fault::NotALeadByte, "\\xFF\\xFE"},
        {"\xC3", {R}, Utf8Fault::CutOff, "\\xC3"},
        {"\xE2\x9C", {R}, Utf8Fault::CutOff, "\\xE2\\x9C"},
        // Cut short: one replacement, and the byte that cut it starts afresh.
        {"\xE2\x80x", {R, U'x'}, Utf8Fault::CutShort, "\\xE2\\x80x"},
        {"\xC3\xC3\xBC", {R, U'\u00FC'}, Utf8Fault::CutShort, "\\xC3\xC3\xBC"},
        {"\xC0\xAF", {R, R}, Utf8Fault::Overlong, "\\xC0\\xAF"},
        {"\xE0\x80\xAF", {R, R, R}, Utf8Fault::Overlong, "\\xE0\\x80\\xAF"},
        {"\xF0\x8F\xBF\xBF", {R, R, R, R}, Utf8Fault::Overlong, "\\xF0\\x8F\\xBF\\xBF"},
        {"\xED\xA0\x80", {R, R, R}, Utf8Fault::Surrogate, "\\xED\\xA0\\x80"},
        {"\xF4\x90\x80\x80", {R, R, R, R}, Utf8Fault::BeyondUnicode, "\\xF4\\x90\\x80\\x80"},
        {"\xF5\x80", {R, R}, Utf8Fault::BeyondUnicode, "\\xF5\\x80"},
    };
    for (const Utf8Case& each : cases) {
        const std::string shown = ::testing::PrintToString(each.bytes);
        EXPECT_EQ(DecodeUtf8(each.bytes), each.decoded) << shown;
        EXPECT_EQ(Utf8Length(each.bytes), each.decoded.size()) << shown;
        // Only the first character is examined here; the empty text has none and reports CutOff.
        EXPECT_EQ(DecodeUtf8Character(each.bytes).fault, each.firstFault) << shown;
        // Just the ill-formed bytes are escaped: of C3 C3 BC the first becomes visible text, while
        // the pair after it stays as raw bytes.
        EXPECT_EQ(EscapeInvalidUtf8(each.bytes), each.escaped) << shown;
    }
}

TEST(Utf8Test, EncodingReadsBackAndRefusesWhatUtf8CannotCarry) {
    // The values sit on the edges of the encoded lengths: U+07FF is the last of two bytes, U+0800
    // the first of three, U+10000 the first of four.
    for (const char32_t c :
         {U'\0', U'A', U'\u00FC', U'\u07FF', U'\u0800', U'\uFFFD', U'\U00010000', U'\U0010FFFF'}) {
        std::string text;
        AppendUtf8(text, c);
        EXPECT_EQ(DecodeUtf8(text), std::vector<char32_t>{c}) << static_cast<unsigned>(c);
    }
    // Both ends of the surrogate range and the first value past U+10FFFF are written as EF BF BD,
    // the encoding of U+FFFD.
    for (const char32_t c : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
        std::string text;
        AppendUtf8(text, c);
        EXPECT_EQ(text, "\xEF\xBF\xBD") << static_cast<unsigned>(c);
    }
}

}  // namespace
}  // namespace rollover::engine
