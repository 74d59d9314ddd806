#pragma once

#include <cstdint>
#include <string>

#include "Engine/Math/Float2.h"
#include "Engine/Math/Rgba.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/Icon.h"

namespace rollover::engine {

// A user-interface image, drawn in code over its RectTransform's rectangle: a rectangle with
// rounded corners and an optional soft shadow, or, with an icon, the icon's strokes; tinted with
// its colour. A panel can show a named render target (the blurred frame) behind its tint, taken
// at the panel's own place on screen.
class Image : public Component {
public:
    // Authored.
    float cornerRadius = 0.0f;    // in the rectangle's units; clamped to half the shorter side
    float shadowSoftness = 0.0f;  // blur radius of the shadow; 0: no shadow
    Float2 shadowOffset{0.0f, -8.0f};
    Rgba shadowColor{0.0f, 0.0f, 0.0f, 0.25f};  // its alpha is multiplied by the image's
    Icon icon = Icon::NONE;
    float strokeWidth = 0.1f;    // of an icon, as a fraction of the rectangle's shorter side
    std::string backdrop;        // render target shown behind the tint; empty: none
    float backdropTint = 0.55f;  // how much of the colour covers the backdrop
    // A band of ringColor around the image, ringWidth wide, drawn while anything asks for it
    // (the keyboard's focus, a hint): counted, so that each asker takes back only its own.
    float ringWidth = 9.0f;
    Rgba ringColor{0.96f, 0.66f, 0.24f, 1.0f};

    void AddRing() { ++rings_; }
    void RemoveRing() { rings_ = rings_ > 0 ? rings_ - 1 : 0; }
    bool HasRing() const { return rings_ > 0; }

    Rgba color() const { return color_; }
    void SetColor(const Rgba& color) { color_ = color; }

private:
    Rgba color_ = Rgba::White();
    int rings_ = 0;
};

}  // namespace rollover::engine
