#include "Engine/Text/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace rollover::engine {
namespace {

// The range the second byte of a sequence must lie in, by lead byte (Unicode table 3-7); later
// continuation bytes are always 0x80..0xBF.
struct SequenceShape {
    int length;  // 0: not a lead byte
    std::uint8_t secondMin;
    std::uint8_t secondMax;
};

SequenceShape ShapeOf(std::uint8_t lead) {
    if (lead <= 0x7F)
        return {1, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80, 0xBF};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    if (lead == 0xED)
        return {3, 0x80, 0x9F};  // no surrogates
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3, 0x80, 0xBF};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4, 0x80, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};  // nothing above U+10FFFF
    return {0, 0, 0};
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> decoded;
    decoded.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[at]);
        const SequenceShape shape = ShapeOf(lead);
        if (shape.length == 1) {
            decoded.push_back(lead);
            ++at;
            continue;
        }
        if (shape.length == 0) {
            decoded.push_back(kReplacementCharacter);
            ++at;
            continue;
        }
        char32_t value = lead & (0xFF >> (shape.length + 1));
        int taken = 1;
        for (; taken < shape.length && at + taken < text.size(); ++taken) {
            const auto next = static_cast<std::uint8_t>(text[at + taken]);
            const std::uint8_t low = taken == 1 ? shape.secondMin : 0x80;
            const std::uint8_t high = taken == 1 ? shape.secondMax : 0xBF;
            if (next < low || next > high) {
                break;
            }
            value = (value << 6) | (next & 0x3F);
        }
        // A sequence cut short is one replacement; the byte that cut it starts afresh.
        decoded.push_back(taken == shape.length ? value : kReplacementCharacter);
        at += static_cast<std::size_t>(taken);
    }
    return decoded;
}

}  // namespace rollover::engine
