#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Text/Font.h"

namespace rollover::engine {

// How glyphs are rendered into the atlas. One field serves every text size: 48 pixels per em
// with 6 pixels of field keeps edges smooth from small print (34 px) to titles (96 px).
struct SdfAtlasSettings {
    float pixelsPerEm = 48.0f;
    int padding = 6;
    std::uint8_t onEdge = 128;
    float distanceScale = 128.0f / 6.0f;  // 8-bit steps per pixel of distance
    int width = 1024;
    int gap = 2;  // pixels between glyphs, so that filtering never reaches a neighbour
};

// A glyph's place in the atlas, in atlas pixels (row 0 on top), and the area it covers
// relative to the pen position, in ems, field padding included.
struct AtlasGlyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    GlyphBox box;
};

// The distance fields of a font's glyphs for a set of characters, packed into one 8-bit
// texture.
class SdfAtlas {
public:
    // Glyphs the font lacks are left out; so are empty ones (spaces). The font's replacement
    // glyph is always included.
    static SdfAtlas Build(const Font& font, std::u32string_view characters,
                          const SdfAtlasSettings& settings = {});

    // ASCII, the letters and marks of English, German, French and Spanish, typographic quotes,
    // dashes, the ellipsis and the replacement character.
    static std::u32string_view DefaultCharacters();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    const SdfAtlasSettings& settings() const { return settings_; }

    // Null for glyphs not in the atlas.
    const AtlasGlyph* Find(int glyph) const;
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    SdfAtlasSettings settings_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<int, AtlasGlyph> glyphs_;
};

}  // namespace rollover::engine
