/*
 * Checks contrast ratios between colours, the least contrast over a vertical sky gradient, and the
 * blending of one colour over another. The sample colours are shared by the ratio and gradient
 * tests, so changing one shifts the expected numbers in both.
 */
#include "Engine/Math/Contrast.h"

#include <gtest/gtest.h>

namespace rollover::engine {
namespace {

constexpr Rgba kInk{0.122f, 0.122f, 0.161f, 1.0f};          // #1f1f29
constexpr Rgba kNightTop{0.043f, 0.114f, 0.227f, 1.0f};     // #0b1d3a
constexpr Rgba kNightBottom{0.357f, 0.435f, 0.659f, 1.0f};  // #5b6fa8

TEST(Contrast, RatiosOfKnownPairs) {
    struct Case {
        Rgba a, b;
        float ratio;
    };
    for (const Case& c : {
             // Black and white give (1 + 0.05) / (0 + 0.05) = 21, in either order; a colour
             // against itself gives 1.
             Case{Rgba::Black(), Rgba::White(), 21.0f},
             Case{Rgba::White(), Rgba::Black(), 21.0f},
             Case{kInk, kInk, 1.0f},
             Case{Rgba{0.463f, 0.463f, 0.463f, 1.0f}, Rgba::White(), 4.54f},  // #767676
             Case{kInk, kNightTop, 1.03f},
             Case{Rgba::White(), kNightBottom, 4.9f},
         }) {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.02f) << c.ratio;
    }
    EXPECT_FLOAT_EQ(ContrastRatio(Rgba::White().WithAlpha(0.0f), Rgba::Black()), 21.0f)
        << "alpha plays no part";
}

TEST(Contrast, TheSkyIsMeasuredOverTheWholeHeightAskedFor) {
    const SkyGradient night{kNightBottom, kNightTop};
    EXPECT_EQ(night.At(0.0f), kNightBottom);
    // A height above 1 keeps the top colour.
    EXPECT_EQ(night.At(2.0f), kNightTop);
    // White reads least at the light bottom, the dark ink least at the dark top.
    EXPECT_NEAR(night.LeastContrast(Rgba::White()), 4.9f, 0.02f);
    EXPECT_NEAR(night.LeastContrast(kInk), 1.03f, 0.02f);
    // Only the darker upper half is measured here, so white's minimum rises from 4.9 to above 9.
    EXPECT_GT(night.LeastContrast(Rgba::White(), 0.5f, 1.0f), 9.0f);
}

TEST(Contrast, ACompositeCoversWhatIsUnderByItsAlpha) {
    // Each channel is 0.25 × 1 + 0.75 × 0 = 0.25, and the result is opaque.
    EXPECT_EQ(Composite(Rgba::White().WithAlpha(0.25f), Rgba::Black()),
              (Rgba{0.25f, 0.25f, 0.25f, 1.0f}));
    EXPECT_EQ(Composite(Rgba::White(), Rgba::Black()), Rgba::White());
}

}  // namespace
}  // namespace rollover::engine
