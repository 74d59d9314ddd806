#include "Engine/Text/SdfAtlas.h"

#include <gtest/gtest.h>

#include "Engine/Text/TextLayout.h"
#include "Unit/Text/TestFonts.h"

namespace rollover::engine {
namespace {

using testing::BodyFont;

// Built once: rendering every glyph's field takes a while under the sanitizers.
const SdfAtlas& Atlas() {
    static const SdfAtlas atlas = SdfAtlas::Build(BodyFont(), SdfAtlas::DefaultCharacters());
    return atlas;
}

TEST(SdfAtlasTest, HoldsEveryCharacterWithInkOnceWithoutOverlap) {
    const SdfAtlas& atlas = Atlas();
    const std::u32string_view characters = SdfAtlas::DefaultCharacters();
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
            if (&a == &b)
                continue;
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
    const AtlasGlyph& bar = *atlas.Find(BodyFont().GlyphIndex(U'l'));
    const auto at = [&](int x, int y) {
        return atlas.pixels()[static_cast<std::size_t>(bar.y + y) * atlas.width() + bar.x + x];
    };
    // The middle of the stroke is well inside; every border pixel is well outside, so that
    // filtering never draws a neighbour's or the glyph's own box edge.
    EXPECT_GT(at(bar.width / 2, bar.height / 2), atlas.settings().onEdge + 20);
    for (int x = 0; x < bar.width; ++x) {
        EXPECT_LT(at(x, 0), atlas.settings().onEdge / 2);
        EXPECT_LT(at(x, bar.height - 1), atlas.settings().onEdge / 2);
    }
    // The box in ems holds the outline's box.
    const GlyphBox outline = BodyFont().Box(BodyFont().GlyphIndex(U'l'));
    EXPECT_LT(bar.box.x0, outline.x0);
    EXPECT_GT(bar.box.y1, outline.y1);
}

}  // namespace
}  // namespace rollover::engine
