#include "Engine/Core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace rollover::engine {
namespace {

TEST(Utf8Test, BytesOutsideWellFormedCharactersAreEscapedAndTheRestKept) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    const Case cases[] = {
        {"", ""},
        {"roll 1 0 0", "roll 1 0 0"},
        {"h\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x8E\xB2 \xF4\x8F\xBF\xBF",
         "h\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x8E\xB2 \xF4\x8F\xBF\xBF"},
        {"jump\xFF", "jump\\xFF"},
        {"\x80x", "\\x80x"},                               // a stray continuation byte
        {"\xC3", "\\xC3"},                                 // cut off by the end
        {"\xE2\x9C!", "\\xE2\\x9C!"},                      // cut short
        {"\xC0\xAF", "\\xC0\\xAF"},                        // an overlong '/'
        {"\xE0\x80\xAF", "\\xE0\\x80\\xAF"},               // overlong in three bytes
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},               // a surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},      // past U+10FFFF
        {std::string("a\0b", 3), std::string("a\0b", 3)},  // NUL is a character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeInvalidUtf8(c.text), c.escaped) << c.escaped;
    }
}

}  // namespace
}  // namespace rollover::engine
