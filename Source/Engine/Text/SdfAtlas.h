#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <stb/stb_rect_pack.h>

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

// Rows [top, bottom) of the atlas.
struct AtlasRows {
    int top = 0;
    int bottom = 0;

    bool empty() const { return bottom <= top; }
};

// The distance fields of a font's glyphs packed into one 8-bit texture. A glyph's field is
// rendered when it is first asked for, so that a start draws only the glyphs on its screen;
// Prepare renders the rest of a character set a few at a time, between frames.
class SdfAtlas {
public:
    explicit SdfAtlas(std::shared_ptr<const Font> font, const SdfAtlasSettings& settings = {});
    ~SdfAtlas();
    SdfAtlas(SdfAtlas&&) noexcept;
    SdfAtlas& operator=(SdfAtlas&&) noexcept;

    // An atlas holding the glyphs of all these characters at once.
    static SdfAtlas Build(std::shared_ptr<const Font> font, std::u32string_view characters,
                          const SdfAtlasSettings& settings = {});

    // ASCII, the letters and marks of English, German, French and Spanish, typographic quotes,
    // dashes, the ellipsis and the replacement character.
    static std::u32string_view DefaultCharacters();

    const Font& font() const { return *font_; }
    int width() const { return settings_.width; }
    int height() const { return height_; }
    // width() * height() bytes.
    const std::uint8_t* pixels() const { return pixels_.data(); }
    const SdfAtlasSettings& settings() const { return settings_; }

    // The glyph's place, its field rendered and packed first when it is not in the atlas yet;
    // null for glyphs without ink (a space) and glyph numbers the font does not have.
    const AtlasGlyph* Place(int glyph);
    // Null for glyphs not in the atlas yet.
    const AtlasGlyph* Find(int glyph) const;
    // Places up to `budget` glyphs of the characters that are not in the atlas yet (characters
    // the font lacks are passed over); false once every one is in.
    bool Prepare(std::u32string_view characters, int budget);

    // How many fields have been rendered so far: a version of the pixels.
    int placedCount() const { return static_cast<int>(placedOrder_.size()); }
    // The rows the fields rendered after the first `placed` of them cover, for an upload of
    // only what changed (a change of height() needs all of them).
    AtlasRows RowsPlacedSince(int placed) const;

private:
    struct Slot {
        enum class State : std::uint8_t { UNTRIED, PLACED, NO_INK } state = State::UNTRIED;
        AtlasGlyph glyph;
    };
    void Grow(int atLeast);

    std::shared_ptr<const Font> font_;
    SdfAtlasSettings settings_;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::vector<Slot> slots_;  // by glyph number
    std::vector<int> placedOrder_;
    std::vector<stbrp_node> nodes_;
    std::unique_ptr<stbrp_context> packer_;
};

}  // namespace rollover::engine
