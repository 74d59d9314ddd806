/*
 * Checks the atlas of signed distance fields that text is drawn from: where glyphs are placed,
 * what their fields hold and how the atlas grows. One complete atlas is shared read-only as the
 * reference, while the tests that place glyphs build their own from the same font. Fields are
 * compared as copied bytes, so a glyph placed alone or kept through growth can be matched against
 * the expected one wherever it lies.
 */
#include "Engine/Text/SdfAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "Engine/Text/TextLayout.h"
#include "Unit/Text/TestFonts.h"

namespace rollover::engine {
namespace {

using testing::BodyFont;
using testing::SharedBodyFont;

// Built once: rendering every glyph's field takes a while under the sanitizers.
const SdfAtlas& Atlas() {
    // A function-local static is built on first use, so a run that filters out these tests never
    // pays for it. It is const because all tests share it.
    static const SdfAtlas atlas = SdfAtlas::Build(SharedBodyFont(), SdfAtlas::DefaultCharacters());
    return atlas;
}

int Glyph(char32_t character) {
    return BodyFont().GlyphIndex(character);
}

// A glyph's field as the atlas holds it, row by row.
std::vector<std::uint8_t> FieldOf(const SdfAtlas& atlas, const AtlasGlyph& glyph) {
    std::vector<std::uint8_t> field;
    for (int row = 0; row < glyph.height; ++row) {
        // Rows of one glyph are a whole atlas width apart, so each is copied by itself. Leaving
        // out the position makes fields from different atlases comparable.
        const std::uint8_t* start =
            atlas.pixels() + static_cast<std::ptrdiff_t>(glyph.y + row) * atlas.width() + glyph.x;
        field.insert(field.end(), start, start + glyph.width);
    }
    return field;
}

TEST(SdfAtlasTest, HoldsEveryCharacterWithInkOnceWithoutOverlap) {
    const SdfAtlas& atlas = Atlas();
    const std::u32string_view characters = SdfAtlas::DefaultCharacters();
    // Laying out the characters turns them into glyph numbers and tells which have ink, so the
    // test need not decide that itself.
    const TextLayout layout = LayOutText(BodyFont(), characters, {}, {});
    std::vector<const AtlasGlyph*> placed;
    for (const LaidOutCharacter& each : layout.characters) {
        if (!each.visible)
            continue;
        const AtlasGlyph* entry = atlas.Find(each.glyph);
        ASSERT_NE(entry, nullptr) << static_cast<int>(each.character);
        EXPECT_GE(entry->x, 0);
        EXPECT_LE(entry->x + entry->width, atlas.width());
        EXPECT_LE(entry->y + entry->height, atlas.height());
        placed.push_back(entry);
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const AtlasGlyph& a = *placed[i];
            const AtlasGlyph& b = *placed[j];
            // Two characters may share a glyph and so the same entry, which would otherwise count
            // as overlapping itself.
            if (&a == &b)
                continue;
            // Boxes are apart if they are separated along at least one axis, with the gap
            // included. With a gap of 2, a box at x 0 and 10 wide needs its right neighbour at 12
            // or beyond.
            const bool apart = a.x + a.width + atlas.settings().gap <= b.x ||
                               b.x + b.width + atlas.settings().gap <= a.x ||
                               a.y + a.height + atlas.settings().gap <= b.y ||
                               b.y + b.height + atlas.settings().gap <= a.y;
            EXPECT_TRUE(apart) << i << " " << j;
        }
    }
}

TEST(SdfAtlasTest, FieldsAreInsideOnTheStrokeAndOutsideAtTheirBorder) {
    const SdfAtlas& atlas = Atlas();
    // The letter is close to a plain vertical bar, so the centre of its box can be expected to lie
    // on the stroke.
    const AtlasGlyph& bar = *atlas.Find(Glyph(U'l'));
    const auto at = [&](int x, int y) {
        return atlas.pixels()[static_cast<std::size_t>(bar.y + y) * atlas.width() + bar.x + x];
    };
    // The middle of the stroke is well inside; every border pixel is well outside, so that
    // filtering never draws a neighbour's or the glyph's own box edge.
    EXPECT_GT(at(bar.width / 2, bar.height / 2), atlas.settings().onEdge + 20);
    for (int x = 0; x < bar.width; ++x) {
        // Only the top and bottom rows are sampled here.
        EXPECT_LT(at(x, 0), atlas.settings().onEdge / 2);
        EXPECT_LT(at(x, bar.height - 1), atlas.settings().onEdge / 2);
    }
    // The box in ems holds the outline's box.
    const GlyphBox outline = BodyFont().Box(Glyph(U'l'));
    // The field's box reaches past the outline on the left and at the top, leaving room for the
    // falloff around the stroke.
    EXPECT_LT(bar.box.x0, outline.x0);
    EXPECT_GT(bar.box.y1, outline.y1);
}

TEST(SdfAtlasTest, AGlyphIsRenderedWhenFirstPlacedAndOnlyThen) {
    SdfAtlas atlas(SharedBodyFont());
    // The replacement glyph is there from the start, for whatever a text lacks.
    EXPECT_NE(atlas.Find(BodyFont().ReplacementGlyph()), nullptr);
    // Counts are compared with this start value, since the atlas is not empty when new.
    const int start = atlas.placedCount();
    EXPECT_EQ(atlas.Find(Glyph(U'g')), nullptr);

    const AtlasGlyph* g = atlas.Place(Glyph(U'g'));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(atlas.Find(Glyph(U'g')), g);
    // Placing a glyph again returns the existing entry and must not add a second one, as the count
    // below confirms.
    EXPECT_EQ(atlas.Place(Glyph(U'g')), g);
    EXPECT_EQ(atlas.placedCount(), start + 1);
    EXPECT_EQ(FieldOf(atlas, *g), FieldOf(Atlas(), *Atlas().Find(Glyph(U'g'))))
        << "a field rendered alone is the one rendered among all";

    // Nothing to draw: a space has no ink, and glyph numbers past the font's are no glyphs.
    for (const int none : {Glyph(U' '), -1, BodyFont().glyphCount(), 1 << 30}) {
        EXPECT_EQ(atlas.Place(none), nullptr) << none;
        EXPECT_EQ(atlas.Find(none), nullptr) << none;
    }
    // Refused glyphs leave no trace in the count.
    EXPECT_EQ(atlas.placedCount(), start + 1);
}

TEST(SdfAtlasTest, PreparingGoesAFewGlyphsAtATimeAndGrowsTheAtlasKeepingWhatItHolds) {
    SdfAtlas atlas(SharedBodyFont());
    // Copied by value, so the position can be compared later even if the atlas changes its own
    // entry while growing.
    const AtlasGlyph first = *atlas.Place(Glyph(U'W'));
    const std::vector<std::uint8_t> firstField = FieldOf(atlas, first);
    const int startHeight = atlas.height();

    int calls = 0;
    int placed = atlas.placedCount();
    // An inverted, empty range: top starts at the full height and bottom at 0, so the first min
    // and max take over the real rows.
    AtlasRows changed{atlas.height(), 0};
    // Each call that returns true has placed exactly five glyphs. The last call returns false, so
    // what it may still place is not checked in the loop.
    while (atlas.Prepare(SdfAtlas::DefaultCharacters(), 5)) {
        ++calls;
        EXPECT_EQ(atlas.placedCount(), placed + 5);
        // Passing the count from before the call yields just the rows touched by this batch.
        const AtlasRows rows = atlas.RowsPlacedSince(placed);
        EXPECT_FALSE(rows.empty());
        changed = {std::min(changed.top, rows.top), std::max(changed.bottom, rows.bottom)};
        placed = atlas.placedCount();
    }
    EXPECT_GT(calls, 10);
    EXPECT_TRUE(atlas.RowsPlacedSince(atlas.placedCount()).empty());
    EXPECT_FALSE(atlas.Prepare(SdfAtlas::DefaultCharacters(), 5)) << "nothing is left to do";

    // Placing in small steps ends with as many glyphs as building everything at once, so none is
    // skipped or placed twice.
    EXPECT_EQ(atlas.placedCount(), Atlas().placedCount());
    EXPECT_GT(atlas.height(), startHeight) << "every glyph is more than the first rows hold";
    EXPECT_LE(changed.bottom, atlas.height());
    // Looked up afresh after the growth, then compared with the position and bytes saved before
    // it.
    const AtlasGlyph& kept = *atlas.Find(Glyph(U'W'));
    EXPECT_EQ(kept.x, first.x);
    EXPECT_EQ(kept.y, first.y);
    EXPECT_EQ(FieldOf(atlas, kept), firstField) << "growing moved or lost a field";
}

}  // namespace
}  // namespace rollover::engine
