#pragma once

#include "Engine/Math/Rgba.h"
#include "Engine/Scene/Component.h"

namespace rollover::engine {

// A user-interface image: a sprite tinted with a colour.
class Image : public Component {
public:
    Rgba color() const { return color_; }
    void SetColor(const Rgba& color) { color_ = color; }

private:
    Rgba color_ = Rgba::White();
};

}  // namespace rollover::engine
