#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Engine/Math/Float2.h"
#include "Engine/Math/Rect.h"
#include "Engine/Text/Font.h"

namespace rollover::engine {

enum class HorizontalAlignment : std::int32_t { LEFT, CENTER, RIGHT };
enum class VerticalAlignment : std::int32_t { TOP, MIDDLE, BOTTOM };

struct TextStyle {
    float fontSize = 44.0f;  // pixels per em
    HorizontalAlignment horizontal = HorizontalAlignment::LEFT;
    VerticalAlignment vertical = VerticalAlignment::TOP;
    bool wrap = true;          // break lines that would leave the box's width
    float lineSpacing = 1.0f;  // factor on the font's line height
    // When wrapping: break at the narrowest width that needs no more lines, so that the lines
    // come out about as long as each other and no word is left alone on the last.
    bool balanceLines = false;
};

// One character of laid-out text. Every code point of the text has one, line breaks and
// spaces included, in text order.
struct LaidOutCharacter {
    char32_t character = 0;
    int glyph = 0;
    bool visible = false;  // has ink: not a space, not a line break
    int line = 0;
    Float2 origin;  // pen position on the baseline
    Rect quad;      // the glyph's outline bounds; empty when not visible
};

struct TextLayout {
    std::vector<LaidOutCharacter> characters;
    int lineCount = 0;
    // The ink's extent: the widest line and the lines' height from the first ascent to the last
    // descent, in the box's units.
    Float2 extent;
    // A line had to be broken inside a word, since the word alone is wider than the box.
    bool brokeInsideWord = false;

    // Whether the text stays inside the box: no wider than its width (when it has one), no
    // taller than its height (when it has one), and no word broken.
    bool FitsIn(const Rect& box) const;
};

// Lays out code points inside `box` (y up): lines broken at line breaks and, when wrapping and
// the box has a width, after the last space that keeps the line inside it (inside a word too
// long for a line), kerned, aligned, and placed from the top, middle or bottom. Characters the
// font lacks (or has no outline for) draw its replacement glyph.
TextLayout LayOutText(const Font& font, std::span<const char32_t> text, const TextStyle& style,
                      const Rect& box);

}  // namespace rollover::engine
