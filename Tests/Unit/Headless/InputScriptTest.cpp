/*
 * Checks which lines of an input script the parser takes and the exact message for those it
 * refuses. Rows of sample lines go through a helper that parses each with a fresh script, so no
 * case affects another. One further test feeds a parsed script into an input object and reads the
 * touch count back.
 */
#include "Platform/Headless/InputScript.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Engine/Input/Input.h"

namespace rollover::headless {
namespace {

// Gives "" when the text parses and the parser's message otherwise. The name "s" passed here is
// what heads each expected message, as in "s:1:".
std::string ParseError(const std::string& text) {
    InputScript script;
    std::istringstream in(text);
    std::string error;
    return script.Parse(in, "s", error) ? "" : error;
}

TEST(InputScript, RefusesCountsAndPositionsNoScreenHas) {
    const struct {
        const char* line;
        const char* error;  // empty when the line is read
    } cases[] = {
        {"0 touches 2", ""},
        {"0 touches 20", ""},
        {"0 touches 2147483647", "s:1: touches needs a count from 0 to 20"},
        {"0 touches 99999999999", "s:1: touches needs a count from 0 to 20"},
        {"0 touches -1", "s:1: touches needs a count from 0 to 20"},
        {"0 touches 1.5", "s:1: touches needs a count from 0 to 20"},
        {"0 down 10 20", ""},
        {"0 move -100000 100000", ""},
        {"0 move 1e9 0", "s:1: move needs two numbers of pixels, within 100000 of 0"},
        {"0 motion 0 -3e38", "s:1: motion needs two numbers of pixels, within 100000 of 0"},
        {"0 down 0x10 5", "s:1: down needs two numbers of pixels, within 100000 of 0"},
        {"0 down 10 inf", "s:1: down needs two numbers of pixels, within 100000 of 0"},
        {"0.5 down 1 1", ""},
        {"0x1 down 1 1", "s:1: expected a time in seconds, got \"0x1\""},
        {"-1 down 1 1", "s:1: expected a time in seconds, got \"-1\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseError(c.line), c.error) << c.line;
    }
}

TEST(InputScript, FeedsTheTouchCountAsWritten) {
    InputScript script;
    std::istringstream in("0 touches 3\n");
    std::string error;
    ASSERT_TRUE(script.Parse(in, "s", error));
    engine::Input input;
    script.Feed(0.0, input);
    EXPECT_EQ(input.touchCount(), 3);
}

}  // namespace
}  // namespace rollover::headless
