/*
 * Parses a font with stb_truetype and answers questions about its glyphs in ems. Load passes the
 * file's bytes to FromBytes, whose constructor call does all the parsing and throws on failure, so
 * a Font that exists is ready for use. The const methods query face_, which points into bytes_,
 * and scale font units by unitsToEm_.
 */
#include "Engine/Text/Font.h"

#include <limits>
#include <utility>

#include "Engine/Core/ContentError.h"
#include "Engine/Data/TextFile.h"
#include "Engine/Text/StbTrueType.h"

namespace rollover::engine {
namespace {

// The game's fonts are about a hundred kilobytes; a font with every script is some tens of
// megabytes.
constexpr std::size_t kMaxFontBytes = std::size_t{64} << 20;

}  // namespace

// Font.h only declares Face, which keeps stb's types out of it; the destructor is defined in this
// file because it needs the complete type.
struct Font::Face {
    stbtt_fontinfo info{};
};

std::shared_ptr<const Font> Font::Load(const std::filesystem::path& file) {
    const TextFile read = ReadTextFile(file, kMaxFontBytes);
    if (!read.text) {
        throw ContentError("Cannot read font " + file.string() + ": " + read.problem);
    }
    return FromBytes(std::vector<unsigned char>(read.text->begin(), read.text->end()),
                     file.stem().string());
}

std::shared_ptr<const Font> Font::FromBytes(std::vector<unsigned char> bytes, std::string name) {
    return std::shared_ptr<const Font>(new Font(std::move(bytes), std::move(name)));
}

Font::Font(std::vector<unsigned char> bytes, std::string name)
    : bytes_(std::move(bytes)), name_(std::move(name)), face_(std::make_unique<Face>()) {
    // stb_truetype trusts its offsets, so refuse files too small to hold the tables it reads.
    constexpr std::size_t kSmallestFont = 12;
    if (bytes_.size() < kSmallestFont ||
        bytes_.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw ContentError("Not a font: " + name_);
    }
    // Index 0 picks the first font of a collection and gives 0 for a single font; other data gives
    // a negative offset.
    const int offset = stbtt_GetFontOffsetForIndex(bytes_.data(), 0);
    // stb keeps the pointer it gets here, so bytes_ must not be resized or replaced while face_ is
    // in use.
    if (offset < 0 || stbtt_InitFont(&face_->info, bytes_.data(), offset) == 0) {
        throw ContentError("Not a font: " + name_);
    }
    // Mapping one em to one pixel makes this 1 / units per em: at 1000 units, an advance of 500
    // becomes 0.5.
    unitsToEm_ = stbtt_ScaleForMappingEmToPixels(&face_->info, 1.0f);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * unitsToEm_;
    descent_ = static_cast<float>(descent) * unitsToEm_;
    lineGap_ = static_cast<float>(lineGap) * unitsToEm_;
    // Index 0 means the font lacks the character; if '?' is lacking too, the missing glyph serves
    // as the replacement.
    replacementGlyph_ = GlyphIndex(U'\uFFFD');
    if (replacementGlyph_ == 0) {
        replacementGlyph_ = GlyphIndex(U'?');
    }
}

Font::~Font() = default;

void SdfBitmap::Release::operator()(unsigned char* pixels) const {
    stbtt_FreeSDF(pixels, nullptr);
}

int Font::glyphCount() const {
    return face_->info.numGlyphs;
}

int Font::GlyphIndex(char32_t character) const {
    // This also keeps the cast to int below from turning huge values negative.
    if (character > 0x10FFFF) {
        return 0;
    }
    return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(character));
}

float Font::Advance(int glyph) const {
    int advance = 0;
    int leftBearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &leftBearing);
    return static_cast<float>(advance) * unitsToEm_;
}

float Font::Kerning(int left, int right) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, left, right)) * unitsToEm_;
}

GlyphBox Font::Box(int glyph) const {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    if (stbtt_GetGlyphBox(&face_->info, glyph, &x0, &y0, &x1, &y1) == 0) {
        return {};
    }
    return {static_cast<float>(x0) * unitsToEm_, static_cast<float>(y0) * unitsToEm_,
            static_cast<float>(x1) * unitsToEm_, static_cast<float>(y1) * unitsToEm_};
}

// The box flips stb's downward y: at 48 pixels per em, a yOffset of -36 and a height of 42 give y1
// = 36 / 48 = 0.75 and y0 = -6 / 48 = -0.125.
SdfBitmap Font::RenderSdf(int glyph, float pixelsPerEm, int padding, std::uint8_t onEdge,
                          float distanceScale) const {
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    unsigned char* pixels =
        stbtt_GetGlyphSDF(&face_->info, pixelsPerEm * unitsToEm_, glyph, padding, onEdge,
                          distanceScale, &width, &height, &xOffset, &yOffset);
    SdfBitmap bitmap;
    // Owned before the checks, so the early return frees the buffer too.
    bitmap.pixels.reset(pixels);
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return {};
    }
    bitmap.width = width;
    bitmap.height = height;
    // stb's offsets are in pixels, y down from the baseline to the bitmap's top row.
    bitmap.box = {static_cast<float>(xOffset) / pixelsPerEm,
                  static_cast<float>(-(yOffset + height)) / pixelsPerEm,
                  static_cast<float>(xOffset + width) / pixelsPerEm,
                  static_cast<float>(-yOffset) / pixelsPerEm};
    return bitmap;
}

}  // namespace rollover::engine
