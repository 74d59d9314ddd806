#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Puzzle/Layout/CubeFileParser.h"
#include "Puzzle/Layout/CubeLayout.h"

namespace rollover {

// A cube carried in a web address's fragment, "#cube=" and its text compressed and written in
// base64url: a static site serves any cube, and the fragment never reaches the server.

inline constexpr std::string_view kCubeLinkKey = "cube=";
// The longest payload read: a cube of faces of five fields packs to a few hundred characters.
inline constexpr std::size_t kMaxCubeLinkChars = 4096;
// The most cube text a payload may unpack to; far beyond any cube file the game draws.
inline constexpr std::size_t kMaxCubeLinkTextBytes = 16384;

// The fragment that carries the cube: "#cube=" and the payload. The same layout always gives
// the same fragment.
std::string CubeLinkFragment(const CubeLayout& layout);
// The payload of any text, packed as a link packs a cube's.
std::string CubeLinkPayload(std::string_view text);
// Bytes in base64url without padding, as a payload writes them.
std::string EncodeBase64Url(std::span<const std::uint8_t> bytes);

// Whether `text` names a cube by link rather than a file: it holds "#cube=" or starts with
// "cube=".
bool LooksLikeCubeLink(std::string_view text);

// Reads a link: a whole address, its fragment (with or without "#"), or the payload alone.
// Text that is too long, not base64url, damaged, truncated or unpacking to too much is one
// error located in `link` (column 1 is its first character); text that unpacks is then read
// as a cube file, with the parser's errors located in the unpacked text. `name` names the link
// in the layout and in every message.
CubeParseResult ReadCubeLink(std::string_view link, const std::string& name);

// The cube text a link unpacks to, or the one error that stops it (as ReadCubeLink reports).
struct CubeLinkText {
    std::string text;
    std::optional<engine::Diagnostic> error;
};
CubeLinkText UnpackCubeLink(std::string_view link, const std::string& name);

}  // namespace rollover
