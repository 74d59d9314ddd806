/*
 * Runs one game: loads a first scene, steps a frame loop over it and changes scenes between steps.
 * Start or StartWithSceneFile has to come before Frame, since both end in Begin, which creates the
 * loop that Frame uses. The routes into the main scene, whether by Begin or by a scene change,
 * meet in EnteredMainScene.
 */
#include "Platform/Shared/GameSession.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "Engine/Core/ExceptionBoundary.h"
#include "Engine/Data/DataLoader.h"
#include "Engine/Prefs/MemoryPreferenceStore.h"
#include "Game/GameComponents.h"

namespace rollover::frontend {
namespace {

// The developer keys live in their own scene, added to the main scene when asked for.
constexpr const char* kDevelopmentScene = "Scenes/Development.json";

// What the log says failed.
constexpr std::string_view kFrame = "the frame";
constexpr std::string_view kSceneChange = "the scene change";
constexpr std::string_view kDrawing = "drawing the frame";

// The loading scene asks for the main scene when it starts; a few frames are plenty.
constexpr int kMostFramesToMainScene = 600;

std::unique_ptr<engine::PreferenceStore> OrInMemory(
    std::unique_ptr<engine::PreferenceStore> store) {
    return store ? std::move(store) : std::make_unique<engine::MemoryPreferenceStore>();
}

}  // namespace

GameSession::GameSession(SessionSetup setup, SessionHooks hooks)
    : content_(std::move(setup.content)),
      development_(setup.development),
      hooks_(std::move(hooks)),
      platform_(OrInMemory(std::move(setup.store)), setup.seed),
      localization_(content_ / "Localization"),
      sceneLoader_(content_) {
    RegisterGameComponents();
}

void GameSession::Start(const std::string& scene) {
    sceneLoader_.LoadSceneAsync(scene);
    // Loaded directly, since Frame has no loop to step yet; what the load throws reaches the
    // caller.
    Begin(sceneLoader_.LoadPending());
}

void GameSession::StartWithSceneFile(const std::filesystem::path& file) {
    auto scene = std::make_unique<engine::Scene>(MAIN_SCENE);
    scene->MakeCurrent();
    engine::DataLoader({content_, nullptr}).LoadScene(*scene, file);
    Begin(std::move(scene));
}

void GameSession::Begin(std::unique_ptr<engine::Scene> scene) {
    scene_ = std::move(scene);
    loop_.emplace(*scene_);
    if (InMainScene()) {
        EnteredMainScene();
    }
}

bool GameSession::Frame(float frameTime) {
    if (ContentFailure()) {
        return false;
    }
    // A failed step skips the hook, the scene change and the drawing of this frame; the run ends
    // only if content failed.
    if (!engine::RunGuarded(kFrame, [&] { loop_->Step(frameTime); })) {
        return !ContentFailure();
    }
    if (hooks_.afterStep) {
        hooks_.afterStep(*scene_);
    }
    if (!engine::RunGuarded(kSceneChange, [&] { SwitchSceneIfAsked(); })) {
        return !ContentFailure();
    }
    if (hooks_.draw) {
        engine::RunGuarded(kDrawing, [&] { hooks_.draw(*scene_); });
    }
    return !ContentFailure();
}

void GameSession::SwitchSceneIfAsked() {
    // The name is checked after the switch, on the new scene, so loading the main scene again
    // counts as entering it again.
    if (sceneLoader_.SwitchIfRequested(scene_, *loop_) && InMainScene()) {
        EnteredMainScene();
    }
}

void GameSession::EnteredMainScene() {
    if (development_) {
        engine::DataLoader({content_, nullptr}).LoadScene(*scene_, content_ / kDevelopmentScene);
    }
    if (hooks_.mainSceneLoaded) {
        hooks_.mainSceneLoaded(*scene_);
    }
}

void GameSession::RunUntilMainScene(float frameTime) {
    for (int frame = 0; !InMainScene(); ++frame) {
        // Checked before the frame runs, so at most 600 frames pass, 10 s of game time at 1/60 s
        // each. Already in the main scene, the loop runs none.
        if (frame == kMostFramesToMainScene) {
            throw std::runtime_error("no scene asked for the main scene");
        }
        if (!Frame(frameTime)) {
            throw engine::ContentError(*ContentFailure());
        }
    }
}

void GameSession::Restart() {
    sceneLoader_.LoadSceneAsync(LOADING_SCENE);
    // Carries the request out now instead of in the next Frame, outside its guards, so an
    // exception from the switch reaches the caller.
    SwitchSceneIfAsked();
}

}  // namespace rollover::frontend
