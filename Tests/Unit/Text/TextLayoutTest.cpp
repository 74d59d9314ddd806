/*
 * Lays short texts out with the content's real body font and checks which line each character
 * lands on, where its origin and quad sit and which glyph it gets. A string goes through LayOut,
 * which decodes it and calls LayOutText; the tests then read the resulting characters directly or
 * through LineText and Right. Expected positions come from the font's own metrics times 44, the
 * size in effect when a style sets no fontSize, so they follow the font and are not fixed numbers.
 * The y axis points up: later lines have smaller y.
 */
#include "Engine/Text/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Utf8.h"
#include "Unit/Text/TestFonts.h"

namespace rollover::engine {
namespace {

using testing::BodyFont;

// Leaving the style out gives the default one, which wraps; tests that want a single line have to
// switch wrap off themselves.
TextLayout LayOut(const std::string& text, const Rect& box, TextStyle style = {}) {
    return LayOutText(BodyFont(), DecodeUtf8(text), style, box);
}

// Invisible characters are taken too, so the space or line break that ended a line shows up in its
// text. A line number without characters gives an empty string, on which front() and back() must
// not be called.
std::u32string LineText(const TextLayout& layout, int line) {
    std::u32string text;
    for (const LaidOutCharacter& each : layout.characters) {
        if (each.line == line)
            text += each.character;
    }
    return text;
}

// Only visible quads count, so a space hanging past the box edge does not make a line look too
// wide. The start value lies far left of any box used here, because lines may end at a negative x;
// a line with nothing visible returns it unchanged.
float Right(const TextLayout& layout, int line) {
    float right = -1e9f;
    for (const LaidOutCharacter& each : layout.characters) {
        if (each.line == line && each.visible)
            right = std::max(right, each.quad.xMax());
    }
    return right;
}

TEST(TextLayoutTest, WrapsAfterTheLastSpaceThatFitsAndInsideWordsTooLongForALine) {
    const Rect box{0, 0, 400, 600};
    const TextLayout words = LayOut("The cube turns slowly in the sky", box);
    // Without a second line the loop below would say nothing about wrapping.
    ASSERT_GT(words.lineCount, 1);
    for (int line = 0; line < words.lineCount; ++line) {
        EXPECT_LE(Right(words, line), box.xMax()) << line;
        // Lines start with a word, never with the space that broke them.
        EXPECT_NE(LineText(words, line).front(), U' ') << line;
    }
    EXPECT_EQ(LineText(words, 0).back(), U' ');  // the breaking space stays on its line

    // There is no space to break at, so more than one line proves that the break fell inside the
    // word.
    const TextLayout longWord = LayOut("Donaudampfschifffahrtsgesellschaft", {0, 0, 300, 600});
    EXPECT_GT(longWord.lineCount, 1);
    EXPECT_LE(Right(longWord, 0), 300.0f);

    TextStyle noWrap;
    noWrap.wrap = false;
    EXPECT_EQ(LayOut("The cube turns slowly in the sky", box, noWrap).lineCount, 1);
    // Two line breaks make three lines: the one after the last break counts although it holds no
    // character.
    EXPECT_EQ(LayOut("one\ntwo\n", box).lineCount, 3);
}

TEST(TextLayoutTest, LinesStepDownByTheLineHeightAndLineBreaksAreInvisible) {
    const TextLayout layout = LayOut("ab\ncd", {0, 0, 1000, 1000});
    // The line break is a character of its own: a, b, break, c, d. Index 2 is therefore the break
    // and index 3 the first letter of the second line.
    ASSERT_EQ(layout.characters.size(), 5u);
    EXPECT_FALSE(layout.characters[2].visible);
    EXPECT_FLOAT_EQ(layout.characters[0].origin.y - layout.characters[3].origin.y,
                    BodyFont().lineHeight() * 44.0f);
    EXPECT_FLOAT_EQ(layout.characters[3].origin.x, 0.0f);
}

TEST(TextLayoutTest, KerningChangesTheAdvanceOfKernedPairs) {
    const Font& font = BodyFont();
    const int a = font.GlyphIndex(U'A');
    const int v = font.GlyphIndex(U'V');
    // If the font did not pull this pair together, the check below would pass even with kerning
    // ignored.
    ASSERT_LT(font.Kerning(a, v), 0.0f);
    const TextLayout kerned = LayOut("AV", {0, 0, 1000, 100});
    // The box starts at x 0, so the second origin is exactly what the first letter advanced.
    EXPECT_NEAR(kerned.characters[1].origin.x, (font.Advance(a) + font.Kerning(a, v)) * 44.0f,
                1e-3f);
    // A pair without kerning advances by the plain advance.
    const TextLayout plain = LayOut("rn", {0, 0, 1000, 100});
    EXPECT_NEAR(plain.characters[1].origin.x, font.Advance(font.GlyphIndex(U'r')) * 44.0f, 1e-3f);
}

// The figures' side bearings differ ("1" narrow at the left of its cell, "4" wide and inset):
// in a cube's code the hyphen sits with as much room on either side, whatever the figures.
TEST(TextLayoutTest, AHyphenBetweenFiguresHasTheSameGapToEither) {
    for (const char* code : {"1-4", "1-1", "4-1", "2-3", "9-5"}) {
        const TextLayout layout = LayOut(code, {0, 0, 1000, 100});
        ASSERT_EQ(layout.characters.size(), 3u);
        const Rect& left = layout.characters[0].quad;
        const Rect& hyphen = layout.characters[1].quad;
        const Rect& right = layout.characters[2].quad;
        // Gaps are measured between the edges of the quads, not between origins, since an origin
        // includes the side bearing that differs from figure to figure.
        const float before = hyphen.x - left.xMax();
        const float after = right.x - hyphen.xMax();
        EXPECT_GT(before, 0.0f) << code;
        EXPECT_NEAR(before, after, 0.5f) << code;
    }
    // Words keep the font's own spacing round their hyphens.
    const Font& font = BodyFont();
    const TextLayout word = LayOut("a-b", {0, 0, 1000, 100});
    // Between letters the distance of the origins must be the plain advance plus kerning, so the
    // evening out of gaps must not reach this hyphen.
    EXPECT_NEAR(word.characters[1].origin.x - word.characters[0].origin.x,
                (font.Advance(font.GlyphIndex(U'a')) +
                 font.Kerning(font.GlyphIndex(U'a'), font.GlyphIndex(U'-'))) *
                    44.0f,
                1e-3f);
}

// A caption of two lines whose second would hold a word or two: balanced, both lines carry
// about half, in as many lines, still centred in the box.
TEST(TextLayoutTest, BalancedLinesComeOutAboutEquallyLong) {
    // The box runs from -430 to 430, so a centred line has edges that add up to 0, which the check
    // near the end uses.
    const Rect box{-430, -50, 860, 100};
    TextStyle style;
    style.fontSize = 40.0f;
    style.horizontal = HorizontalAlignment::CENTER;
    const char* caption = "Glatte Felder lassen dich weiterrutschen, bis dich ein Feld hält.";
    const TextLayout plain = LayOut(caption, box, style);
    ASSERT_EQ(plain.lineCount, 2);
    style.balanceLines = true;
    const TextLayout balanced = LayOut(caption, box, style);
    ASSERT_EQ(balanced.lineCount, 2);

    // Gives the left and right edge of a line's visible quads rather than one number, because the
    // test needs the line's middle as well as its length.
    const auto width = [](const TextLayout& layout, int line) {
        float left = 1e9f;
        float right = -1e9f;
        for (const LaidOutCharacter& each : layout.characters) {
            if (each.line == line && each.visible) {
                left = std::min(left, each.quad.x);
                right = std::max(right, each.quad.xMax());
            }
        }
        return std::pair{left, right};
    };
    const auto [plainLeft, plainRight] = width(plain, 1);
    // Guards the fixture: if the caption already filled its second line, the balanced layout would
    // pass without having moved a word.
    ASSERT_LT(plainRight - plainLeft, 0.4f * plain.extent.x) << "the fixture's last line is short";
    const auto [firstLeft, firstRight] = width(balanced, 0);
    const auto [lastLeft, lastRight] = width(balanced, 1);
    // Words only move whole, so the lines cannot match exactly. With lines of 800 and 300 the
    // ratio is 0.375 and fails; 580 and 520 give about 0.9 and pass.
    EXPECT_GT(lastRight - lastLeft, 0.7f * (firstRight - firstLeft));
    EXPECT_LT(balanced.extent.x, plain.extent.x);
    EXPECT_NEAR(firstLeft + firstRight, 0.0f, 2.0f) << "centred in the box";
    EXPECT_TRUE(balanced.FitsIn(box));

    // One line stays one line, whatever the box.
    EXPECT_EQ(LayOut("Roll over", box, style).lineCount, 1);
}

TEST(TextLayoutTest, AlignsEachLineAndTheBlockInTheBox) {
    const Rect box{-200, -100, 400, 200};
    TextStyle style;
    style.wrap = false;
    // Measures from the left edge of the box to the end of the last letter's advance, using the
    // default left alignment. Alignment works with this advance width, so the quads, which leave
    // out side bearings, would give a slightly different number.
    const float width = [&] {
        const TextLayout left = LayOut("Würfel", box, style);
        return left.characters.back().origin.x +
               BodyFont().Advance(left.characters.back().glyph) * 44.0f - box.x;
    }();

    style.horizontal = HorizontalAlignment::CENTER;
    style.vertical = VerticalAlignment::MIDDLE;
    const TextLayout centred = LayOut("Würfel", box, style);
    EXPECT_NEAR(centred.characters.front().origin.x, -width / 2, 1e-3f);
    const float ascent = BodyFont().ascent() * 44.0f;
    const float descent = BodyFont().descent() * 44.0f;
    // The box is centred on y 0 and descent is negative. With an ascent of 40 and a descent of -10
    // the baseline lies at -15, so the line spans -25 to 25.
    EXPECT_NEAR(centred.characters.front().origin.y, (ascent + descent) / -2.0f, 1e-3f);

    style.horizontal = HorizontalAlignment::RIGHT;
    style.vertical = VerticalAlignment::BOTTOM;
    const TextLayout right = LayOut("Würfel", box, style);
    EXPECT_NEAR(right.characters.front().origin.x, box.xMax() - width, 1e-3f);
    // The bottom of the line, baseline plus the negative descent, rests on the lower edge of the
    // box.
    EXPECT_NEAR(right.characters.front().origin.y, box.y - descent, 1e-3f);
}

TEST(TextLayoutTest, AccentedLettersHaveTheirOwnGlyphsAndUnknownOnesTheReplacement) {
    const std::string letters = "äöüÄÖÜßéèêëàâçîïôûùœñáíóú¿¡«»…–—“”„‘’";
    // A box without any size still yields every character, so the glyphs can be checked without
    // choosing dimensions.
    const TextLayout layout = LayOut(letters, {0, 0, 0, 0});
    std::vector<int> seen;
    for (const LaidOutCharacter& each : layout.characters) {
        EXPECT_TRUE(each.visible) << static_cast<int>(each.character);
        EXPECT_NE(each.glyph, BodyFont().ReplacementGlyph()) << static_cast<int>(each.character);
        seen.push_back(each.glyph);
    }
    std::sort(seen.begin(), seen.end());
    // Sorting puts equal glyphs side by side; unique returns the end only if it found no such
    // pair, so two letters sharing a glyph fail here.
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());  // all different

    // Two ways to the same glyph: the invalid byte is already replaced while decoding, whereas the
    // snowman decodes properly as one character from three bytes but has no glyph in the font.
    const TextLayout unknown = LayOut("a\xFF\xE2\x98\x83", {0, 0, 0, 0});  // invalid byte, ☃
    ASSERT_EQ(unknown.characters.size(), 3u);
    EXPECT_EQ(unknown.characters[1].glyph, BodyFont().ReplacementGlyph());
    EXPECT_EQ(unknown.characters[2].glyph, BodyFont().ReplacementGlyph());
    EXPECT_TRUE(unknown.characters[2].visible);
}

}  // namespace
}  // namespace rollover::engine
