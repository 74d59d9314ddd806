/*
 * Queues key releases that come after any press in the same frame and passes others straight on;
 * FrameDone has to follow every frame, or the queued keys stay down.
 */
#include "Platform/Desktop/KeyFeed.h"

#include <algorithm>

namespace rollover::desktop {

void KeyFeed::Pressed(engine::Key key, engine::Input& input) {
    input.KeyHeldDown(key);
    pressedSinceFrame_ = true;
    // Pressed again before the frame: held after it too.
    std::erase(releasesHeldBack_, key);
}

void KeyFeed::Released(engine::Key key, engine::Input& input) {
    if (!pressedSinceFrame_) {
        input.KeyUp(key);
    } else if (std::ranges::find(releasesHeldBack_, key) == releasesHeldBack_.end()) {
        // The search above keeps one entry per key, so FrameDone sends a single KeyUp for it.
        releasesHeldBack_.push_back(key);
    }
}

void KeyFeed::FrameDone(engine::Input& input) {
    for (const engine::Key key : releasesHeldBack_) {
        input.KeyUp(key);
    }
    releasesHeldBack_.clear();
    pressedSinceFrame_ = false;
}

}  // namespace rollover::desktop
