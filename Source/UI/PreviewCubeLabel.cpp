/*
 * Composes the preview text when the game state becomes PREVIEW_CUBE, from the cube's identifier,
 * the localized names and the stored best results. Other states leave the label as it was.
 */
#include "UI/PreviewCubeLabel.h"

#include <optional>
#include <string>

#include "Engine/Localization/LocalizationService.h"
#include "Engine/Localization/Placeholder.h"
#include "Engine/Prefs/PreferenceStore.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/TextLabel.h"
#include "Flow/BestMoves.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/PlayerPrefKey.h"

namespace rollover {

void PreviewCubeLabel::Start() {
    gameState_ = GameManager::Get().StateProvider().OnState.SubscribeScoped(
        engine::Bind<&PreviewCubeLabel::HandleGameStateEnter>(this));
}

void PreviewCubeLabel::HandleGameStateEnter(GameState state) {
    auto* label = gameObject().GetComponent<engine::TextLabel>();
    if (state != GameState::PREVIEW_CUBE || !label) {
        return;
    }
    const CubeIdentifier& cube = CubeManager::Get().CubeIdentifier();
    // The code serves twice: as the visible prefix and as the key of the name in the "Cubes"
    // table.
    const std::string code = cube.ToString();
    engine::LocalizationService& texts = engine::LocalizationService::Current();
    std::string text = code + " \u00B7 " + texts.GetLocalizedString("Cubes", code);
    // Empty when no result is stored for this cube, and the text then stays at one line. The
    // optional holds its own copy of the number, so the parsed results can be a temporary.
    const std::optional<int> best =
        BestMoves::Parse(engine::Platform::Current().preferences().GetString(
                             StorageKey(PlayerPrefKey::BEST_MOVES), ""))
            .Of(cube);
    if (best) {
        text += "\n" + engine::FillPlaceholder(texts.GetLocalizedString("Screens", kBestKey),
                                               "moves", *best);
    }
    label->SetText(text);
}

}  // namespace rollover
