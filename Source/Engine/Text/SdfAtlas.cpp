/*
 * Builds one texture holding the distance fields of a font's glyphs. Characters become a list of
 * distinct glyphs, each is rendered, the rectangles are packed, and the pixels are copied to their
 * places. Lookups afterwards go by glyph index, not by character.
 */
#include "Engine/Text/SdfAtlas.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include <stb/stb_rect_pack.h>

namespace rollover::engine {

std::u32string_view SdfAtlas::DefaultCharacters() {
    // Built once and kept for the whole run, so the returned view stays valid.
    static const std::u32string characters = [] {
        std::u32string all;
        for (char32_t c = 0x20; c <= 0x7E; ++c)
            all += c;
        for (char32_t c = 0xA1; c <= 0xFF; ++c)
            all += c;  // Latin-1: ä ß é ç ñ ¿ « » ...
        all += U"ŒœŸ‘’‚“”„…–—•‹›€\uFFFD";
        return all;
    }();
    return characters;
}

SdfAtlas SdfAtlas::Build(const Font& font, std::u32string_view characters,
                         const SdfAtlasSettings& settings) {
    std::vector<int> glyphs;
    glyphs.push_back(font.ReplacementGlyph());
    for (const char32_t character : characters) {
        if (const int glyph = font.GlyphIndex(character); glyph != 0) {
            glyphs.push_back(glyph);
        }
    }
    // Several characters can share a glyph, and the replacement may also be among them; sorting
    // brings duplicates together so that each glyph is rendered and packed once.
    std::sort(glyphs.begin(), glyphs.end());
    glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());

    std::vector<SdfBitmap> bitmaps;
    // Runs parallel to bitmaps: the same index gives a bitmap and its glyph, and the rectangle's
    // id carries that index through packing.
    std::vector<int> rendered;
    for (const int glyph : glyphs) {
        SdfBitmap bitmap = font.RenderSdf(glyph, settings.pixelsPerEm, settings.padding,
                                          settings.onEdge, settings.distanceScale);
        if (bitmap.width > 0 && bitmap.height > 0) {
            bitmaps.push_back(std::move(bitmap));
            rendered.push_back(glyph);
        }
    }

    std::vector<stbrp_rect> rects(bitmaps.size());
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        // The gap is part of the packed size but not of the copied bitmap, so it stays zero to the
        // right of and below each glyph.
        rects[i].w = bitmaps[i].width + settings.gap;
        rects[i].h = bitmaps[i].height + settings.gap;
    }
    // Tall enough for everything even in one column's worth of rows; trimmed after packing.
    int tallest = 0;
    long long area = 0;
    for (const stbrp_rect& rect : rects) {
        tallest = std::max(tallest, rect.h);
        area += static_cast<long long>(rect.w) * rect.h;
    }
    // Twice the glyph area leaves room for packing waste. With a width of 1024, an area of 400000
    // and a tallest glyph of 60, this gives 781 + 60 = 841 rows.
    const int packHeight = std::max(tallest, static_cast<int>(2 * area / settings.width) + tallest);
    // One node per pixel of width lets stb_rect_pack place rectangles at any x without rounding
    // widths up.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(settings.width));
    stbrp_context context;
    stbrp_init_target(&context, settings.width, packHeight, nodes.data(),
                      static_cast<int>(nodes.size()));
    // Zero means that at least one rectangle found no place, for example one wider than the atlas.
    if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 0) {
        throw std::runtime_error("Glyphs of " + font.name() + " do not fit the atlas");
    }

    SdfAtlas atlas;
    atlas.settings_ = settings;
    atlas.width_ = settings.width;
    for (const stbrp_rect& rect : rects) {
        // The height ends at the lowest rectangle, its gap included.
        atlas.height_ = std::max(atlas.height_, rect.y + rect.h);
    }
    atlas.pixels_.assign(static_cast<std::size_t>(atlas.width_) * atlas.height_, 0);
    for (const stbrp_rect& rect : rects) {
        const SdfBitmap& bitmap = bitmaps[static_cast<std::size_t>(rect.id)];
        for (int row = 0; row < bitmap.height; ++row) {
            const auto source =
                bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width;
            const auto target = atlas.pixels_.begin() +
                                static_cast<std::ptrdiff_t>(rect.y + row) * atlas.width_ + rect.x;
            // Copied row by row, because a row of the bitmap and a row of the atlas differ in
            // length.
            std::copy(source, source + bitmap.width, target);
        }
        atlas.glyphs_.emplace(rendered[static_cast<std::size_t>(rect.id)],
                              AtlasGlyph{rect.x, rect.y, bitmap.width, bitmap.height, bitmap.box});
    }
    return atlas;
}

const AtlasGlyph* SdfAtlas::Find(int glyph) const {
    const auto found = glyphs_.find(glyph);
    return found == glyphs_.end() ? nullptr : &found->second;
}

}  // namespace rollover::engine
