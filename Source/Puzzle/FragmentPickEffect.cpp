/*
 * Plays one tween from Start that grows the object and fades its material together, and destroys
 * the object when the tween ends.
 */
#include "Puzzle/FragmentPickEffect.h"

#include "Engine/Core/Ref.h"
#include "Engine/Math/Float3.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Motion/Easing.h"
#include "Motion/Tweener.h"

namespace rollover {

void FragmentPickEffect::Start() {
    engine::MeshRenderer* shown = gameObject().GetComponent<engine::MeshRenderer>();
    const engine::Ref<engine::MeshRenderer> renderer(shown);
    // Its own material from the start: the fade must not dim the shared one.
    const float alpha = shown ? shown->material().color.a : 1.0f;
    const engine::Float3 scale = transform().localScale();
    // Scale and alpha are both worked out from their captured starting values, not from the last
    // frame. With a growth of 1.6, an eased v of 0.5 gives 1.3 times the scale and half the alpha.
    Tweener::Get()
        .Tween([this, renderer, scale, alpha](float v) {
            transform().SetLocalScale(scale * (1.0f + (growth - 1.0f) * v));
            if (engine::MeshRenderer* drawn = renderer.Get()) {
                drawn->material().color.a = alpha * (1.0f - v);
            }
        })
        .SetDuration(duration)
        .SetEasing(Easing::QUADRATIC_OUT)
        .ExitAfterDestroy(&gameObject())
        .SetOnEnd([this] { scene().Destroy(gameObject()); });
}

}  // namespace rollover
