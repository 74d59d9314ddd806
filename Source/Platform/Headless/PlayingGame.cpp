/*
 * Drives a whole game session headless in fixed steps, on a preference store made for it in
 * memory. The constructor fills the store, sizes the screen and starts the session; every later
 * frame goes through RunFrame, and the session's afterStep hook steers the menu within it. The
 * hook reads from_ and attended_, which are declared before session_ so that they hold their
 * values before the session exists.
 */
#include "Platform/Headless/PlayingGame.h"

#include <stdexcept>

#include "Controls/ArrowPlane.h"
#include "Engine/Prefs/MemoryPreferenceStore.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/PlayerPrefKey.h"
#include "Flow/SceneNames.h"
#include "Game/GameComponents.h"
#include "Motion/Transparency.h"
#include "Platform/Headless/PlayShortcut.h"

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
    : from_(from),
      session_({.content = content, .store = ReturningPlayer(cube)},
               {.afterStep = [this](engine::Scene&) {
                   if (session_.InMainScene() && attended_ && from_ == From::MENU_INTO_PLAY) {
                       PlayShortcut::Frame();
                   }
               }}) {
    platform().SetScreenSize(width, height);
    session_.Start();
}

void PlayingGame::RunFrame(bool attended) {
    // Set before Frame because the hook reads it during that frame. Each call sets it anew, so an
    // unattended run does not carry over into later frames.
    attended_ = attended;
    if (!session_.Frame(kFrameTime)) {
        throw std::runtime_error("the content did not load: " + *session_.ContentFailure());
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
    for (const engine::GameObject* root : session_.scene().RootObjects()) {
        if (const ArrowPlane* panel = root->GetComponentInChildren<ArrowPlane>()) {
            return panel->gameObject().GetComponent<Transparency>();
        }
    }
    return nullptr;
}

void PlayingGame::RunUntilArrowsShown() {
    // Counts game time, not real time: steps of 1/60 s give about 3600 frames before it gives up.
    // At least one frame runs even when the panel is already shown.
    for (float waited = 0.0f; waited < 60.0f; waited += kFrameTime) {
        RunFrame();
        if (const Transparency* panel = ArrowPanel(); panel && panel->CombinedAlpha() >= 1.0f) {
            return;
        }
    }
    throw std::runtime_error("the arrows did not show within a minute of play");
}

}  // namespace rollover::headless
