#include "Platform/Headless/PlayShortcut.h"

#include "Engine/Prefs/PreferenceStore.h"
#include "Flow/CubeManager.h"
#include "Flow/DialogueEnd.h"
#include "Flow/GameManager.h"
#include "Flow/PlayStart.h"
#include "Flow/PlayerPrefKey.h"

namespace rollover::headless {

void PlayShortcut::StoreFirstStartChoices(engine::PreferenceStore& store) {
    const std::string_view language = StorageKey(PlayerPrefKey::LANGUAGE);
    const std::string_view privacy = StorageKey(PlayerPrefKey::PRIVACY_POLICY_ACCEPTED);
    if (!store.HasKey(language)) {
        store.SetString(language, LOCALE);
    }
    if (!store.HasKey(privacy)) {
        store.SetInt(privacy, 1);  // a stored bool: 1 is true
    }
}

void PlayShortcut::Frame() {
    const GameManager* game = GameManager::TryGet();
    const CubeManager* cubes = CubeManager::TryGet();
    if (!game || !cubes) {
        return;
    }
    switch (game->StateProvider().State()) {
        case GameState::MENU:
            // Once the cube has faded in, as a user would wait for it; back in the menu after
            // the last cube, the game starts over.
            if (cubes->StateProvider().State() == CubeState::PRESENT) {
                StartPlay();
            }
            break;
        case GameState::DIALOGUE_INTRO:
        case GameState::DIALOGUE_OUTRO:
            EndDialogue();
            break;
        case GameState::HELP:
            GameManager::Get().StateProvider().SetState(GameState::PLAYING);
            break;
        default:
            break;
    }
}

}  // namespace rollover::headless
