/*
 * Tracks whether the cube can be won, shows it with beams and sparks, and asks the cube to try the
 * win when the player stands here. The end of a player animation and the cube's entry into PRESENT
 * both lead to UpdateCanWin, which starts the colour tween when the answer changes. The emit flag
 * is true only while the cube is PRESENT; it gates the steady sparks in Update and the burst in
 * UpdateCanWin. Single sparks and bursts both go through SendSpark, which prefers a spent copy to
 * a new clone.
 */
#include "Puzzle/FinishTile.h"

#include <utility>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Core/Random.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Flow/CubeManager.h"
#include "Motion/Transparency.h"
#include "Motion/Tweener.h"
#include "Puzzle/Cube.h"
#include "Puzzle/FinishTileParticle.h"
#include "Puzzle/PlayerEvents.h"

namespace rollover {

void FinishTile::Start() {
    Tile::Start();
    subscriptions_.push_back(PlayerEvents::Get().OnAnimationEnd.SubscribeScoped(
        engine::Bind<&FinishTile::UpdateCanWin>(this)));
    auto& states = CubeManager::Get().StateProvider();
    subscriptions_.push_back(
        states.OnStateEnter.SubscribeScoped(engine::Bind<&FinishTile::HandleCubeStateEnter>(this)));
    subscriptions_.push_back(
        states.OnStateLeave.SubscribeScoped(engine::Bind<&FinishTile::HandleCubeStateLeave>(this)));
}

void FinishTile::HandleCubeStateEnter(CubeState state) {
    if (state == CubeState::PRESENT) {
        // Must run before emit is set: a cube that arrives with nothing to take then lights its
        // beams without the burst meant for the last pickup.
        UpdateCanWin();
        emit = true;
    }
}

void FinishTile::HandleCubeStateLeave(CubeState state) {
    if (state == CubeState::PRESENT) {
        emit = false;
    }
}

void FinishTile::UpdateCanWin() {
    const Cube* owner = cube.Get();
    if (!owner) {
        return;
    }
    const bool nothingLeft = owner->CalcTotalTreasuresCount() == 0;
    // This runs after player animations whether or not a fragment was involved, so without this
    // exit a fresh colour tween would start each time.
    if (nothingLeft == canWin) {
        return;
    }
    canWin = nothingLeft;
    Tween& activation = ActivateTween();
    if (!canWin) {
        activation.Reverse();
    } else if (emit) {
        // The last fragment taken in play (not a cube coming in with none to take).
        Burst(burstSparks);
        SwellBeams();
    }
}

void FinishTile::Celebrate() {
    Burst(burstSparks * 2);
    SwellBeams();
}

void FinishTile::Burst(int sparks) {
    const FinishTileParticle* original = particle.Get();
    if (!original) {
        return;
    }
    engine::Random& random = engine::Platform::Current().random();
    for (int i = 0; i < sparks; ++i) {
        // Across the middle of the tile, in hundredths.
        const float x = static_cast<float>(random.Range(-35, 36)) / 100.0f;
        const float z = static_cast<float>(random.Range(-35, 36)) / 100.0f;
        // A spark relaunched here is active again at once and no longer counts as spent, so the
        // next turn of the loop picks a different one or makes a copy.
        SendSpark(*original, x, z);
    }
}

void FinishTile::SwellBeams() {
    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Float3>> rests;
    for (const engine::Ref<Transparency>& beam : beams) {
        if (Transparency* alive = beam.Get()) {
            rests.emplace_back(&alive->gameObject(), alive->transform().localScale());
        }
    }
    // The factor 4v(1 - v) is 0 at both ends and 1 in the middle. With a beamSwell of 1.8 the
    // beams are at 1.6 times their captured scale at v = 0.25, 1.8 times at v = 0.5 and back to it
    // at v = 1.
    const float swell = beamSwell;
    Tweener::Get()
        .Tween([rests, swell](float v) {
            // Out and back in one go; wider and taller, so that it reads from any side.
            const float grow = 1.0f + (swell - 1.0f) * 4.0f * v * (1.0f - v);
            for (const auto& [beam, rest] : rests) {
                if (engine::GameObject* alive = beam.Get()) {
                    alive->transform().SetLocalScale(rest * grow);
                }
            }
        })
        .SetDuration(0.6f)
        .ExitAfterDestroy(&gameObject());
}

// Blends the beams from idleColor at v = 0 to activeColor at v = 1; UpdateCanWin reverses it when
// a fragment is given back. The callback uses this tile, hence the tie to its object's life.
Tween& FinishTile::ActivateTween() {
    return Tweener::Get()
        .Tween([this](float v) {
            const engine::Rgba color = activeColor * v + idleColor * (1.0f - v);
            for (const engine::Ref<Transparency>& beam : beams) {
                if (Transparency* alive = beam.Get()) {
                    alive->SetColor(color, true);
                }
            }
        })
        .ExitAfterDestroy(&gameObject());
}

void FinishTile::Update(float deltaTime) {
    Tile::Update(deltaTime);
    if (!emit) {
        return;
    }
    time0 += deltaTime;
    const float period = canWin ? activeParticlePeriod : idleParticlePeriod;
    if (time0 >= period) {
        // Subtracts the period instead of clearing the time, so that the overshoot counts towards
        // the next spark: 0.32 seconds against a period of 0.3 leaves 0.02. At most one spark goes
        // up per frame.
        time0 -= period;
        if (const FinishTileParticle* original = particle.Get()) {
            SendSpark(*original);
        }
    }
}

void FinishTile::SendSpark(const FinishTileParticle& original, float offsetX, float offsetZ) {
    // Destroyed sparks have to go first, because the loop below dereferences the entries without a
    // check.
    std::erase_if(sparks_, [](const engine::Ref<FinishTileParticle>& spark) { return !spark; });
    const engine::Float3 from =
        original.transform().localPosition() + engine::Float3{offsetX, 0.0f, offsetZ};
    for (const engine::Ref<FinishTileParticle>& each : sparks_) {
        FinishTileParticle& spark = *each;
        if (spark.Spent()) {
            spark.transform().SetLocalPosition(from);
            spark.Launch();
            return;
        }
    }
    // Reached only when no copy is spent, so the list grows to the number of sparks in the air at
    // once: with a life of 2 seconds and a period of 0.1, about 20 outside bursts.
    engine::GameObject& copy = scene().Clone(original.gameObject(), &transform());
    copy.transform().SetLocalPosition(from);
    sparks_.emplace_back(copy.GetComponent<FinishTileParticle>());
}

void FinishTile::OnPlayerEnter() {
    if (Cube* owner = cube.Get()) {
        owner->TryWin();
    }
}

void FinishTile::OnPlayerLeaveUndo() {
    // Undoing a leave puts the player on this tile again, so the win is tried just as on arrival.
    if (Cube* owner = cube.Get()) {
        owner->TryWin();
    }
}

}  // namespace rollover
