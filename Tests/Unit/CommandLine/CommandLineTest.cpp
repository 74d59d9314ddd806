/*
 * Checks how command-line text turns into values or into refusals with a message. Picture sizes go
 * straight through ParsePixelSize in a table of accepted and refused texts. The option tests go
 * through a helper that builds a small tool with two numeric options, parses into string streams
 * and hands back the exit status, both outputs and the values, so that no process is started.
 */
#include "CommandLine/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace rollover::cli {
namespace {

// The cases sit on both sides of the limits: 64 and 8192 pass while 63 and 8193 fail, and either
// letter case of the separator is taken. Trailing text, hexadecimal, exponents and numbers too
// large for an int give no size.
TEST(CommandLine, OneSizeRuleForEveryProgram) {
    const struct {
        const char* text;
        std::optional<std::pair<int, int>> size;
    } cases[] = {
        {"1080x1920", std::pair{1080, 1920}},
        {"64X8192", std::pair{64, 8192}},
        {"-5x3", std::nullopt},  // once written as 1 x 3 pictures
        {"5x-3", std::nullopt},
        {"63x100", std::nullopt},
        {"100x8193", std::nullopt},
        {"1e3x100", std::nullopt},
        {"0x10x100", std::nullopt},
        {"100x", std::nullopt},
        {"100x100px", std::nullopt},
        {"99999999999x100", std::nullopt},
        {"100", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<PixelSize> size = ParsePixelSize(c.text);
        // Stops the test on a mismatch, because the comparison below dereferences the expected
        // size.
        ASSERT_EQ(size.has_value(), c.size.has_value()) << c.text;
        if (size) {
            EXPECT_EQ(std::pair(size->width, size->height), *c.size) << c.text;
        }
    }
}

// A small program's command line, run on `args`: the exit status, if the line ends the
// program, and what it printed.
struct ParsedLine {
    std::optional<int> exit;
    std::string out;
    std::string err;
    // Stays at 600 when the line has no --frames.
    long frames = 600;
    std::uint32_t seed = 0;
};

ParsedLine Parse(const std::vector<std::string>& args) {
    ParsedLine run;
    CommandLine line("tool", "usage: tool [--frames N] [--seed N]\n", "What the tool does.");
    // The option is bound to the field of the result, so parsing writes the value there.
    line.WholeNumber<long>("--frames", run.frames, 0, 1000, "a whole number from 0 to 1000",
                           "frames to run");
    line.Seed("--seed", run.seed, "seed");
    std::ostringstream out;
    std::ostringstream err;
    run.exit = line.Parse(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(CommandLine, ReadsValuesAndRefusesWithTheUsage) {
    const ParsedLine parsed = Parse({"--frames", "12", "--seed=7", "--frames", "30"});
    EXPECT_EQ(parsed.exit, std::nullopt);
    EXPECT_EQ(parsed.frames, 30);  // the last one given
    EXPECT_EQ(parsed.seed, 7u);

    // The seed 4294967296 is one more than 32 unsigned bits can hold, so it must be refused rather
    // than wrap to 0.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } refused[] = {
        {{"--frames", "0x10"}, "tool: --frames needs a whole number from 0 to 1000, not '0x10'\n"},
        {{"--frames", "-1"}, "tool: --frames needs a whole number from 0 to 1000, not '-1'\n"},
        {{"--seed", "4294967296"},
         "tool: --seed needs a whole number from 0 to 4294967295, not '4294967296'\n"},
        {{"--seed"}, "tool: --seed needs a value\n"},
        {{"--fast"}, "tool: unknown option '--fast'\n"},
        {{"file"}, "tool: unexpected 'file'\n"},
    };
    for (const auto& c : refused) {
        const ParsedLine run = Parse(c.args);
        EXPECT_EQ(run.exit, kUsageExit) << c.error;
        EXPECT_EQ(run.err, c.error + std::string("usage: tool [--frames N] [--seed N]\n"));
        EXPECT_EQ(run.out, "");
    }
}

TEST(CommandLine, HelpShowsTheUsageTheOptionsAndWhatTheProgramDoes) {
    const ParsedLine help = Parse({"--help"});
    EXPECT_EQ(help.exit, 0);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(help.out.rfind("usage: tool [--frames N] [--seed N]\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--frames N"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("What the tool does."), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
}

}  // namespace
}  // namespace rollover::cli
