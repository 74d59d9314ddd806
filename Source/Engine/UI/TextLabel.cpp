/*
 * Turns a label's text and settings into placed characters and their vertex colours. A layout
 * records the inputs it used, and UpdateLayoutIfChanged compares them with the present ones to
 * decide whether to lay out again. Until that happens, the character information still describes
 * the previous text. Colours are held twice: the editable array and the displayed copy, which
 * layout and SetColor both reset to the base colour.
 */
#include "Engine/UI/TextLabel.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "Engine/Core/Utf8.h"
#include "Engine/Input/Screen.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Text/FontLibrary.h"
#include "Engine/UI/RectTransform.h"

namespace rollover::engine {

void TextLabel::SetText(std::string text) {
    text_ = std::move(text);
}

void TextLabel::SetColor(const Rgba& color) {
    color_ = color;
    const Color32 base = ToColor32(color);
    // The count stays as the last layout left it, so the vertex indices of the characters remain
    // valid without a new layout.
    vertexColors_.assign(vertexColors_.size(), base);
    displayedColors_ = vertexColors_;
}

Rect TextLabel::CurrentBox() const {
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    return rect ? rect->rect() : Rect{};
}

TextStyle TextLabel::CurrentStyle() const {
    // A text scale below 1 counts as 1: a size of 44 stays 44 at scale 0.8 and becomes 66 at 1.5.
    const float scale = std::max(1.0f, Screen::Current().textScale);
    return {fontSize * scale, horizontalAlignment, verticalAlignment, wrap,
            lineSpacing,      balanceLines};
}

float TextLabel::CurrentMinFontSize() const {
    // Larger text grows as far as the rectangle lets it, and never below the authored size: a
    // label that fits as authored fits at every scale.
    if (Screen::Current().textScale > 1.0f && minFontSize <= 0.0f) {
        // A label authored at 20 without a minimum starts at 30 when the scale is 1.5, and may
        // shrink back to 20 but no further.
        return fontSize;
    }
    return minFontSize;
}

// Compared in place rather than through a copy of the inputs: the renderer asks every frame.
bool TextLabel::LaidOutAsNow() const {
    const LayoutInputs& laid = laidOut_;
    const TextStyle style = CurrentStyle();
    // Until the first layout `valid` is false, so even an empty label is laid out once.
    return laid.valid && laid.text == text_ && laid.font == font &&
           laid.style.fontSize == style.fontSize && laid.style.horizontal == style.horizontal &&
           laid.style.vertical == style.vertical && laid.style.wrap == style.wrap &&
           laid.style.lineSpacing == style.lineSpacing &&
           laid.style.balanceLines == style.balanceLines &&
           laid.minFontSize == CurrentMinFontSize() && laid.box == CurrentBox();
}

TextLayout TextLabel::FitLayout(const Font& font, const std::vector<char32_t>& codePoints,
                                TextStyle style, float smallest, const Rect& box, float& usedSize) {
    TextLayout layout = LayOutText(font, codePoints, style, box);
    // Shrink a pixel at a time: labels are laid out again only when they change.
    while (!layout.FitsIn(box) && style.fontSize > smallest && smallest > 0.0f) {
        // The last step lands exactly on the smallest size: from 31.5 with a smallest of 30 the
        // sizes tried are 30.5 and 30. A smallest size of 0 turns shrinking off.
        style.fontSize = std::max(smallest, style.fontSize - 1.0f);
        layout = LayOutText(font, codePoints, style, box);
    }
    // This may be the smallest size with the text still too big, so a caller that needs to know
    // has to ask FitsIn again.
    usedSize = style.fontSize;
    return layout;
}

float TextLabel::FittedFontSize(const Font& layoutFont) const {
    float used = 0.0f;
    FitLayout(layoutFont, DecodeUtf8(text_), CurrentStyle(), CurrentMinFontSize(), CurrentBox(),
              used);
    return used;
}

void TextLabel::ForceMeshUpdate() {
    // Recorded before anything is laid out, and the layout below reads its style, minimum and box
    // from this record, so later comparisons are against what was really used.
    laidOut_ = {text_, font, CurrentStyle(), CurrentMinFontSize(), CurrentBox(), true};
    FontLibrary* library = FontLibrary::Current();
    layoutFont_ = library ? library->Find(font) : nullptr;
    const std::vector<char32_t> codePoints = DecodeUtf8(text_);

    // One entry per code point, spaces and line breaks included, so indices count decoded
    // characters and not UTF-8 bytes.
    characters_.assign(codePoints.size(), {});
    usedFontSize_ = laidOut_.style.fontSize;
    fits_ = true;
    if (layoutFont_) {
        const TextLayout layout = FitLayout(*layoutFont_, codePoints, laidOut_.style,
                                            laidOut_.minFontSize, laidOut_.box, usedFontSize_);
        fits_ = layout.FitsIn(laidOut_.box);
        for (std::size_t i = 0; i < codePoints.size(); ++i) {
            const LaidOutCharacter& laid = layout.characters[i];
            // The two zeros are the material and vertex indices; the vertex index is filled in
            // below, once visibility is known.
            characters_[i] = {laid.character, laid.visible, 0,           0,
                              laid.glyph,     laid.line,    laid.origin, laid.quad};
        }
    } else {
        // No fonts: the characters still count, and those with ink would be visible.
        for (std::size_t i = 0; i < codePoints.size(); ++i) {
            const char32_t c = codePoints[i];
            characters_[i].character = c;
            characters_[i].visible = c != U' ' && c != U'\n' && c != U'\t' && c != U'\u00A0';
        }
    }
    // Only visible characters take vertices: in "a b" the letters start at 0 and 4, the space has
    // none, and the colour array gets 8 entries.
    int vertex = 0;
    for (TextCharacterInfo& each : characters_) {
        if (each.visible) {
            each.vertexIndex = vertex;
            vertex += 4;
        }
    }
    vertexColors_.assign(static_cast<std::size_t>(vertex), ToColor32(color_));
    displayedColors_ = vertexColors_;
}

void TextLabel::UpdateLayoutIfChanged() {
    if (!LaidOutAsNow()) {
        ForceMeshUpdate();
    }
}

const TextCharacterInfo& TextLabel::characterInfo(int index) const {
    if (index < 0 || index >= characterCount()) {
        throw std::out_of_range("character index " + std::to_string(index) + " outside the text");
    }
    return characters_[static_cast<std::size_t>(index)];
}

std::vector<Color32>& TextLabel::vertexColors(int materialIndex) {
    if (materialIndex != 0) {
        throw std::out_of_range("material index " + std::to_string(materialIndex) +
                                " outside the label's materials");
    }
    // Changes made through this reference are not displayed until UpdateVertexColors copies them,
    // and the next layout overwrites them with the base colour.
    return vertexColors_;
}

}  // namespace rollover::engine
