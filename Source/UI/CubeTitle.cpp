/*
 * Drives the title from three events: the game state centres and shows it, the cube state glides
 * it up or fades it out, and a locale change rewrites its text. The text is rebuilt from the cube
 * manager's current identifier each time, so no copy of the name can go stale. What is remembered
 * between events is topY, the resting height, and titleState, which lets the glide happen only
 * after the title has been centred once.
 */
#include "UI/CubeTitle.h"

#include "Engine/Localization/LocalizationService.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/TextLabel.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/ReducedMotion.h"
#include "Motion/Tweener.h"

namespace rollover {
namespace {

constexpr std::string_view kCubesTable = "Cubes";

}  // namespace

// With the default offset the resting height is 300 - 50 = 250.
void CubeTitle::Awake() {
    UIElement::Awake();
    topY = CalcTopY();
    SetY(topY);
}

void CubeTitle::Start() {
    UIElement::Start();
    // Invisible until CUBE_TITLE fades it in, though already placed and named.
    transparency->SetAlpha(0.0f);
    // The cube manager may have faded its first cube in before this started: name it already.
    SetText();
    titleSubscriptions_.push_back(CubeManager::Get().StateProvider().OnStateEnter.SubscribeScoped(
        engine::Bind<&CubeTitle::HandleCubeStateEnter>(this)));
    titleSubscriptions_.push_back(GameManager::Get().StateProvider().OnStateEnter.SubscribeScoped(
        engine::Bind<&CubeTitle::HandleGameStateEnter>(this)));
    titleSubscriptions_.push_back(
        engine::LocalizationService::Current().OnSelectedLocaleChanged.SubscribeScoped(
            engine::Bind<&CubeTitle::HandleLocaleChange>(this)));
}

void CubeTitle::HandleGameStateEnter(GameState gameState) {
    if (gameState != GameState::CUBE_TITLE) {
        return;
    }
    // Text and position are set before the fade begins, so the previous name or place does not
    // show through.
    SetText();
    gameObject().transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    transparency->FadeIn();
    titleState = true;
}

// FADE_OUT puts the title at its resting height even if it never glided there. FADE_IN renames it
// for the new cube, and only moves it, from 0 to topY, once titleState is set; nothing in this
// class clears that flag again.
void CubeTitle::HandleCubeStateEnter(CubeState cubeState) {
    if (cubeState == CubeState::FADE_OUT) {
        SetY(topY);
        transparency->FadeOut();
    } else if (cubeState == CubeState::FADE_IN) {
        SetText();
        if (titleState) {
            Tweener::Get()
                .MoveY(gameObject())
                .SetFromTo(0.0f, topY)
                .SetDuration(reduced_motion::Seconds(kGlideDuration))
                .SetEasing(Easing::QUARTIC_IN_OUT);
        }
    }
}

void CubeTitle::HandleLocaleChange(const engine::Locale& /*locale*/) {
    SetText();
}

void CubeTitle::SetText() {
    if (engine::TextLabel* label = gameObject().GetComponentInChildren<engine::TextLabel>(true)) {
        label->SetText(GenerateText());
    }
}

// The cube's code serves twice: it is shown after the word for "cube", and it is the key of the
// cube's name in the same table.
std::string CubeTitle::GenerateText() const {
    engine::LocalizationService& texts = engine::LocalizationService::Current();
    const std::string code = CubeManager::Get().CubeIdentifier().ToString();
    return texts.GetLocalizedString(kCubesTable, "cube") + " " + code + "\n" +
           texts.GetLocalizedString(kCubesTable, code);
}

// Changes the height alone; x and z stay as they are.
void CubeTitle::SetY(float y) {
    engine::Float3 position = gameObject().transform().localPosition();
    position.y = y;
    gameObject().transform().SetLocalPosition(position);
}

}  // namespace rollover
