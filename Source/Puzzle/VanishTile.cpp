/*
 * The tile stops or starts existing at once; only its alpha takes time, tweened between 0 and 1 by
 * a shared helper.
 */
#include "Puzzle/VanishTile.h"

#include "Engine/Core/Ref.h"
#include "Engine/Scene/GameObject.h"
#include "Motion/Transparency.h"
#include "Motion/Tweener.h"

namespace rollover {
namespace {

constexpr float kVanishDuration = 0.3f;

}  // namespace

void VanishTile::OnPlayerLeave() {
    SetExists(false);
    SetVisible(false);
    Fade(1.0f, 0.0f);
}

void VanishTile::OnPlayerLeaveUndo() {
    SetExists(true);
    SetVisible(true);
    Fade(0.0f, 1.0f);
}

void VanishTile::Fade(float from, float to) {
    Tweener::Get()
        .Tween([fading = transparency](float v) {
            // The Ref is looked up on every step, since the Transparency may be destroyed while
            // the tween still runs.
            if (Transparency* alive = fading.Get()) {
                alive->SetAlpha(v);
            }
        })
        .SetDuration(kVanishDuration)
        .SetFromTo(from, to)
        .ExitAfterDestroy(&gameObject());
}

}  // namespace rollover
