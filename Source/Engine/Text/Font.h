#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rollover::engine {

// A glyph's outline bounds in ems (1 = the font size), y up from the baseline, x right from the
// pen position. Empty glyphs (a space) have a zero box.
struct GlyphBox {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// A glyph's signed distance field: 8-bit, `onEdge` on the outline, rising inwards by
// `distanceScale` per pixel; rows top to bottom. `box` is the area the bitmap covers, in ems.
// The pixels stay in the rasteriser's own buffer, which is handed back when the bitmap goes.
struct SdfBitmap {
    struct Release {
        void operator()(unsigned char* pixels) const;
    };
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char[], Release> pixels;
    GlyphBox box;
};

// A TrueType font: code points to glyphs, metrics and kerning in ems, and distance fields.
class Font {
public:
    // Throws ContentError naming the file when it cannot be read or is not a font.
    static std::shared_ptr<const Font> Load(const std::filesystem::path& file);
    static std::shared_ptr<const Font> FromBytes(std::vector<unsigned char> bytes,
                                                 std::string name);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }

    // Glyph numbers run from 0 to glyphCount() - 1.
    int glyphCount() const;
    // The glyph of a code point; 0 (the font's "missing" glyph) when the font has none.
    int GlyphIndex(char32_t character) const;
    // What to draw for a character the font lacks and for undecodable text: U+FFFD when the
    // font has it, else '?'.
    int ReplacementGlyph() const { return replacementGlyph_; }

    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineGap() const { return lineGap_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    float Advance(int glyph) const;
    // Added to the advance of `left` when `right` follows it; usually negative.
    float Kerning(int left, int right) const;
    GlyphBox Box(int glyph) const;

    // The distance field of a glyph rendered at `pixelsPerEm`, with `padding` pixels of field
    // around the outline. Empty glyphs give an empty bitmap.
    SdfBitmap RenderSdf(int glyph, float pixelsPerEm, int padding, std::uint8_t onEdge,
                        float distanceScale) const;

private:
    struct Face;
    Font(std::vector<unsigned char> bytes, std::string name);

    std::vector<unsigned char> bytes_;
    std::string name_;
    std::unique_ptr<Face> face_;
    float unitsToEm_ = 0.0f;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
    int replacementGlyph_ = 0;
};

}  // namespace rollover::engine
