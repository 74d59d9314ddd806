/*
 * Settles a cube button's look once, when it starts: the cube comes from the CubeSelectButton on
 * the same object, is compared with the furthest cube reached, and body, band, code, padlock and
 * best result are set to match. The identifier must therefore be set before Start runs, and later
 * progress or a change of language does not repaint a button that already exists.
 */
#include "UI/CubeButtonFace.h"

#include "Engine/Localization/LocalizationService.h"
#include "Engine/Localization/Placeholder.h"
#include "Engine/Prefs/PreferenceStore.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/TextLabel.h"
#include "Flow/BestMoves.h"
#include "Flow/CubeManager.h"
#include "Flow/PlayerPrefKey.h"
#include "Flow/World.h"
#include "UI/CubeSelectButton.h"

namespace rollover {
namespace {

// Null both for an empty reference and for an object without the component, so Start can skip a
// part that is not there.
template <typename T>
T* On(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* found = object.Get();
    return found ? found->GetComponent<T>() : nullptr;
}

engine::Rgba Mix(const engine::Rgba& from, const engine::Rgba& to, float amount) {
    return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount,
            from.b + (to.b - from.b) * amount, 1.0f};
}

// The colour's red, green and blue with the alpha the widget has: its transparency owns that.
template <typename Widget>
void Paint(Widget& widget, const engine::Rgba& color) {
    widget.SetColor({color.r, color.g, color.b, widget.color().a});
}

}  // namespace

void CubeButtonFace::Start() {
    const auto* button = gameObject().GetComponent<CubeSelectButton>();
    if (!button) {
        return;
    }
    const CubeIdentifier& cube = button->CubeIdentifier();
    CubeManager& manager = CubeManager::Get();
    // A cube that is not authored keeps the template's look; the lookup in worlds below relies on
    // this check.
    if (!manager.IsAuthored(cube)) {
        return;
    }
    // The same comparison as CubeSelectButton::ShouldEnable, so the padlock appears on just the
    // buttons that get disabled.
    const bool locked = !(cube <= manager.GetLastCubeIdentifier());
    // An authored cube's world is one of the manager's.
    const engine::Rgba world =
        manager.worlds.at(static_cast<std::size_t>(cube.WorldIndex())).colorTop;

    // With tint 0.3 and a world's red of 0.5, an open body gets 1 + (0.5 - 1) * 0.3 = 0.85, while
    // a locked one goes only 0.1 of the way from lockedColor to the world's colour.
    if (auto* image = On<engine::Image>(body)) {
        // A locked cube's grey keeps a hint of its world, so that the section still reads.
        Paint(*image, locked ? Mix(lockedColor, world, tint / 3.0f)
                             : Mix(engine::Rgba::White(), world, tint));
    }
    if (auto* image = On<engine::Image>(band)) {
        Paint(*image, world);
    }
    if (locked) {
        if (auto* label = On<engine::TextLabel>(code)) {
            Paint(*label, lockedInk);
        }
    }
    if (engine::GameObject* padlock = lock.Get()) {
        padlock->SetActive(locked);
    }
    // A locked or unsolved cube gets an empty text, which replaces whatever the template's label
    // held.
    if (auto* label = On<engine::TextLabel>(best)) {
        const BestMoves results =
            BestMoves::Parse(engine::Platform::Current().preferences().GetString(
                StorageKey(PlayerPrefKey::BEST_MOVES), ""));
        const std::optional<int> moves = locked ? std::nullopt : results.Of(cube);
        label->SetText(moves ? engine::FillPlaceholder(
                                   engine::LocalizationService::Current().GetLocalizedString(
                                       "Screens", kBestKey),
                                   "moves", *moves)
                             : std::string());
    }
}

}  // namespace rollover
