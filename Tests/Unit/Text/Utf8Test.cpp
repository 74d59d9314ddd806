#include "Engine/Text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rollover::engine {
namespace {

struct Utf8Case {
    std::string bytes;
    std::vector<char32_t> expected;
};

constexpr char32_t R = kReplacementCharacter;

TEST(Utf8Test, DecodesWellFormedTextAndReplacesEveryIllFormedSequence) {
    const std::vector<Utf8Case> cases = {
        {"", {}},
        {"Wu\xCC", {U'W', U'u', R}},                                   // truncated at the end
        {"W\xC3\xBCrfel", {U'W', U'\u00FC', U'r', U'f', U'e', U'l'}},  // ü
        {"\xE2\x80\xA6\xE2\x80\x9E", {U'\u2026', U'\u201E'}},          // … „
        {"\xF0\x9F\x99\x82", {U'\U0001F642'}},                         // four bytes
        {"\x80\xBF", {R, R}},                                          // stray continuations
        {"\xC0\xAF", {R, R}},                                          // overlong '/'
        {"\xE0\x80\xAF", {R, R, R}},                                   // overlong, three bytes
        {"\xED\xA0\x80", {R, R, R}},                                   // a surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},                            // above U+10FFFF
        {"\xE2\x80x", {R, U'x'}},  // cut short: one replacement, the next byte starts afresh
        {"\xFF\xFE", {R, R}},
        {std::string("a\0b", 3), {U'a', U'\0', U'b'}},
    };
    for (const Utf8Case& each : cases) {
        EXPECT_EQ(DecodeUtf8(each.bytes), each.expected) << testing::PrintToString(each.bytes);
    }
}

}  // namespace
}  // namespace rollover::engine
