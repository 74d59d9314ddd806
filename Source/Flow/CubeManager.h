#pragma once

#include <string_view>

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Service.h"
#include "Flow/CubeState.h"
#include "Flow/StateProvider.h"

namespace rollover::engine {
class GameObject;
}

namespace rollover {

class Cube;

// Owns the active cube and drives the cube-state machine through its fades.
class CubeManager : public engine::Component, public engine::Service<CubeManager> {
public:
    static constexpr std::string_view kServiceName = "Cube Manager";

    // Authored: seconds of a cube's fade-in and of its fade-out.
    float fadeDuration = 1.5f;

    // The clone of the template that is in the scene now, or none.
    rollover::Cube* ActiveCube() const { return activeCube_.Get(); }

    rollover::StateProvider<CubeState>& StateProvider() { return stateProvider_; }
    const rollover::StateProvider<CubeState>& StateProvider() const { return stateProvider_; }

    // Raised when a newly created cube has started.
    engine::Event<> OnCubeLoaded;

    // The cube reports that it has started.
    void CubeLoaded();

    // Ends the active cube: fades it out, then leaves the cube absent.
    void Win();

    // Replaces the active cube by a clone of this template, made at the scene's root. The clone
    // starts before its next frame, so it is loaded (OnCubeLoaded) only then. Choosing the
    // template by the cube's identifier builds on this.
    rollover::Cube& LoadCube(const engine::GameObject& cubeTemplate);

private:
    void UnloadCube();
    void SetActiveCube(rollover::Cube* cube);
    // What follows the fade-out of a won cube; the outro dialogue and the advance to the next
    // cube belong here.
    void AfterWinFadeOut() {}

    engine::Ref<rollover::Cube> activeCube_;
    rollover::StateProvider<CubeState> stateProvider_{CubeState::ABSENT};
};

}  // namespace rollover
