#include "Flow/CubeManager.h"

#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Presentation/Tweener.h"
#include "Puzzle/Cube.h"

namespace rollover {

void CubeManager::CubeLoaded() {
    OnCubeLoaded.Raise();
}

void CubeManager::Win() {
    stateProvider_.SetState(CubeState::FADE_OUT);
    Tweener::Get()
        .Tween()
        .SetDuration(fadeDuration)
        .ExitAfterDestroy(&gameObject())
        .SetOnEnd([this] {
            stateProvider_.SetState(CubeState::ABSENT);
            AfterWinFadeOut();
        });
}

Cube& CubeManager::LoadCube(const engine::GameObject& cubeTemplate) {
    if (!cubeTemplate.GetComponent<Cube>()) {
        throw std::invalid_argument("a cube template needs a Cube on its root");
    }
    UnloadCube();
    engine::GameObject& clone = scene().Clone(cubeTemplate, nullptr);
    Cube* cube = clone.GetComponent<Cube>();
    SetActiveCube(cube);
    return *cube;
}

void CubeManager::SetActiveCube(Cube* cube) {
    activeCube_ = cube;
}

void CubeManager::UnloadCube() {
    if (Cube* cube = activeCube_.Get()) {
        scene().Destroy(cube->gameObject());
    }
    SetActiveCube(nullptr);
}

}  // namespace rollover
