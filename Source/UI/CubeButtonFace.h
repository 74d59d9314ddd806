#pragma once

#include <string_view>

#include "Engine/Core/Ref.h"
#include "Engine/Math/Rgba.h"
#include "Engine/Scene/Component.h"

namespace rollover {

// The face of a cube button of the selection book: its body tinted with its world's colour and
// a band in that colour, so that each world's cubes read as one section; while the cube lies
// beyond the furthest reached, a grey body and a padlock in place of a dimmed, see-through
// button; and the fewest moves the cube was solved in.
class CubeButtonFace : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::GameObject> body;  // an Image: the world's colour over white
    engine::Ref<engine::GameObject> band;  // an Image: the world's colour itself
    engine::Ref<engine::GameObject> code;  // the TextLabel of the cube's code
    engine::Ref<engine::GameObject> lock;  // shown only while the cube is locked
    engine::Ref<engine::GameObject> best;  // a TextLabel: the best result, empty until solved
    float tint = 0.3f;                     // how much of the world's colour covers the body
    engine::Rgba lockedColor{0.85f, 0.85f, 0.88f, 1.0f};  // with a little of the world's colour
    engine::Rgba lockedInk{0.29f, 0.29f, 0.36f, 1.0f};

    static constexpr std::string_view kBestKey = "book.best";

protected:
    void Start() override;
};

}  // namespace rollover
