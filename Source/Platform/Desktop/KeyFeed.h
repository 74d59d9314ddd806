#pragma once

#include <vector>

#include "Engine/Input/Input.h"

namespace rollover::desktop {

// The window's keys in the engine's terms. The window reports presses and releases as they
// come, several between two frames when the game runs slowly or a chord is struck quickly; a
// frame reads each press with the keys held at its moment. So a release that follows a press
// before the frame waits until after it: Shift+Z struck and let go between two frames still
// reads as Shift held with Z, and a tap stays held through the frame that sees it.
class KeyFeed {
public:
    void Pressed(engine::Key key, engine::Input& input);
    void Released(engine::Key key, engine::Input& input);
    // After the frame: the releases held back for it.
    void FrameDone(engine::Input& input);

private:
    bool pressedSinceFrame_ = false;
    std::vector<engine::Key> releasesHeldBack_;
};

}  // namespace rollover::desktop
