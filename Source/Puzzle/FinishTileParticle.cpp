/*
 * Carries one spark through its life, with age_ as the only clock. Launch starts a life, called by
 * the tile for a spent spark or by Start for a fresh copy. Update then adds up the time and Show
 * turns it into height and alpha, until the object is switched off, which is what Spent reports.
 */
#include "Puzzle/FinishTileParticle.h"

#include <algorithm>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Motion/Transparency.h"
#include "Motion/Tweener.h"

namespace rollover {

void FinishTileParticle::Awake() {
    transparency = gameObject().GetComponent<Transparency>();
}

void FinishTileParticle::Start() {
    if (!launched_) {
        Launch();
        movesFrom_ = scene().frameCount();  // a copy starts in its first frame
    }
}

bool FinishTileParticle::Spent() const {
    return !gameObject().activeSelf();
}

void FinishTileParticle::Launch() {
    launched_ = true;
    age_ = 0.0f;
    movesFrom_ = scene().frameCount() + 1;
    gameObject().SetActive(true);
    if (Transparency* fading = transparency.Get()) {
        fading->SetAlpha(0.0f);
    }
}

void FinishTileParticle::Update(float deltaTime) {
    if (scene().frameCount() < movesFrom_) {
        return;
    }
    age_ += deltaTime;
    Show(age_);
    // Without a Transparency it never fades, and stays where it rose to.
    if (age_ >= duration && transparency.Get()) {
        gameObject().SetActive(false);
    }
}

void FinishTileParticle::Show(float age) {
    const float risen = duration > 0.0f ? std::min(age / duration, 1.0f) : 1.0f;
    engine::Float3 position = transform().localPosition();
    position.y = -0.5f + distance * risen;
    transform().SetLocalPosition(position);
    Transparency* fading = transparency.Get();
    if (!fading) {
        return;
    }
    const float fadeOut = duration - fadeInDuration;
    const float alpha = age < fadeInDuration
                            ? age / fadeInDuration
                            : (fadeOut > 0.0f ? 1.0f - (age - fadeInDuration) / fadeOut : 0.0f);
    fading->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

}  // namespace rollover
