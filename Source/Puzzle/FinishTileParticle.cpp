#include "Puzzle/FinishTileParticle.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Motion/Transparency.h"
#include "Motion/Tweener.h"

namespace rollover {

void FinishTileParticle::Awake() {
    transparency = gameObject().GetComponent<Transparency>();
}

void FinishTileParticle::Start() {
    Transparency* fading = transparency.Get();
    if (fading) {
        fading->SetAlpha(0.0f);
    }
    Tweener::Get().MoveY(gameObject()).SetFromTo(-0.5f, distance - 0.5f).SetDuration(duration);
    if (!fading) {
        return;
    }
    fading->FadeIn()
        .SetDuration(fadeInDuration)
        .ExitAfterDestroy(&gameObject())
        .SetOnEnd([this, fading] {
            fading->FadeOut()
                .SetDuration(duration - fadeInDuration)
                .ExitAfterDestroy(&gameObject())
                .SetOnEnd([this] { scene().Destroy(gameObject()); });
        });
}

}  // namespace rollover
