#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace rollover::engine {

// A colour of four floats, nominally in 0..1: red, green, blue, alpha.
struct Rgba {
    float r{}, g{}, b{}, a{1};

    static constexpr Rgba White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Rgba Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Rgba Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Channel-wise arithmetic (the game's colour blends are written as
    // target × v + start × (1 − v), each channel separately).
    friend constexpr Rgba operator+(const Rgba& p, const Rgba& q) {
        return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a};
    }
    friend constexpr Rgba operator-(const Rgba& p, const Rgba& q) {
        return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a};
    }
    friend constexpr Rgba operator*(const Rgba& p, float s) {
        return {p.r * s, p.g * s, p.b * s, p.a * s};
    }
    friend constexpr Rgba operator*(float s, const Rgba& p) { return p * s; }
    // Channel-wise product (tinting).
    friend constexpr Rgba operator*(const Rgba& p, const Rgba& q) {
        return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
    }
    friend constexpr bool operator==(const Rgba&, const Rgba&) = default;

    // Unclamped, channel by channel: a × (1 − t) + b × t, which is bit for bit the
    // game's blend target × v + start × (1 − v) with a = start, b = target, t = v.
    static constexpr Rgba Lerp(const Rgba& a, const Rgba& b, float t) {
        return a * (1.0f - t) + b * t;
    }

    // The same colour with alpha replaced.
    constexpr Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// A colour of four bytes (vertex colours of the rich-text label).
struct Color32 {
    std::uint8_t r{}, g{}, b{}, a{255};

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

// Each channel clamped to [0, 1], times 255, rounded to the nearest byte (halves away from zero).
// NaN gives 0.
Color32 ToColor32(const Rgba& c);
// Each channel divided by 255. ToColor32(ToRgba(c)) == c for every c.
Rgba ToRgba(const Color32& c);

// "#rrggbb" (alpha 1) or "#rrggbbaa", hex digits in either case; anything else (no '#', other
// lengths, spaces, signs, "#rgb") gives nullopt. Channels are the bytes divided by 255.
std::optional<Rgba> ParseHexColor(std::string_view text);
// "#rrggbbaa" in lower case, from ToColor32.
std::string ToHex(const Rgba& c);

bool ApproxEqual(const Rgba& p, const Rgba& q, float eps = 1e-5f);

std::ostream& operator<<(std::ostream& out, const Rgba& c);
std::ostream& operator<<(std::ostream& out, const Color32& c);

}  // namespace rollover::engine
