/*
 * Spins the fragment and decides by a count of entries when it is taken or given back. After two
 * entries, one undo lowers the count from 2 to 1 and the fragment stays taken; the second undo
 * returns it.
 */
#include "Puzzle/Fragment.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Flow/SfxPlayer.h"
#include "Motion/Transparency.h"

namespace rollover {
namespace {

constexpr float kSpinDegreesPerSecond = 50.0f;

}  // namespace

void Fragment::Update(float deltaTime) {
    Item::Update(deltaTime);
    rotation += kSpinDegreesPerSecond * deltaTime;
    transform().SetLocalEulerAngles({0.0f, rotation, 0.0f});
}

void Fragment::OnPlayerEnter() {
    if (enterCount == 0) {
        SetTaken(true);
        if (Transparency* own = transparency.Get()) {
            own->SetAlpha(0.0f);
        }
        if (const engine::GameObject* effect = pickEffect.Get()) {
            scene().Clone(*effect, &transform());
        }
        SfxPlayer::Get().PlayFragmentPickup();
    }
    enterCount += 1;
}

void Fragment::OnPlayerEnterUndo() {
    // Leaves before the count drops, so that it stays above zero and a later entry does not play
    // the effect and sound again.
    if (irreversible) {
        return;
    }
    enterCount -= 1;
    if (enterCount <= 0) {
        SetTaken(false);
        if (Transparency* own = transparency.Get()) {
            own->SetAlpha(1.0f);
        }
    }
}

void Fragment::SetTaken(bool taken) {
    if (taken_ != taken) {
        taken_ = taken;
        OnTakenChanged.Raise(taken);
    }
}

}  // namespace rollover
