#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Puzzle/CubeState.h"

namespace rollover {

class Transparency;

// The cube's dark body just inside its fields, which makes the faces read as faces. It fades
// in with the cube at once and out at the end of the cube's fade, through the Transparency on
// its own object.
class CubeCore : public engine::Component {
public:
    // Seconds of the body's fades.
    float fadeDuration = 0.3f;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void HandleCubeState(CubeState state);

    engine::Ref<Transparency> transparency;
};

}  // namespace rollover
