/*
 * Converts colours between float channels, bytes and hex text. Both text directions go through
 * Color32: ParseHexColor collects bytes and hands them to ToRgba, while ToHex first clamps and
 * rounds with ToColor32, so channels outside 0..1 are cut off in the text.
 */
#include "Engine/Math/Rgba.h"

#include <cmath>
#include <ostream>

namespace rollover::engine {

namespace {

std::uint8_t ToByte(float channel) {
    if (!(channel > 0.0f)) {  // also NaN
        return 0;
    }
    // Catches large values and infinity before the rounding, whose result must fit a byte. Below
    // 1, a channel of 0.5 gives 127.5 and rounds to 128.
    if (channel >= 1.0f) {
        return 255;
    }
    return static_cast<std::uint8_t>(std::lround(static_cast<double>(channel) * 255.0));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

Color32 ToColor32(const Rgba& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Rgba ToRgba(const Color32& c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

std::optional<Rgba> ParseHexColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 255 and keeps that value when the text has only six digits.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    // Here i + 1 and i + 2 index a digit pair after the '#'. In "#ff8000", i = 2 reads "80" and
    // stores 128 in bytes[1].
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return ToRgba(Color32{bytes[0], bytes[1], bytes[2], bytes[3]});
}

std::string ToHex(const Rgba& c) {
    static constexpr char kDigits[] = "0123456789abcdef";
    const Color32 c32 = ToColor32(c);
    std::string out = "#";
    for (std::uint8_t byte : {c32.r, c32.g, c32.b, c32.a}) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

bool ApproxEqual(const Rgba& p, const Rgba& q, float eps) {
    return std::fabs(p.r - q.r) <= eps && std::fabs(p.g - q.g) <= eps &&
           std::fabs(p.b - q.b) <= eps && std::fabs(p.a - q.a) <= eps;
}

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "Rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

std::ostream& operator<<(std::ostream& out, const Color32& c) {
    // Without the casts the stream would print the bytes as characters.
    return out << "Color32(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
               << ')';
}

}  // namespace rollover::engine
