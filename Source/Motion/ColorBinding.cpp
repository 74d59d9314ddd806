/*
 * Reads and writes the colour of four kinds of component through one interface. The public writers
 * test IsActive before calling SetColor, so a binding without its component ignores them, while
 * ReadColor throws from Target.
 */
#include "Motion/ColorBinding.h"

namespace rollover {

using engine::Rgba;

void ColorBinding::SetColorIfActive(const Rgba& color) {
    if (IsActive()) {
        SetColor(color);
    }
}

void ColorBinding::SetAlphaIfActive(float v) {
    if (IsActive()) {
        // Starts from the current colour: (0.2, 0.4, 0.6, 1) with v 0.5 becomes (0.2, 0.4, 0.6,
        // 0.5).
        SetColor(ReadColor().WithAlpha(v));
    }
}

Rgba TextColorBinding::ReadColor() const {
    return Target().color();
}

void TextColorBinding::SetColor(const Rgba& color) {
    Target().SetColor(color);
}

Rgba MeshColorBinding::ReadColor() const {
    return Target().material().color;
}

void MeshColorBinding::SetColor(const Rgba& color) {
    Target().material().color = color;
}

Rgba ImageColorBinding::ReadColor() const {
    return Target().color();
}

void ImageColorBinding::SetColor(const Rgba& color) {
    Target().SetColor(color);
}

Rgba RawImageColorBinding::ReadColor() const {
    return Target().color();
}

void RawImageColorBinding::SetColor(const Rgba& color) {
    Target().SetColor(color);
}

}  // namespace rollover
