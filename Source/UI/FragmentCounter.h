#pragma once

#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Scene/Component.h"

namespace rollover::engine {
class GameObject;
class TextLabel;
}  // namespace rollover::engine

namespace rollover {

class Cube;
class Fragment;

// Under the cube's title in play: how many of the active cube's fragments are taken, of how
// many, and once all are, that the finish is open. Each pickup sends a gem flying from the
// fragment, as the camera shows it, to the counter, which pops when it lands. A cube without
// fragments shows nothing.
class FragmentCounter : public engine::Component {
public:
    // Authored: the label written, the one on this object when none; the gem that flies, an
    // inactive sibling of this object (copied for each pickup).
    engine::Ref<engine::TextLabel> label;
    engine::Ref<engine::GameObject> gem;
    float flightDuration = 0.55f;  // seconds

    int Taken() const { return taken_; }
    int Total() const { return total_; }

protected:
    void Start() override;

private:
    void HandleCubeLoaded();
    // Follows the pickups of `cube` (none: of no cube) from now on.
    void Follow(const Cube* cube);
    void HandleTakenChanged(const Fragment& fragment, bool taken);
    void Count();
    void Show();
    void Fly(const Fragment& fragment);
    void Pop();

    std::vector<engine::Subscription> cubeSubscriptions_;
    std::vector<engine::Subscription> fragmentSubscriptions_;
    int taken_ = 0;
    int total_ = 0;
    engine::Ref<engine::GameObject> lastCube_;
};

}  // namespace rollover
