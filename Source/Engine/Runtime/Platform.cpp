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
    static Platform fallback;
    // Nothing else is installed either, so the fallback's screen is the one Screen::Current()
    // reads from now on.
    static const ScopedCurrent<Screen> fallbackScreen{fallback.screen_};
    return fallback;
}

ScopedPlatform::ScopedPlatform(std::unique_ptr<PreferenceStore> preferences, std::uint32_t seed)
    : platform_(std::move(preferences), seed) {}

}  // namespace rollover::engine
