#include "Engine/Text/TextLayout.h"

#include <algorithm>
#include <cstddef>

namespace rollover::engine {
namespace {

bool IsBreakingSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}
// Characters that never have ink (U+00AD is the soft hyphen).
bool IsWhitespace(char32_t c) {
    return IsBreakingSpace(c) || c == U'\n' || c == U'\u00A0' || c == U'\u00AD';
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// A figure next to a hyphen, as in codes such as "1-4".
bool IsFigureAndHyphen(char32_t left, char32_t right) {
    return (IsDigit(left) && right == U'-') || (left == U'-' && IsDigit(right));
}

// The figures' side bearings differ widely ("1" sits at the left of its cell, "4" far inside
// its own), so the gaps either side of a hyphen between figures would differ; this makes the
// gap between their ink the hyphen's own bearings, on both sides. In ems.
float FigureHyphenSpacing(const Font& font, int left, int right) {
    const GlyphBox leftBox = font.Box(left);
    const GlyphBox rightBox = font.Box(right);
    if (leftBox.empty() || rightBox.empty()) {
        return 0.0f;
    }
    const float gap = font.Advance(left) - leftBox.x1 + rightBox.x0;
    const int hyphen = font.GlyphIndex(U'-');
    const GlyphBox hyphenBox = font.Box(hyphen);
    const float wanted = font.Advance(hyphen) - hyphenBox.x1 + hyphenBox.x0;
    return wanted - gap;
}

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;  // one past the last character
    float width = 0.0f;   // trailing spaces left out
};

// The box narrowed to `width`, where the alignment keeps its lines.
Rect Narrowed(const Rect& box, float width, HorizontalAlignment alignment) {
    Rect narrow = box;
    narrow.width = width;
    if (alignment == HorizontalAlignment::CENTER) {
        narrow.x = box.x + (box.width - width) * 0.5f;
    } else if (alignment == HorizontalAlignment::RIGHT) {
        narrow.x = box.xMax() - width;
    }
    return narrow;
}

TextLayout LayOutBalanced(const Font& font, std::span<const char32_t> text, TextStyle style,
                          const Rect& box) {
    style.balanceLines = false;
    TextLayout widest = LayOutText(font, text, style, box);
    if (widest.lineCount < 2 || widest.brokeInsideWord) {
        return widest;
    }
    const auto keepsLines = [&](float width) {
        const TextLayout narrow =
            LayOutText(font, text, style, Narrowed(box, width, style.horizontal));
        return narrow.lineCount == widest.lineCount && !narrow.brokeInsideWord;
    };
    // No width below the ink over the number of lines can hold it in as many.
    float tooNarrow = widest.extent.x / static_cast<float>(widest.lineCount);
    float enough = box.width;
    for (int step = 0; step < 14 && enough - tooNarrow > 0.5f; ++step) {
        const float middle = (tooNarrow + enough) * 0.5f;
        (keepsLines(middle) ? enough : tooNarrow) = middle;
    }
    return LayOutText(font, text, style, Narrowed(box, enough, style.horizontal));
}

}  // namespace

TextLayout LayOutText(const Font& font, std::span<const char32_t> text, const TextStyle& style,
                      const Rect& box) {
    if (style.balanceLines && style.wrap && box.width > 0.0f) {
        return LayOutBalanced(font, text, style, box);
    }
    const float size = style.fontSize;
    TextLayout layout;
    layout.characters.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        LaidOutCharacter& each = layout.characters[i];
        each.character = text[i];
        each.glyph = font.GlyphIndex(text[i]);
        // A character the font lacks, or has no outline for, shows the replacement.
        if (!IsWhitespace(text[i]) && (each.glyph == 0 || font.Box(each.glyph).empty())) {
            each.glyph = font.ReplacementGlyph();
        }
    }

    // Pen x of every character relative to its line's start, and the lines.
    const bool wraps = style.wrap && box.width > 0.0f;
    std::vector<Line> lines;
    std::size_t lineBegin = 0;
    std::size_t lastSpace = text.size();  // none in this line yet
    float pen = 0.0f;
    float inkEnd = 0.0f;  // line width up to the last non-space character
    int previousGlyph = 0;
    auto finishLine = [&](std::size_t end) {
        lines.push_back({lineBegin, end, inkEnd});
        lineBegin = end;
        lastSpace = text.size();
        pen = 0.0f;
        inkEnd = 0.0f;
        previousGlyph = 0;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        LaidOutCharacter& each = layout.characters[i];
        if (each.character == U'\n') {
            each.origin.x = pen;
            finishLine(i + 1);
            continue;
        }
        if (previousGlyph != 0 && each.glyph != 0) {
            pen += (IsFigureAndHyphen(layout.characters[i - 1].character, each.character)
                        ? FigureHyphenSpacing(font, previousGlyph, each.glyph)
                        : font.Kerning(previousGlyph, each.glyph)) *
                   size;
        }
        const float advance = font.Advance(each.glyph) * size;
        const bool space = IsBreakingSpace(each.character);
        if (wraps && !space && i > lineBegin && pen + advance > box.width) {
            // Break after the line's last space, or before this character when there is none.
            const std::size_t resume = lastSpace < text.size() ? lastSpace + 1 : i;
            layout.brokeInsideWord = layout.brokeInsideWord || lastSpace >= text.size();
            if (lastSpace < text.size()) {
                // Ink ends before the run of spaces that the line ends with.
                std::size_t inkLast = lastSpace;
                while (inkLast > lineBegin &&
                       IsBreakingSpace(layout.characters[inkLast - 1].character)) {
                    --inkLast;
                }
                inkEnd = inkLast > lineBegin
                             ? layout.characters[inkLast - 1].origin.x +
                                   font.Advance(layout.characters[inkLast - 1].glyph) * size
                             : 0.0f;
            }
            finishLine(resume);
            i = resume - 1;  // lay the rest out again on the new line
            continue;
        }
        each.origin.x = pen;
        pen += advance;
        if (space) {
            lastSpace = i;
        } else {
            inkEnd = pen;
        }
        previousGlyph = each.glyph;
    }
    finishLine(text.size());

    const float lineStep = font.lineHeight() * size * style.lineSpacing;
    const float textHeight =
        static_cast<float>(lines.size() - 1) * lineStep + (font.ascent() - font.descent()) * size;
    float top = box.yMax();
    if (style.vertical == VerticalAlignment::MIDDLE) {
        top = box.y + (box.height + textHeight) * 0.5f;
    } else if (style.vertical == VerticalAlignment::BOTTOM) {
        top = box.y + textHeight;
    }
    layout.lineCount = static_cast<int>(lines.size());
    layout.extent.y = textHeight;
    for (const Line& line : lines) {
        layout.extent.x = std::max(layout.extent.x, line.width);
    }
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float left = box.x;
        if (style.horizontal == HorizontalAlignment::CENTER) {
            left = box.x + (box.width - line.width) * 0.5f;
        } else if (style.horizontal == HorizontalAlignment::RIGHT) {
            left = box.xMax() - line.width;
        }
        const float baseline = top - font.ascent() * size - static_cast<float>(l) * lineStep;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            LaidOutCharacter& each = layout.characters[i];
            each.line = static_cast<int>(l);
            each.origin = {left + each.origin.x, baseline};
            const GlyphBox glyphBox = each.glyph != 0 ? font.Box(each.glyph) : GlyphBox{};
            each.visible = !IsWhitespace(each.character) && !glyphBox.empty();
            if (each.visible) {
                each.quad = {each.origin.x + glyphBox.x0 * size, baseline + glyphBox.y0 * size,
                             (glyphBox.x1 - glyphBox.x0) * size,
                             (glyphBox.y1 - glyphBox.y0) * size};
            }
        }
    }
    return layout;
}

bool TextLayout::FitsIn(const Rect& box) const {
    // A hair of slack for rounding: text laid out to the box's exact width fits.
    constexpr float kSlack = 0.01f;
    const bool fitsWidth = box.width <= 0.0f || extent.x <= box.width + kSlack;
    const bool fitsHeight = box.height <= 0.0f || extent.y <= box.height + kSlack;
    return fitsWidth && fitsHeight && !brokeInsideWord;
}

}  // namespace rollover::engine
