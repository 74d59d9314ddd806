#pragma once

#include <vector>

#include "Engine/Input/Input.h"

namespace rollover::engine {

// A window's or a page's keys in the engine's terms. They come as presses and releases as they
// come, several between two frames when the game runs slowly or a chord is struck quickly; a
// frame reads each press with the keys held at its moment. So a release that follows a press
// before the frame waits until after it: Shift+Z struck and let go between two frames still
// reads as Shift held with Z, and a tap stays held through the frame that sees it.
class KeyFeed {
public:
    void Pressed(Key key, Input& input);
    void Released(Key key, Input& input);
    // After the frame: the releases held back for it.
    void FrameDone(Input& input);

private:
    bool pressedSinceFrame_ = false;
    std::vector<Key> releasesHeldBack_;
};

}  // namespace rollover::engine
