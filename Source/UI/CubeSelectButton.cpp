/*
 * Shows one cube's code, opens its preview on a click and slides its sprite across the screen.
 * CubeSelectPage clones the button, sets its identifier and calls Enter; Exit later ends with the
 * button destroying its own object. Both go through Slide, which moves only the sprite, so the
 * button's object keeps its place in the page, and both measure the way with SlideDistance.
 */
#include "UI/CubeSelectButton.h"

#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/TextLabel.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/ReducedMotion.h"
#include "Motion/Tweener.h"

namespace rollover {

void CubeSelectButton::Start() {
    UIElement::Start();
    if (engine::Button* own = button.Get()) {
        click_ = own->OnClick.SubscribeScoped(engine::Bind<&CubeSelectButton::HandleOnClick>(this));
    }
    if (engine::TextLabel* label = GetText()) {
        label->SetText(cubeIdentifier_.ToString());
    }
    // Parks the sprite one screen width to the left, out of view until a slide positions it.
    if (engine::GameObject* body = sprite.Get()) {
        body->transform().SetLocalPosition({-SlideDistance(), 0.0f, 0.0f});
    }
    if (!ShouldEnable()) {
        Disable();
    }
}

bool CubeSelectButton::ShouldEnable() const {
    return cubeIdentifier_ <= CubeManager::Get().GetLastCubeIdentifier();
}

engine::TextLabel* CubeSelectButton::GetText() const {
    return gameObject().GetComponentInChildren<engine::TextLabel>(true);
}

// The preview is requested before the state changes, so whatever reacts to PREVIEW_CUBE finds this
// cube already chosen.
void CubeSelectButton::HandleOnClick() {
    CubeManager::Get().LoadPreview(cubeIdentifier_);
    GameManager::Get().StateProvider().SetState(GameState::PREVIEW_CUBE);
}

// The callback holds a Ref instead of this, because the button may be gone by the time the tween
// starts.
Tween& CubeSelectButton::Enter(bool reverse) {
    const float width = SlideDistance();
    return Slide(reverse ? width : -width, 0.0f)
        .SetOnStart([self = engine::Ref<engine::GameObject>(gameObject())] {
            if (engine::GameObject* alive = self.Get()) {
                alive->SetActive(true);
            }
        });
}

// Destroying the object at the end is what lets the page go: CubeSelectPage::Update waits until it
// has no children left.
Tween& CubeSelectButton::Exit(bool reverse) {
    const float width = SlideDistance();
    return Slide(0.0f, reverse ? -width : width)
        .SetOnEnd([self = engine::Ref<engine::GameObject>(gameObject())] {
            if (engine::GameObject* alive = self.Get()) {
                alive->scene().Destroy(*alive);
            }
        });
}

float CubeSelectButton::SlideDistance() const {
    // The screen's width in the units the sprite moves in: screen pixels through every scale
    // above it, the canvas's taken for the screen as it is now (its own is set when it lays
    // out). Less and a slide would start and end on the screen, two pages overlapping.
    const engine::Platform& platform = engine::Platform::Current();
    const int width = platform.screenWidth();
    const engine::GameObject* body = sprite.Get();
    float scale = 1.0f;
    // The walk begins at the sprite's parent, as a local position is measured in the parent's
    // units and the sprite's own scale has no part in it. On a screen 1080 wide, a canvas scale of
    // 1.5 and parents at scale 1 give 1080 / 1.5 = 720 units.
    for (const engine::Transform* above = body ? body->transform().parent() : &transform(); above;
         above = above->parent()) {
        const auto* canvas = above->gameObject().GetComponent<engine::CanvasScaler>();
        scale *= canvas ? canvas->ScaleFor(width, platform.screenHeight()) : above->localScale().x;
    }
    // A scale of zero or less cannot be divided by meaningfully, so the plain pixel width stands
    // in.
    return scale > 0.0f ? static_cast<float>(width) / scale : static_cast<float>(width);
}

// Without a sprite an empty tween of the same duration takes the slide's place, so Enter and Exit
// still have one to hang their callbacks on.
Tween& CubeSelectButton::Slide(float fromX, float toX) {
    engine::GameObject* body = sprite.Get();
    Tween& slide = body ? Tweener::Get().Move(*body, {fromX, 0.0f, 0.0f}, {toX, 0.0f, 0.0f})
                        : Tweener::Get().Tween();
    return slide.SetEasing(Easing::QUADRATIC_IN_OUT)
        .SetDuration(reduced_motion::Seconds(entryDuration));
}

}  // namespace rollover
