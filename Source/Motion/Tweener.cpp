/*
 * Makes tweens, advances them and recycles them. A new tween waits in `toAdd` until the next
 * Advance moves it to `tweens`; ending or meeting its exit condition lists it in `toDelete`, and
 * RemoveListed then resets it and parks it in `spare_` for Tween to hand out again. Because of
 * that reuse, a reference to a tween must not be used after its removal.
 */
#include "Motion/Tweener.h"

#include <algorithm>

#include "Engine/Core/Ref.h"
#include "Engine/Scene/GameObject.h"

namespace rollover {

using engine::Float3;
using engine::GameObject;
using engine::Ref;

Tweener::Tweener() {
    tweens.reserve(64);
    toAdd.reserve(64);
    toDelete.reserve(64);
    spare_.reserve(64);
}

// A spare tween was reset when removed, so the modifier and the end handler are all it needs.
rollover::Tween& Tweener::Tween(rollover::Tween::Modifier modifier) {
    if (spare_.empty()) {
        toAdd.push_back(std::make_unique<rollover::Tween>(std::move(modifier)));
    } else {
        toAdd.push_back(std::move(spare_.back()));
        spare_.pop_back();
        toAdd.back()->modifier = std::move(modifier);
    }
    rollover::Tween* made = toAdd.back().get();
    // This handler is what removes an ended tween; `made` stays valid because the tween lives on
    // the heap while vectors move its pointer.
    made->OnEnd.Subscribe([this, made] { toDelete.push_back(made); });
    return *made;
}

rollover::Tween& Tweener::Instant() {
    return Tween().SetDuration(0.0f);
}

rollover::Tween& Tweener::Move(GameObject& object, const Float3& from, const Float3& to) {
    return Tween([target = Ref<GameObject>(object), from, to](float v) {
               if (GameObject* alive = target.Get()) {
                   alive->transform().SetLocalPosition(from + (to - from) * v);
               }
           })
        .ExitAfterDestroy(&object);
}

// The start is the position at this call, not the one after any delay.
rollover::Tween& Tweener::Move(GameObject& object, const Float3& to) {
    return Move(object, object.transform().localPosition(), to);
}

rollover::Tween& Tweener::MoveGlobal(GameObject& object, const Float3& from, const Float3& to) {
    return Tween([target = Ref<GameObject>(object), from, to](float v) {
               if (GameObject* alive = target.Get()) {
                   alive->transform().SetPosition(from + (to - from) * v);
               }
           })
        .ExitAfterDestroy(&object);
}

// Here the eased value is the height itself, not a fraction as in Move, so the caller sets the
// range with SetFromTo.
rollover::Tween& Tweener::MoveY(GameObject& object) {
    return Tween([target = Ref<GameObject>(object)](float v) {
               if (GameObject* alive = target.Get()) {
                   Float3 position = alive->transform().localPosition();
                   position.y = v;
                   alive->transform().SetLocalPosition(position);
               }
           })
        .ExitAfterDestroy(&object);
}

void Tweener::Advance(float deltaTime) {
    // An advance cut short by a failing callback leaves its ended tweens listed; they ended
    // once and must not run again.
    RemoveListed();

    for (auto& added : toAdd) {
        tweens.push_back(std::move(added));
    }
    toAdd.clear();

    // Index walk: nothing changes `tweens` during it; new tweens wait in toAdd.
    for (const auto& tween : tweens) {
        const auto& exit = tween->ExitCondition();
        // Exiting skips Update, so neither the modifier nor OnEnd runs.
        if (exit && exit()) {
            toDelete.push_back(tween.get());
        } else {
            tween->Update(deltaTime);
        }
    }

    RemoveListed();
}

void Tweener::RemoveListed() {
    if (toDelete.empty()) {
        return;
    }
    // A tween is in `tweens` once, so removing every listed one removes each first occurrence.
    std::sort(toDelete.begin(), toDelete.end());
    // Closes gaps in place and keeps the order: removing B from A, B, C, D moves C and D down one
    // slot and leaves `kept` at 3.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        if (std::binary_search(toDelete.begin(), toDelete.end(), tweens[i].get())) {
            // Its callbacks go now, as they would with the tween.
            tweens[i]->Reset();
            spare_.push_back(std::move(tweens[i]));
        } else {
            if (kept != i) {
                tweens[kept] = std::move(tweens[i]);
            }
            ++kept;
        }
    }
    tweens.resize(kept);
    toDelete.clear();
}

}  // namespace rollover
