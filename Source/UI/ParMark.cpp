/*
 * Reads the stored best moves once, at Start, and switches the mark's object on or off to match; a
 * result recorded later does not reach a mark that has already started.
 */
#include "UI/ParMark.h"

#include "Engine/Prefs/PreferenceStore.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/BestMoves.h"
#include "Flow/PlayerPrefKey.h"
#include "UI/CubeSelectButton.h"

namespace rollover {

void ParMark::Start() {
    engine::GameObject* shown = mark.Get();
    const auto* button = gameObject().GetComponent<CubeSelectButton>();
    // With either one missing, the mark keeps its authored active state.
    if (!shown || !button) {
        return;
    }
    const BestMoves best = BestMoves::Parse(engine::Platform::Current().preferences().GetString(
        StorageKey(PlayerPrefKey::BEST_MOVES), ""));
    shown->SetActive(best.InPar(button->CubeIdentifier()));
}

}  // namespace rollover
