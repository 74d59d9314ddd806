#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/ContentError.h"
#include "Engine/Localization/LocalizationService.h"
#include "Engine/Prefs/PreferenceStore.h"
#include "Engine/Runtime/FrameLoop.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Runtime/SceneLoader.h"
#include "Engine/Scene/Scene.h"
#include "Flow/SceneNames.h"

namespace rollover::frontend {

// What a run of the game is made of.
struct SessionSetup {
    // The content folder: scenes, string tables, everything the scenes name.
    std::filesystem::path content;
    // Where the preferences live; none: a fresh store in memory.
    std::unique_ptr<engine::PreferenceStore> store = nullptr;
    // Of the game's random draws.
    std::uint32_t seed = 0;
    // Adds the developer keys' scene to the main scene.
    bool development = false;
};

// What a front end does at the session's moments; each may be left empty.
struct SessionHooks {
    // After the components' frame and before a scene change, on the scene that ran the frame.
    // The front end's own work: what it throws is its to handle, and leaves the frame.
    std::function<void(engine::Scene&)> afterStep = {};
    // The main scene is loaded (with the developer keys when asked) and has not run a frame.
    std::function<void(engine::Scene&)> mainSceneLoaded = {};
    // Last in a frame, on the scene that runs the next one.
    std::function<void(engine::Scene&)> draw = {};
};

// One run of the game, the same for every front end: the game's components registered, the
// platform (preferences, input, screen, randomness), the content's string tables and scene
// loader made current for as long as the session lives, the scene running in a frame loop.
//
// One failure policy for every frame: a failure of the frame's work (the components, the
// scene change, drawing) is logged and ends that frame, and the next frame goes on, as a
// failing hook does; content that did not load ends the run, so that nothing plays on
// without it: from then on Frame() does nothing, and the front end says ContentFailure() its
// own way.
class GameSession {
public:
    static constexpr const char* LOADING_SCENE = kLoadingScene;
    static constexpr const char* MAIN_SCENE = kMainScene;

    explicit GameSession(SessionSetup setup, SessionHooks hooks = {});
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Loads the content's scene of that name as the first one; the loading scene asks for the
    // main scene when it starts. Throws engine::ContentError when the scene does not load.
    void Start(const std::string& scene = LOADING_SCENE);
    // A scene file from anywhere as the main scene, for runs of one scene.
    void StartWithSceneFile(const std::filesystem::path& file);

    // One frame of `frameTime` seconds: the components, afterStep, the scene change the game
    // asked for, then draw. Returns whether the run goes on.
    bool Frame(float frameTime);
    // Frames from the loading scene until the main scene is there. Throws engine::ContentError
    // when the content fails on the way, std::runtime_error when no scene asks for it.
    void RunUntilMainScene(float frameTime);
    // The game quit and started again at the loading scene, on the same preferences.
    void Restart();

    // Content that did not load: the first such failure of the run; the run has ended.
    const std::optional<std::string>& ContentFailure() const { return contentFailures_.first(); }
    bool InMainScene() const { return scene_ && scene_->name() == MAIN_SCENE; }

    // Whether a scene runs: Start() or StartWithSceneFile() succeeded.
    bool Started() const { return scene_ != nullptr; }
    engine::Scene& scene() { return *scene_; }
    const engine::Scene& scene() const { return *scene_; }
    // The frame loop's clock and count; valid once started.
    const engine::FrameLoop& loop() const { return *loop_; }
    engine::Platform& platform() { return platform_.platform(); }
    engine::LocalizationService& localization() { return localization_; }
    engine::SceneLoader& sceneLoader() { return sceneLoader_; }
    const std::filesystem::path& content() const { return content_; }

private:
    void Begin(std::unique_ptr<engine::Scene> scene);
    // The scene change the game asked for, if any.
    void SwitchSceneIfAsked();
    void EnteredMainScene();

    std::filesystem::path content_;
    bool development_;
    SessionHooks hooks_;
    engine::ContentFailures contentFailures_;
    engine::ScopedContentFailures contentFailuresScope_{contentFailures_};
    engine::ScopedPlatform platform_;
    engine::LocalizationService localization_;
    engine::ScopedLocalizationService localizationScope_{localization_};
    engine::SceneLoader sceneLoader_;
    engine::ScopedSceneLoader sceneLoaderScope_{sceneLoader_};
    std::unique_ptr<engine::Scene> scene_;
    std::optional<engine::FrameLoop> loop_;
};

}  // namespace rollover::frontend
