#include "Puzzle/CubeCore.h"

#include "Engine/Core/Event.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/CubeManager.h"
#include "Presentation/Transparency.h"

namespace rollover {

void CubeCore::Awake() {
    transparency = gameObject().GetComponent<Transparency>();
}

void CubeCore::Start() {
    if (Transparency* own = transparency.Get()) {
        own->fadeDuration = fadeDuration;
    }
    CubeManager::Get().StateProvider().OnState.Subscribe(
        engine::Bind<&CubeCore::HandleCubeState>(this));
}

void CubeCore::OnDestroy() {
    if (CubeManager* manager = CubeManager::TryGet()) {
        manager->StateProvider().OnState.Unsubscribe(
            engine::Bind<&CubeCore::HandleCubeState>(this));
    }
}

void CubeCore::HandleCubeState(CubeState state) {
    Transparency* own = transparency.Get();
    if (!own) {
        return;
    }
    if (state == CubeState::FADE_IN) {
        own->FadeIn();
    } else if (state == CubeState::FADE_OUT) {
        own->FadeOut();
    }
}

}  // namespace rollover
