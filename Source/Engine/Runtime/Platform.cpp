/*
 * Finds the platform in force and queues what the game asks of the device. Current prefers an
 * installed instance and otherwise builds one shared fallback, while Vibrate and Announce fill
 * bounded queues that wait to be taken.
 */
#include "Engine/Runtime/Platform.h"

#include "Engine/Prefs/MemoryPreferenceStore.h"

namespace rollover::engine {
Platform::Platform() : Platform(nullptr) {}

Platform::Platform(std::unique_ptr<PreferenceStore> preferences, std::uint32_t seed)
    : preferences_(preferences ? std::move(preferences)
                               : std::make_unique<MemoryPreferenceStore>()),
      random_(seed) {}

Platform& Platform::Current() {
    if (Platform* installed = CurrentInstance<Platform>::Get()) {
        return *installed;
    }
    // Built by the first call that finds nothing installed, then kept until exit. The screen's
    // scope is constructed after it and so is destroyed before the screen it refers to.
    static Platform fallback;
    // Nothing else is installed either, so the fallback's screen is the one Screen::Current()
    // reads from now on.
    static const ScopedCurrent<Screen> fallbackScreen{fallback.screen_};
    return fallback;
}

void Platform::Vibrate(std::vector<int> pattern) {
    // With the queue full the new pattern is dropped and the waiting ones stay, the opposite of
    // Announce.
    if (canVibrate_ && !pattern.empty() && vibrations_.size() < kMaxPending) {
        vibrations_.push_back(std::move(pattern));
    }
}

void Platform::Announce(std::string text) {
    if (text.empty()) {
        return;
    }
    if (announcements_.size() >= kMaxPending) {
        announcements_.erase(announcements_.begin());  // the newest words matter most
    }
    announcements_.push_back(std::move(text));
}

ScopedPlatform::ScopedPlatform(std::unique_ptr<PreferenceStore> preferences, std::uint32_t seed)
    : platform_(std::move(preferences), seed) {}

}  // namespace rollover::engine
