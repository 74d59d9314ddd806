/*
 * Checks the float colour type, its conversion to and from 8-bit channels, and the hex text form.
 * Float arithmetic is left unclamped; clamping and rounding happen on the way to Color32. Parsing
 * and printing are tested against those conversions, so a change in rounding shows up in several
 * tests here.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Math/Rgba.h"

namespace rollover::engine {
namespace {

TEST(Rgba, DefaultsEqualityAndArithmetic) {
    EXPECT_EQ(Rgba{}, (Rgba{0, 0, 0, 1}));
    EXPECT_EQ(Rgba::White(), (Rgba{1, 1, 1, 1}));
    EXPECT_NE(Rgba::White(), Rgba::Black());
    EXPECT_EQ(Rgba::Clear().a, 0.0f);
    // Scaling includes alpha and may leave the 0 to 1 range.
    EXPECT_EQ((Rgba{0.5f, 0.25f, 1, 1}) * 2.0f, (Rgba{1, 0.5f, 2, 2}));
    EXPECT_EQ((Rgba{0.5f, 0.25f, 1, 1}) + (Rgba{0.5f, 0.25f, 0, 0}), (Rgba{1, 0.5f, 1, 1}));
    EXPECT_EQ((Rgba{1, 0.5f, 0.25f, 1}) * (Rgba{0.5f, 0.5f, 0.5f, 0.5f}),
              (Rgba{0.5f, 0.25f, 0.125f, 0.5f}));
    EXPECT_EQ(Rgba::White().WithAlpha(0.25f), (Rgba{1, 1, 1, 0.25f}));
}

TEST(Rgba, LerpIsTheGamesBlendBitForBit) {
    // The sky and finish-tile blends: target × v + start × (1 − v), channel by channel.
    const Rgba start{0.1f, 0.7f, 0.3f, 1.0f};
    const Rgba target{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 0.5f};
    for (float v : {0.0f, 0.1f, 0.33f, 0.5f, 0.77f, 1.0f}) {
        const Rgba expected{target.r * v + start.r * (1 - v), target.g * v + start.g * (1 - v),
                            target.b * v + start.b * (1 - v), target.a * v + start.a * (1 - v)};
        // Compared exactly on purpose: the algebraically equal start + (target - start) * v can
        // round differently in the last bit.
        EXPECT_EQ(Rgba::Lerp(start, target, v), expected) << v;
    }
    EXPECT_EQ(Rgba::Lerp(start, target, 0.0f), start);
    EXPECT_EQ(Rgba::Lerp(start, target, 1.0f), target);
    // Unclamped.
    EXPECT_FLOAT_EQ(Rgba::Lerp({0, 0, 0, 0}, {1, 1, 1, 1}, 2.0f).r, 2.0f);
}

TEST(Rgba, Color32ConversionsRoundAndClamp) {
    // 0.5 * 255 = 127.5, which rounds up to 128.
    EXPECT_EQ(ToColor32({1, 0, 0.5f, 1}), (Color32{255, 0, 128, 255}));
    // Out-of-range channels saturate, and the last two sit on either side of the rounding
    // threshold: 0.499 gives 0, 0.501 gives 1.
    EXPECT_EQ(ToColor32({2, -1, 0.499f / 255.0f, 0.501f / 255.0f}), (Color32{255, 0, 0, 1}));
    // NaN has to be caught before the integer cast, which is undefined for it; the expected
    // channel is 0.
    EXPECT_EQ(ToColor32({std::numeric_limits<float>::quiet_NaN(), 0, 0, 0}).r, 0);
    EXPECT_EQ(ToRgba({255, 0, 51, 255}), (Rgba{1, 0, 0.2f, 1}));
    // Round trip over the 256 byte values. Green runs backwards so that a swap with another
    // channel is noticed.
    for (int i = 0; i < 256; ++i) {
        const auto b = static_cast<std::uint8_t>(i);
        const Color32 c{b, static_cast<std::uint8_t>(255 - i), b, b};
        EXPECT_EQ(ToColor32(ToRgba(c)), c) << i;
    }
    EXPECT_EQ(Color32{}.a, 255);
}

// An empty expected value means the text must be rejected.
struct HexCase {
    const char* text;
    std::optional<Color32> expected;
};

TEST(Rgba, ParseHexColor) {
    // Accepted is '#' followed by exactly six or eight hex digits in either case; six digits imply
    // alpha 255. The entries with an inner space or a plus sign have a valid length, but would
    // slip through a strtol-style parser.
    const HexCase cases[] = {
        {"#ff0000", Color32{255, 0, 0, 255}},
        {"#00FF7f", Color32{0, 255, 127, 255}},
        {"#12345678", Color32{0x12, 0x34, 0x56, 0x78}},
        {"#abcdef00", Color32{0xab, 0xcd, 0xef, 0}},
        {"#000000", Color32{0, 0, 0, 255}},
        {"ff0000", std::nullopt},
        {"#ff000", std::nullopt},
        {"#ff00000", std::nullopt},
        {"#fff", std::nullopt},
        {"#ff0000ff0", std::nullopt},
        {"#gg0000", std::nullopt},
        {"#ff 000", std::nullopt},
        {" #ff0000", std::nullopt},
        {"#ff0000 ", std::nullopt},
        {"#+f0000", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
    };
    for (const HexCase& c : cases) {
        const std::optional<Rgba> parsed = ParseHexColor(c.text);
        // Has to be an ASSERT: after a mismatch, the code below could dereference an empty
        // expected value.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << '"' << c.text << '"';
        if (parsed) {
            EXPECT_EQ(ToColor32(*parsed), *c.expected) << c.text;
            EXPECT_EQ(*parsed, ToRgba(*c.expected)) << c.text;
        }
    }
}

TEST(Rgba, ToHexIsLowerCaseWithAlpha) {
    EXPECT_EQ(ToHex({1, 0, 0, 1}), "#ff0000ff");
    // Channel value 4 prints as 04, so single digits need zero padding.
    EXPECT_EQ(ToHex({1, 235.0f / 255.0f, 4.0f / 255.0f, 1}), "#ffeb04ff");
    EXPECT_EQ(ToHex({0, 0, 0, 0}), "#00000000");
    EXPECT_EQ(ToHex(*ParseHexColor("#ABCDEF")), "#abcdefff");
    EXPECT_EQ(ToHex(*ParseHexColor("#0a1B2c3D")), "#0a1b2c3d");
}

}  // namespace
}  // namespace rollover::engine
