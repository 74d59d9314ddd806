#pragma once

#include <cstdint>

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"

namespace rollover {

class Transparency;

// A spark rising above the finish tile: it fades in, rises and fades out, then its object is
// switched off, to be launched again by the tile that sent it up. It moves itself frame by
// frame rather than through tweens, so that a spark's life allocates nothing.
class FinishTileParticle : public engine::Component {
public:
    // Authored.
    float duration = 2.0f;        // seconds of a spark's life
    float fadeInDuration = 0.2f;  // seconds
    float distance = 0.8f;        // world units it rises

    // Starts a life from the bottom, transparent, moving from the next frame on, as a new copy
    // would; a new spark starts its first life by itself.
    void Launch();
    // Its life is over and its object switched off.
    bool Spent() const;

protected:
    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;

private:
    void Show(float age);

    engine::Ref<Transparency> transparency;
    bool launched_ = false;
    float age_ = 0.0f;             // seconds of this life
    std::uint64_t movesFrom_ = 0;  // the scene frame of its first step
};

}  // namespace rollover
