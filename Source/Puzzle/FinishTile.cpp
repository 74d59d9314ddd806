#include "Puzzle/FinishTile.h"

#include "Engine/Core/Event.h"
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
    if (nothingLeft == canWin) {
        return;
    }
    canWin = nothingLeft;
    Tween& activation = ActivateTween();
    if (!canWin) {
        activation.Reverse();
    }
}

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
        time0 -= period;
        if (const FinishTileParticle* original = particle.Get()) {
            SendSpark(*original);
        }
    }
}

void FinishTile::SendSpark(const FinishTileParticle& original) {
    std::erase_if(sparks_, [](const engine::Ref<FinishTileParticle>& spark) { return !spark; });
    for (const engine::Ref<FinishTileParticle>& each : sparks_) {
        FinishTileParticle& spark = *each;
        if (spark.Spent()) {
            spark.transform().SetLocalPosition(original.transform().localPosition());
            spark.Launch();
            return;
        }
    }
    engine::GameObject& copy = scene().Clone(original.gameObject(), &transform());
    sparks_.emplace_back(copy.GetComponent<FinishTileParticle>());
}

void FinishTile::OnPlayerEnter() {
    if (Cube* owner = cube.Get()) {
        owner->TryWin();
    }
}

void FinishTile::OnPlayerLeaveUndo() {
    if (Cube* owner = cube.Get()) {
        owner->TryWin();
    }
}

}  // namespace rollover
