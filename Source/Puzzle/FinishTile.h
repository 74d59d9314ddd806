#pragma once

#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Math/Rgba.h"
#include "Puzzle/CubeState.h"
#include "Puzzle/Tile.h"

namespace rollover {

class FinishTileParticle;
class Transparency;
class Tween;

// Wins the cube when the player arrives with no fragment left to take. Its beams glow yellow
// while that is possible, white otherwise, and it sends up sparks while the cube is present,
// faster when winning is possible. The moment it becomes possible is marked: the beams swell
// and a burst of sparks goes up. Spent sparks are launched again rather than copied anew, so
// that a steady frame makes no objects.
class FinishTile : public Tile {
public:
    // Authored.
    engine::Ref<FinishTileParticle> particle;  // the spark template
    std::vector<engine::Ref<Transparency>> beams;
    float idleParticlePeriod = 0.3f;    // seconds between sparks while winning is not possible
    float activeParticlePeriod = 0.1f;  // seconds between sparks while it is
    engine::Rgba idleColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Rgba activeColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

    // Authored: sparks of a burst; how much the beams swell when they light up.
    int burstSparks = 10;
    float beamSwell = 1.8f;

    void OnPlayerEnter() override;
    void OnPlayerLeaveUndo() override;

    // The win's flourish: a burst of sparks and the beams swelling once.
    void Celebrate();

protected:
    void Start() override;
    void Update(float deltaTime) override;

private:
    void UpdateCanWin();
    void HandleCubeStateEnter(CubeState state);
    void HandleCubeStateLeave(CubeState state);
    Tween& ActivateTween();
    // Sends a spark up from `offset` across the tile (its centre at 0, 0).
    void SendSpark(const FinishTileParticle& original, float offsetX = 0.0f, float offsetZ = 0.0f);
    void Burst(int sparks);
    void SwellBeams();

    float time0 = 0.0f;  // seconds since the last spark
    bool canWin = false;
    bool emit = false;
    std::vector<engine::Subscription> subscriptions_;
    std::vector<engine::Ref<FinishTileParticle>> sparks_;  // copies of the template, under it
};

}  // namespace rollover
