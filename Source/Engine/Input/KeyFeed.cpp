/*
 * Passes presses on at once, but queues releases once a press has come in since the last
 * FrameDone, which delivers them.
 */
#include "Engine/Input/KeyFeed.h"

#include <algorithm>

namespace rollover::engine {

void KeyFeed::Pressed(Key key, Input& input) {
    input.KeyHeldDown(key);
    pressedSinceFrame_ = true;
    // Pressed again before the frame: held after it too.
    std::erase(releasesHeldBack_, key);
}

void KeyFeed::Released(Key key, Input& input) {
    // A press of any key counts: with Shift held from an earlier frame, striking Z makes Shift's
    // release wait too.
    if (!pressedSinceFrame_) {
        input.KeyUp(key);
    } else if (std::find(releasesHeldBack_.begin(), releasesHeldBack_.end(), key) ==
               releasesHeldBack_.end()) {
        releasesHeldBack_.push_back(key);
    }
}

void KeyFeed::FrameDone(Input& input) {
    for (const Key key : releasesHeldBack_) {
        input.KeyUp(key);
    }
    releasesHeldBack_.clear();
    pressedSinceFrame_ = false;
}

}  // namespace rollover::engine
