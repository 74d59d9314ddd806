#include "Platform/Headless/PlayingGame.h"

#include <stdexcept>

#include "Engine/Prefs/MemoryPreferenceStore.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/GameComponents.h"
#include "Flow/PlayerPrefKey.h"
#include "Flow/SceneNames.h"
#include "Platform/Headless/PlayShortcut.h"
#include "Presentation/ArrowPlane.h"
#include "Presentation/Transparency.h"

namespace rollover::headless {
namespace {

std::unique_ptr<engine::PreferenceStore> ReturningPlayer(const std::string& cube) {
    auto store = std::make_unique<engine::MemoryPreferenceStore>();
    PlayShortcut::StoreFirstStartChoices(*store);
    store->SetString(StorageKey(PlayerPrefKey::LAST_CUBE), cube);
    store->SetInt(StorageKey(PlayerPrefKey::DIALOGUES), 0);  // a stored bool: 0 is false
    return store;
}

}  // namespace

PlayingGame::PlayingGame(const std::filesystem::path& content, int width, int height,
                         const std::string& cube, From from)
    : services_(content, ReturningPlayer(cube)), from_(from) {
    RegisterGameComponents();
    platform().SetScreenSize(width, height);
    services_.sceneLoader.LoadSceneAsync(kLoadingScene);
    scene_ = services_.sceneLoader.LoadPending();
    loop_.emplace(*scene_);
}

void PlayingGame::RunFrame(bool attended) {
    loop_->Step(kFrameTime);
    if (inMain_ && attended && from_ == From::MENU_INTO_PLAY) {
        PlayShortcut::Frame();
    }
    // The loading scene asks for the main scene, and nothing asks for another.
    if (services_.sceneLoader.SwitchIfRequested(scene_, *loop_)) {
        inMain_ = true;
    }
}

void PlayingGame::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        RunFrame();
    }
}

void PlayingGame::RunFramesUnattended(int count) {
    for (int i = 0; i < count; ++i) {
        RunFrame(false);
    }
}

Transparency* PlayingGame::ArrowPanel() const {
    for (const engine::GameObject* root : scene_->RootObjects()) {
        if (const ArrowPlane* panel = root->GetComponentInChildren<ArrowPlane>()) {
            return panel->gameObject().GetComponent<Transparency>();
        }
    }
    return nullptr;
}

void PlayingGame::RunUntilArrowsShown() {
    for (float waited = 0.0f; waited < 60.0f; waited += kFrameTime) {
        RunFrame();
        if (const Transparency* panel = ArrowPanel(); panel && panel->CombinedAlpha() >= 1.0f) {
            return;
        }
    }
    throw std::runtime_error("the arrows did not show within a minute of play");
}

}  // namespace rollover::headless
