/*
 * Labels a cube's button, gates it by progress and slides its sprite. Start reads the identifier
 * for both label and gate, so it has to be set before Start runs. Enter and Exit share Slide and
 * tie the object's life to the tween: switched on at its start, destroyed at its end.
 */
#include "UI/CubeSelectButton.h"

#include "Engine/Render/TextLabel.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Presentation/Tweener.h"

namespace rollover {
namespace {

float ScreenWidth() {
    return static_cast<float>(engine::Platform::Current().screenWidth());
}

}  // namespace

void CubeSelectButton::Start() {
    UIElement::Start();
    if (engine::Button* own = button.Get()) {
        click_ = own->OnClick.SubscribeScoped(engine::Bind<&CubeSelectButton::HandleOnClick>(this));
    }
    if (engine::TextLabel* label = GetText()) {
        label->SetText(cubeIdentifier_.ToString());
    }
    if (engine::GameObject* body = sprite.Get()) {
        // Waits one screen width to the left of its resting x of 0 until a slide moves it.
        body->transform().SetLocalPosition({-ScreenWidth(), 0.0f, 0.0f});
    }
    if (!ShouldEnable()) {
        Disable();
    }
}

bool CubeSelectButton::ShouldEnable() const {
    // Inclusive: the furthest cube reached can itself be chosen.
    return cubeIdentifier_ <= CubeManager::Get().GetLastCubeIdentifier();
}

engine::TextLabel* CubeSelectButton::GetText() const {
    return gameObject().GetComponentInChildren<engine::TextLabel>(true);
}

void CubeSelectButton::HandleOnClick() {
    // Comes before the state change, so that listeners to PREVIEW_CUBE run after the preview was
    // requested.
    CubeManager::Get().LoadPreview(cubeIdentifier_);
    GameManager::Get().StateProvider().SetState(GameState::PREVIEW_CUBE);
}

Tween& CubeSelectButton::Enter(bool reverse) {
    const float width = ScreenWidth();
    // On a screen 1920 wide this runs from -1920 to 0, or from 1920 to 0 when reversed.
    return Slide(reverse ? width : -width, 0.0f)
        .SetOnStart([self = engine::Ref<engine::GameObject>(gameObject())] {
            if (engine::GameObject* alive = self.Get()) {
                alive->SetActive(true);
            }
        });
}

Tween& CubeSelectButton::Exit(bool reverse) {
    const float width = ScreenWidth();
    // The callback holds a Ref and checks it, since the object may be gone before the tween ends.
    return Slide(0.0f, reverse ? -width : width)
        .SetOnEnd([self = engine::Ref<engine::GameObject>(gameObject())] {
            if (engine::GameObject* alive = self.Get()) {
                alive->scene().Destroy(*alive);
            }
        });
}

Tween& CubeSelectButton::Slide(float fromX, float toX) {
    engine::GameObject* body = sprite.Get();
    // Without a sprite a plain tween stands in, so Enter and Exit still have one to hang their
    // callbacks on.
    Tween& slide = body ? Tweener::Get().Move(*body, {fromX, 0.0f, 0.0f}, {toX, 0.0f, 0.0f})
                        : Tweener::Get().Tween();
    return slide.SetEasing(Easing::QUADRATIC_IN_OUT).SetDuration(entryDuration);
}

}  // namespace rollover
