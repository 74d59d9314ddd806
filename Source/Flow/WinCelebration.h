#pragma once

#include "Engine/Core/Subscription.h"
#include "Engine/Scene/Component.h"

namespace rollover {

class Cube;
class FinishTile;
class Player;

// The moment of a win, while the won cube stays in view for the cube manager's celebration:
// the player hops and turns once about its face's normal, the fragments it took fly from their
// fields into the finish tile's beams, and the finish sends up a burst of sparks. Everything is
// a tween of the frame's time and ends before the cube fades out; nothing of the puzzle changes.
class WinCelebration : public engine::Component {
public:
    // Authored.
    float hopHeight = 0.8f;   // world units, at the top of the hop
    float beamHeight = 1.4f;  // where in the beams the fragments go, above the finish tile

protected:
    void Start() override;

private:
    void HandleWin();
    void Hop(Player& player, float duration) const;
    void FlyFragments(Cube& cube, const FinishTile& finish, float duration) const;

    engine::Subscription win_;
};

}  // namespace rollover
