/*
 * Renders glyph fields on demand and packs them into one 8-bit image of fixed width. Place does
 * the work: it asks the font for a field, gets a spot from stb_rect_pack, grows the image and
 * copies the rows in. Each glyph's slot remembers the outcome, so a glyph is rendered at most
 * once, and placedOrder_ records the sequence from which RowsPlacedSince finds the changed rows.
 */
#include "Engine/Text/SdfAtlas.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace rollover::engine {
namespace {

// The packer's target is as tall as every OpenGL ES 3 device lets a texture be; the pixels
// grow to the rows in use.
constexpr int kPackHeight = 2048;
constexpr int kFirstHeight = 128;

}  // namespace

std::u32string_view SdfAtlas::DefaultCharacters() {
    // Built on the first call and kept for the program's life, so the returned view stays valid.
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

SdfAtlas::SdfAtlas(std::shared_ptr<const Font> font, const SdfAtlasSettings& settings)
    : font_(std::move(font)),
      settings_(settings),
      slots_(static_cast<std::size_t>(std::max(font_->glyphCount(), 0))),
      nodes_(static_cast<std::size_t>(settings.width)),
      packer_(std::make_unique<stbrp_context>()) {
    if (settings_.width <= 0 || settings_.gap < 0) {
        throw std::invalid_argument("An atlas needs a width and a gap of at least 0");
    }
    // A glyph enters placedOrder_ at most once, so its push_back never has to reallocate.
    placedOrder_.reserve(slots_.size());
    // The packer keeps pointers into nodes_, which must not be resized from here on. One node per
    // pixel of width lets it place at full horizontal precision.
    stbrp_init_target(packer_.get(), settings_.width, kPackHeight, nodes_.data(),
                      static_cast<int>(nodes_.size()));
    Grow(kFirstHeight);
    Place(font_->ReplacementGlyph());
}

SdfAtlas::~SdfAtlas() = default;
// The packer points into nodes_, whose buffer a move keeps.
SdfAtlas::SdfAtlas(SdfAtlas&&) noexcept = default;
// The packer's context also points into itself; that survives a move because the context stays on
// the heap and only its unique_ptr changes hands.
SdfAtlas& SdfAtlas::operator=(SdfAtlas&&) noexcept = default;

SdfAtlas SdfAtlas::Build(std::shared_ptr<const Font> font, std::u32string_view characters,
                         const SdfAtlasSettings& settings) {
    SdfAtlas atlas(std::move(font), settings);
    atlas.Prepare(characters,
                  static_cast<int>(std::min<std::size_t>(characters.size(), kPackHeight)));
    return atlas;
}

// Doubles the height until it suffices and never shrinks it: from 128, a need of 300 rows gives
// 512.
void SdfAtlas::Grow(int atLeast) {
    int height = std::max(height_, kFirstHeight);
    while (height < atLeast) {
        height *= 2;
    }
    if (height == height_) {
        return;
    }
    // The width is fixed and rows lie one after another, so resizing appends zeroed rows and
    // leaves placed glyphs where they are.
    pixels_.resize(static_cast<std::size_t>(settings_.width) * static_cast<std::size_t>(height), 0);
    height_ = height;
}

const AtlasGlyph* SdfAtlas::Find(int glyph) const {
    if (glyph < 0 || static_cast<std::size_t>(glyph) >= slots_.size()) {
        return nullptr;
    }
    const Slot& slot = slots_[static_cast<std::size_t>(glyph)];
    return slot.state == Slot::State::PLACED ? &slot.glyph : nullptr;
}

const AtlasGlyph* SdfAtlas::Place(int glyph) {
    if (glyph < 0 || static_cast<std::size_t>(glyph) >= slots_.size()) {
        return nullptr;
    }
    Slot& slot = slots_[static_cast<std::size_t>(glyph)];
    if (slot.state != Slot::State::UNTRIED) {
        return slot.state == Slot::State::PLACED ? &slot.glyph : nullptr;
    }
    // Set before rendering, so an empty glyph is not rendered again on later calls.
    slot.state = Slot::State::NO_INK;
    const SdfBitmap bitmap = font_->RenderSdf(glyph, settings_.pixelsPerEm, settings_.padding,
                                              settings_.onEdge, settings_.distanceScale);
    if (bitmap.width <= 0 || bitmap.height <= 0) {
        return nullptr;
    }
    stbrp_rect rect{};
    // The gap is reserved on the right and bottom only, which is enough between neighbours: a 40
    // by 50 field takes 42 by 52.
    rect.w = bitmap.width + settings_.gap;
    rect.h = bitmap.height + settings_.gap;
    if (stbrp_pack_rects(packer_.get(), &rect, 1) == 0) {
        throw std::runtime_error("Glyphs of " + font_->name() + " do not fit the atlas");
    }
    // Must come before the copy, since the packer may choose rows the image does not have yet.
    Grow(rect.y + rect.h);
    for (int row = 0; row < bitmap.height; ++row) {
        const unsigned char* source =
            bitmap.pixels.get() + static_cast<std::ptrdiff_t>(row) * bitmap.width;
        const auto target =
            pixels_.begin() + static_cast<std::ptrdiff_t>(rect.y + row) * settings_.width + rect.x;
        std::copy(source, source + bitmap.width, target);
    }
    slot.state = Slot::State::PLACED;
    slot.glyph = {rect.x, rect.y, bitmap.width, bitmap.height, bitmap.box};
    placedOrder_.push_back(glyph);
    // The pointer outlasts later placements because slots_ keeps its size after construction.
    return &slot.glyph;
}

bool SdfAtlas::Prepare(std::u32string_view characters, int budget) {
    for (const char32_t character : characters) {
        const int glyph = font_->GlyphIndex(character);
        if (glyph > 0 && static_cast<std::size_t>(glyph) < slots_.size() &&
            slots_[static_cast<std::size_t>(glyph)].state == Slot::State::UNTRIED) {
            // Checked only when an untried glyph turns up, so spending the last of the budget on
            // the last glyph still returns false. With a budget of 2 and three such glyphs with
            // ink, the third returns true.
            if (budget <= 0) {
                return true;
            }
            if (Place(glyph) != nullptr) {
                --budget;  // a glyph without ink costs next to nothing
            }
        }
    }
    return false;
}

AtlasRows SdfAtlas::RowsPlacedSince(int placed) const {
    // Starts inverted so that the first glyph sets both ends; with no glyph it stays empty and
    // becomes {0, 0}. Glyphs at y 0 and 52 with heights 50 and 40 give [0, 92).
    AtlasRows rows{height_, 0};
    for (std::size_t i = static_cast<std::size_t>(std::max(placed, 0)); i < placedOrder_.size();
         ++i) {
        const AtlasGlyph& glyph = slots_[static_cast<std::size_t>(placedOrder_[i])].glyph;
        rows.top = std::min(rows.top, glyph.y);
        rows.bottom = std::max(rows.bottom, glyph.y + glyph.height);
    }
    return rows.empty() ? AtlasRows{} : rows;
}

}  // namespace rollover::engine
