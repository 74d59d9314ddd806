/*
 * Decodes, counts, encodes and escapes UTF-8. DecodeUtf8Character alone judges incoming bytes: it
 * looks up what the lead byte allows, then checks each following byte against that. The decoding,
 * counting and escaping loops call it on the front of the text and drop the length it reports, so
 * they agree on where characters begin. Those loops end because that length is at least 1 for text
 * that is not empty.
 */
#include "Engine/Core/Utf8.h"

#include <cstdint>

namespace rollover::engine {
namespace {

// What a lead byte starts: the sequence's length and the range its second byte must lie in
// (Unicode table 3-7); later continuation bytes are always 0x80..0xBF. Below and above the
// second byte's range lie the forms each lead byte must not take.
struct SequenceShape {
    std::size_t length;  // 0: not a lead byte
    std::uint8_t secondMin;
    std::uint8_t secondMax;
    Utf8Fault belowRange;
    Utf8Fault aboveRange;
};

SequenceShape ShapeOf(std::uint8_t lead) {
    constexpr Utf8Fault kShort = Utf8Fault::CutShort;
    if (lead <= 0x7F)
        return {1, 0, 0, kShort, kShort};
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80, 0xBF, kShort, kShort};
    // E0 followed by 80..9F would give a value below U+0800, which fits in two bytes.
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF, Utf8Fault::Overlong, kShort};
    // Has to come before the E1..EF test, which also matches ED and would let surrogates through:
    // ED A0 80 would decode to U+D800.
    if (lead == 0xED)
        return {3, 0x80, 0x9F, kShort, Utf8Fault::Surrogate};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3, 0x80, 0xBF, kShort, kShort};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF, Utf8Fault::Overlong, kShort};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4, 0x80, 0xBF, kShort, kShort};
    // F4 90 80 80 would be 0x110000, one past the last code point.
    if (lead == 0xF4)
        return {4, 0x80, 0x8F, kShort, Utf8Fault::BeyondUnicode};
    return {0, 0, 0, kShort, kShort};
}

// Why a byte that starts no sequence is wrong where a character should begin.
Utf8Fault FaultOfNonLead(std::uint8_t byte) {
    if (byte == 0xC0 || byte == 0xC1) {
        return Utf8Fault::Overlong;  // would only ever encode ASCII
    }
    if (byte >= 0xF5 && byte <= 0xF7) {
        return Utf8Fault::BeyondUnicode;
    }
    return Utf8Fault::NotALeadByte;
}

bool IsContinuation(std::uint8_t byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

}  // namespace

Utf8Character DecodeUtf8Character(std::string_view text) {
    // The only result with length 0; a loop that advances by the length must test for empty text
    // first.
    if (text.empty()) {
        return {kReplacementCharacter, 0, Utf8Fault::CutOff};
    }
    const auto lead = static_cast<std::uint8_t>(text[0]);
    const SequenceShape shape = ShapeOf(lead);
    if (shape.length == 1) {
        return {lead, 1, Utf8Fault::None};
    }
    if (shape.length == 0) {
        return {kReplacementCharacter, 1, FaultOfNonLead(lead)};
    }
    // Keeps the lead byte's payload bits; each later byte then adds six. For E2 82 AC the mask is
    // 0x0F, and value goes 0x2, 0x82, 0x20AC.
    char32_t value = lead & (0xFF >> (shape.length + 1));
    std::size_t taken = 1;
    for (; taken < shape.length; ++taken) {
        if (taken >= text.size()) {
            return {kReplacementCharacter, taken, Utf8Fault::CutOff};
        }
        const auto next = static_cast<std::uint8_t>(text[taken]);
        const std::uint8_t low = taken == 1 ? shape.secondMin : 0x80;
        const std::uint8_t high = taken == 1 ? shape.secondMax : 0xBF;
        if (next < low || next > high) {
            // Only a continuation byte outside the second byte's range is a forbidden form;
            // anything else ends the character early.
            Utf8Fault fault = Utf8Fault::CutShort;
            if (taken == 1 && IsContinuation(next)) {
                fault = next < low ? shape.belowRange : shape.aboveRange;
            }
            // The offending byte is not counted, so it is decoded afresh: E2 82 41 gives one fault
            // of length 2, then 'A'. ED A0 80 gives three faults of length 1, the first Surrogate
            // and the others NotALeadByte.
            return {kReplacementCharacter, taken, fault};
        }
        value = (value << 6) | (next & 0x3F);
    }
    return {value, shape.length, Utf8Fault::None};
}

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> decoded;
    // Each character takes at least one byte, so the byte count is an upper bound and push_back
    // never reallocates.
    decoded.reserve(text.size());
    while (!text.empty()) {
        const Utf8Character character = DecodeUtf8Character(text);
        decoded.push_back(character.codePoint);
        text.remove_prefix(character.length);
    }
    return decoded;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    while (!text.empty()) {
        text.remove_prefix(DecodeUtf8Character(text).length);
        ++count;
    }
    return count;
}

void AppendUtf8(std::string& out, char32_t c) {
    // Replaced before the branches, since a surrogate would otherwise be written as an ordinary
    // three-byte form.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        c = kReplacementCharacter;
    }
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00E9 gives C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string EscapeInvalidUtf8(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    while (!text.empty()) {
        const Utf8Character character = DecodeUtf8Character(text);
        if (character.fault == Utf8Fault::None) {
            escaped.append(text.substr(0, character.length));
        } else {
            for (const char c : text.substr(0, character.length)) {
                // Plain char may be signed, and a negative value shifted right would index before
                // the start of kHex.
                const auto byte = static_cast<unsigned char>(c);
                escaped += "\\x";
                escaped += kHex[byte >> 4];
                escaped += kHex[byte & 0xF];
            }
        }
        text.remove_prefix(character.length);
    }
    return escaped;
}

}  // namespace rollover::engine
