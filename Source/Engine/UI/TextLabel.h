#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Math/Rgba.h"
#include "Engine/Scene/Component.h"
#include "Engine/Text/TextLayout.h"

namespace rollover::engine {

class Font;

// One character of a label's current layout, in the label's own frame (pixels from the pivot
// of its RectTransform, y up).
struct TextCharacterInfo {
    char32_t character = 0;
    bool visible = false;   // drawn: has four vertices in the mesh
    int materialIndex = 0;  // which vertex colour array holds its vertices
    int vertexIndex = 0;    // its first vertex there (visible characters only)
    int glyph = 0;
    int line = 0;
    Float2 origin;
    Rect quad;
};

// A rich-text label. Its text is laid out in the rectangle of the RectTransform on the same
// object (unbounded without one) with a font of the current FontLibrary. Each visible character
// owns four vertices, whose colours start as the base colour and can be rewritten one by one;
// what is drawn are the colours last pushed with UpdateVertexColors.
class TextLabel : public Component {
public:
    // Authored.
    std::string font{"Quicksand-Medium"};  // a name in the FontLibrary
    float fontSize = 44.0f;                // pixels per em, in the canvas's reference pixels
    // When above 0 and below fontSize: a text that does not fit the rectangle at fontSize is
    // laid out at the largest size down to this one at which it fits (a longer translation
    // shrinks instead of spilling out).
    float minFontSize = 0.0f;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::LEFT;
    VerticalAlignment verticalAlignment = VerticalAlignment::TOP;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool balanceLines = false;  // wrapped lines about as long as each other

    const std::string& text() const { return text_; }
    // The layout follows at the next ForceMeshUpdate (or when the label is next drawn).
    void SetText(std::string text);

    Rgba color() const { return color_; }
    // Rewrites every vertex colour (and what is drawn) to the new base colour at once.
    void SetColor(const Rgba& color);

    // Lays the text out now, so that the character information describes the current text in
    // the same frame. Every vertex colour becomes the base colour.
    void ForceMeshUpdate();
    // Lays out again only when the text, a setting or the rectangle changed since the last
    // layout (what the renderer calls before drawing).
    void UpdateLayoutIfChanged();

    int characterCount() const { return static_cast<int>(characters_.size()); }
    // Throws std::out_of_range for an index outside the layout.
    const TextCharacterInfo& characterInfo(int index) const;
    const std::vector<TextCharacterInfo>& characters() const { return characters_; }

    // The vertex colours of a material, four per visible character; throws std::out_of_range
    // for a material the layout does not have.
    std::vector<Color32>& vertexColors(int materialIndex);
    // Pushes the vertex colours to the displayed mesh.
    void UpdateVertexColors() { displayedColors_ = vertexColors_; }
    const std::vector<Color32>& displayedColors() const { return displayedColors_; }

    // The font the layout used; null when no FontLibrary was current.
    const std::shared_ptr<const Font>& layoutFont() const { return layoutFont_; }
    // The size the layout used: fontSize, or less when the text was shrunk to fit.
    float layoutFontSize() const { return usedFontSize_; }
    // The size a layout with `layoutFont` would use now, at the screen's text scale.
    float FittedFontSize(const Font& layoutFont) const;
    // Whether the last layout kept the text inside the rectangle (always, without one).
    bool layoutFits() const { return fits_; }

private:
    struct LayoutInputs {
        std::string text;
        std::string font;
        TextStyle style;
        float minFontSize = 0.0f;
        Rect box;
        bool valid = false;
    };
    // The layout at style's size, or at the largest size down to `smallest` that fits the box.
    static TextLayout FitLayout(const Font& font, const std::vector<char32_t>& codePoints,
                                TextStyle style, float smallest, const Rect& box, float& usedSize);
    Rect CurrentBox() const;
    TextStyle CurrentStyle() const;
    float CurrentMinFontSize() const;
    bool LaidOutAsNow() const;

    std::string text_;
    Rgba color_ = Rgba::White();
    LayoutInputs laidOut_;
    std::shared_ptr<const Font> layoutFont_;
    float usedFontSize_ = 0.0f;
    bool fits_ = true;
    std::vector<TextCharacterInfo> characters_;
    std::vector<Color32> vertexColors_;
    std::vector<Color32> displayedColors_;
};

}  // namespace rollover::engine
