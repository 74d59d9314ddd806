#pragma once

#include <string>
#include <utility>

#include "Engine/Math/Rgba.h"
#include "Engine/Scene/Component.h"

namespace rollover::engine {

// A rich-text label: its text and the base colour every character starts from.
class TextLabel : public Component {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    Rgba color() const { return color_; }
    void SetColor(const Rgba& color) { color_ = color; }

private:
    std::string text_;
    Rgba color_ = Rgba::White();
};

}  // namespace rollover::engine
