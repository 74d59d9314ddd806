/*
 * Answers at each call whether large motions are to be shortened, asking the platform first and
 * the stored preference second, and caps a duration at kLongestSeconds when they are.
 */
#include "Flow/ReducedMotion.h"

#include <algorithm>

#include "Engine/Runtime/Platform.h"
#include "Flow/PlayerDataProvider.h"

namespace rollover::reduced_motion {

bool On() {
    if (engine::Platform::Current().prefersReducedMotion()) {
        return true;
    }
    const PlayerDataProvider* preferences = PlayerDataProvider::TryGet();
    return preferences && preferences->Get<bool>(PlayerPrefKey::REDUCED_MOTION, false);
}

float Seconds(float seconds) {
    return On() ? std::min(seconds, kLongestSeconds) : seconds;
}

}  // namespace rollover::reduced_motion
