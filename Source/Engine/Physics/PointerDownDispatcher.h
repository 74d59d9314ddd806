#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"

namespace rollover::engine {

class Camera;

// Delivers "the pointer was pressed on this collider": on a frame in which the primary pointer
// is pressed, it casts one ray through the pointer and tells every switched-on PointerDownHandler
// on the nearest hit collider's object, each inside the exception boundary. One dispatcher per
// camera that shows pressable objects; none is needed where nothing is pressed that way. A press
// the UI took (a widget under the pointer) is not cast.
class PointerDownDispatcher : public Component {
public:
    // Authored: the camera to cast through; empty means the main camera.
    Ref<Camera> camera;

protected:
    void Update(float deltaTime) override;
};

}  // namespace rollover::engine
