/*
 * Drives a Transparency on its own object from the cube's fade states. Awake looks the component
 * up, Start caps the fade's length and subscribes to the state provider, and OnDestroy takes that
 * subscription back. Between those two, the handler turns a fade-in state into an immediate fade
 * and a fade-out state into a delayed one.
 */
#include "Puzzle/CubeCore.h"

#include <algorithm>

#include "Engine/Core/Event.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/CubeManager.h"
#include "Motion/Transparency.h"
#include "Motion/Tweener.h"

namespace rollover {

void CubeCore::Awake() {
    transparency = gameObject().GetComponent<Transparency>();
}

void CubeCore::Start() {
    if (Transparency* own = transparency.Get()) {
        own->fadeDuration = std::min(fadeDuration, CubeManager::Get().FadeSeconds());
    }
    CubeManager::Get().StateProvider().OnState.Subscribe(
        engine::Bind<&CubeCore::HandleCubeState>(this));
}

void CubeCore::OnDestroy() {
    // The manager may be gone before this object is, so the lookup here is the one that can give
    // null.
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
        // The body goes last, once the pieces on it have risen away, so that no piece is seen
        // through it while it fades.
        const float wait = std::max(0.0f, CubeManager::Get().FadeSeconds() - own->fadeDuration);
        // With a cube fade of 1 s and a body fade of 0.3 s the wait is 0.7 s. The Ref lets the
        // callback notice a Transparency destroyed meanwhile.
        const engine::Ref<Transparency> fading(own);
        Tweener::Get().Tween().SetDuration(wait).ExitAfterDestroy(&gameObject()).SetOnEnd([fading] {
            if (Transparency* alive = fading.Get()) {
                alive->FadeOut();
            }
        });
    }
}

}  // namespace rollover
