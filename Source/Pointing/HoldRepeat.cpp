/*
 * Times the repeats of a held control by adding up frame times against a moving deadline.
 */
#include "Pointing/HoldRepeat.h"

#include <algorithm>

namespace rollover {

void HoldRepeat::Press() {
    holdTime_ = 0.0f;
    nextRepeat_ = DELAY;
}

bool HoldRepeat::Advance(float deltaTime) {
    if (!nextRepeat_) {
        return false;
    }
    holdTime_ += deltaTime;
    if (holdTime_ < *nextRepeat_) {
        return false;
    }
    // Held for 1 s, the gap is 0.1 s; from 1.5 s on it stays 0.05.
    const float interval = std::max(MIN_INTERVAL, INTERVAL - 0.1f * holdTime_);
    nextRepeat_ = holdTime_ + interval;
    return true;
}

}  // namespace rollover
