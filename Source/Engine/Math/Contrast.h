#pragma once

#include "Engine/Math/Rgba.h"

namespace rollover::engine {

// How light a colour (sRGB channels in 0..1, alpha ignored) looks: 0 for black, 1 for white,
// with each channel weighted by how bright the eye finds it.
float RelativeLuminance(const Rgba& color);

// How well two colours tell apart: (lighter + 0.05) / (darker + 0.05) of their luminances, from
// 1 (the same) to 21 (black on white). Body text wants at least kReadableContrast.
float ContrastRatio(const Rgba& a, const Rgba& b);
inline constexpr float kReadableContrast = 4.5f;

// `over` drawn with its alpha on an opaque `under`.
Rgba Composite(const Rgba& over, const Rgba& under);

// A sky drawn as a vertical blend: `bottom` at the screen's lower edge, `top` at its upper.
struct SkyGradient {
    Rgba bottom;
    Rgba top;

    // The sky at a height, 0 at the lower edge and 1 at the upper (clamped).
    Rgba At(float height) const;
    // The least contrast of `ink` against the sky between two heights.
    float LeastContrast(const Rgba& ink, float from = 0.0f, float to = 1.0f) const;
};

}  // namespace rollover::engine
