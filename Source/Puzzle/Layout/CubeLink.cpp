/*
 * Packs a cube's text into a link and reads it back. Writing draws the layout as text, compresses
 * it with zlib and encodes the bytes in the URL form of Base64; reading undoes these steps in
 * reverse and hands the text to the cube file parser. Each reading step can fail, and the first
 * failure ends the reading with one located error.
 */
#include "Puzzle/Layout/CubeLink.h"

#include <array>
#include <cstdint>
#include <vector>

#include "Puzzle/Layout/CubeDrawing.h"
#include "Puzzle/Layout/ZlibStream.h"

namespace rollover {

namespace {

// A character's index is its 6-bit value. '-' and '_' stand where plain Base64 has '+' and '/',
// which have meanings of their own in addresses.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The reverse of the alphabet, built at compile time and indexed by the unsigned byte; -1 marks
// characters outside it.
constexpr std::array<std::int8_t, 256> kSextets = [] {
    std::array<std::int8_t, 256> sextets{};
    sextets.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        sextets[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return sextets;
}();

// A link is a single line, so the line is 1 throughout; `column` counts from 1.
engine::Diagnostic LinkError(const std::string& name, std::size_t column, std::string message) {
    return {name, 1, static_cast<int>(column), std::move(message)};
}

// Where the payload starts in `link`.
std::size_t PayloadStart(std::string_view link) {
    // The marker is searched for first, so a whole address works; then the key without its '#'.
    // Text with neither is taken as a bare payload from its first character.
    const std::string marker = "#" + std::string(kCubeLinkKey);
    if (const std::size_t at = link.find(marker); at != std::string_view::npos) {
        return at + marker.size();
    }
    if (link.starts_with(kCubeLinkKey)) {
        return kCubeLinkKey.size();
    }
    return 0;
}

}  // namespace

// Without padding: the address needs none and "=" would have to be escaped.
std::string EncodeBase64Url(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t bits = 0;
    int count = 0;
    for (const std::uint8_t byte : bytes) {
        // Bits already written are not cleared; they move up and fall off the top, and the mask
        // below hides the rest.
        bits = (bits << 8) | byte;
        count += 8;
        while (count >= 6) {
            count -= 6;
            text.push_back(kAlphabet[(bits >> count) & 0x3F]);
        }
    }
    // One or two bytes past a multiple of three leave 2 or 4 bits, which are filled up with zeros
    // on the right. The single byte 0xFF gives '_' (63) and then 'w' (binary 110000, 48).
    if (count > 0) {
        text.push_back(kAlphabet[(bits << (6 - count)) & 0x3F]);
    }
    return text;
}

std::string CubeLinkPayload(std::string_view text) {
    return EncodeBase64Url(ZlibCompress(text));
}

std::string CubeLinkFragment(const CubeLayout& layout) {
    return "#" + std::string(kCubeLinkKey) + CubeLinkPayload(CubeDrawing::Of(layout).Text(""));
}

// Stricter than UnpackCubeLink: a bare payload without the key is not recognized here, though
// unpacking accepts it.
bool LooksLikeCubeLink(std::string_view text) {
    return text.find("#" + std::string(kCubeLinkKey)) != std::string_view::npos ||
           text.starts_with(kCubeLinkKey);
}

CubeLinkText UnpackCubeLink(std::string_view link, const std::string& name) {
    CubeLinkText result;
    const std::size_t start = PayloadStart(link);
    std::string_view payload = link.substr(start);
    // Padding is not written, but a link that went through a tool that adds it still reads.
    while (payload.ends_with('=')) {
        payload.remove_suffix(1);
    }
    if (payload.empty()) {
        result.error = LinkError(name, start + 1, "the link carries no cube");
        return result;
    }
    // Checked before decoding, so an overlong link costs no further work or memory.
    if (payload.size() > kMaxCubeLinkChars) {
        result.error = LinkError(name, start + 1,
                                 "the link is too long: " + std::to_string(payload.size()) +
                                     " characters, at most " + std::to_string(kMaxCubeLinkChars) +
                                     " are read");
        return result;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(payload.size() * 3 / 4);
    std::uint32_t bits = 0;
    int count = 0;
    for (std::size_t i = 0; i < payload.size(); ++i) {
        const std::int8_t sextet = kSextets[static_cast<unsigned char>(payload[i])];
        if (sextet < 0) {
            result.error = LinkError(name, start + i + 1,
                                     "unexpected character in the link: expected letters, "
                                     "digits, '-' or '_'");
            return result;
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(sextet);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<std::uint8_t>((bits >> count) & 0xFF));
        }
    }
    // One character left over carries no whole byte: the link was cut.
    if (payload.size() % 4 == 1) {
        // Five characters, for example, hold 30 bits: three bytes and 6 bits that begin a fourth.
        result.error = LinkError(name, start + payload.size(),
                                 "the link is truncated: it ends in the middle of a byte");
        return result;
    }
    // The limit applies to the unpacked size, because a short payload can expand to a far longer
    // text.
    ZlibInflation inflated = ZlibInflate(bytes, kMaxCubeLinkTextBytes);
    switch (inflated.problem) {
        case ZlibInflation::Problem::None:
            break;
        case ZlibInflation::Problem::TooLarge:
            result.error =
                LinkError(name, start + 1,
                          "the link unpacks to more than " + std::to_string(kMaxCubeLinkTextBytes) +
                              " bytes, more than any cube needs");
            return result;
        case ZlibInflation::Problem::Damaged:
            result.error = LinkError(name, start + 1,
                                     "the link is damaged or truncated: it does not unpack to "
                                     "a cube");
            return result;
    }
    result.text = std::move(inflated.data);
    return result;
}

// Errors of the link itself give columns in the link; errors from the parser give lines and
// columns in the unpacked text.
CubeParseResult ReadCubeLink(std::string_view link, const std::string& name) {
    CubeLinkText unpacked = UnpackCubeLink(link, name);
    if (unpacked.error) {
        CubeParseResult result;
        result.errors.push_back(std::move(*unpacked.error));
        return result;
    }
    return ParseCubeFile(unpacked.text, name);
}

}  // namespace rollover
