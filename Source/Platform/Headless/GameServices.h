#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "Engine/Localization/LocalizationService.h"
#include "Engine/Prefs/PreferenceStore.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Runtime/SceneLoader.h"

namespace rollover::headless {

// What a game played without a window runs on, each made current for as long as it lives: the
// platform (preferences, input, screen, randomness), the content's string tables and the
// scene loader of the content's scenes.
struct GameServices {
    GameServices(const std::filesystem::path& content,
                 std::unique_ptr<engine::PreferenceStore> preferences, std::uint32_t seed = 0)
        : platform(std::move(preferences), seed),
          localization(content / "Localization"),
          sceneLoader(content) {}

    engine::ScopedPlatform platform;
    engine::LocalizationService localization;
    engine::ScopedLocalizationService localizationScope{localization};
    engine::SceneLoader sceneLoader;
    engine::ScopedSceneLoader sceneLoaderScope{sceneLoader};
};

}  // namespace rollover::headless
