/*
 * Measures how well an ink stands out from a background. Channels are clamped and linearised, then
 * weighted into a luminance, and two luminances make a ratio. The gradient sends samples of its
 * blend down that path and keeps the lowest ratio.
 */
#include "Engine/Math/Contrast.h"

#include <algorithm>
#include <cmath>

namespace rollover::engine {
namespace {

float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    // The sRGB decoding curve: a channel of 0.5 becomes about 0.214.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float RelativeLuminance(const Rgba& color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float ContrastRatio(const Rgba& a, const Rgba& b) {
    const float la = RelativeLuminance(a);
    const float lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Rgba Composite(const Rgba& over, const Rgba& under) {
    const float a = std::clamp(over.a, 0.0f, 1.0f);
    // Lerp blends alpha too, so 0.5 over 1 would leave 0.75; the result is set opaque.
    return Rgba::Lerp(under, over, a).WithAlpha(1.0f);
}

Rgba SkyGradient::At(float height) const {
    return Rgba::Lerp(bottom, top, std::clamp(height, 0.0f, 1.0f)).WithAlpha(1.0f);
}

float SkyGradient::LeastContrast(const Rgba& ink, float from, float to) const {
    // The blend is not straight in luminance: look along it, ends included.
    constexpr int kSteps = 8;
    float least = INFINITY;
    for (int i = 0; i <= kSteps; ++i) {
        // Nine samples, 0.125 apart for the range 0 to 1.
        const float height = from + (to - from) * static_cast<float>(i) / kSteps;
        least = std::min(least, ContrastRatio(ink, At(height)));
    }
    return least;
}

}  // namespace rollover::engine
