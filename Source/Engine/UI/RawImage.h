#pragma once

#include <string>
#include <utility>

#include "Engine/Math/Rgba.h"
#include "Engine/Scene/Component.h"

namespace rollover::engine {

// A user-interface image showing a texture as it is (a video frame, for instance), tinted.
class RawImage : public Component {
public:
    Rgba color() const { return color_; }
    void SetColor(const Rgba& color) { color_ = color; }

    // Name of the texture shown; drawing resolves it.
    const std::string& texture() const { return texture_; }
    void SetTexture(std::string texture) { texture_ = std::move(texture); }

private:
    Rgba color_ = Rgba::White();
    std::string texture_;
};

}  // namespace rollover::engine
