#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/InteractionGate.h"
#include "Flow/GameState.h"
#include "Motion/Transparency.h"
#include "Puzzle/CubeState.h"

namespace rollover {

// How an element follows the win of the active cube, besides its states.
enum class WhileWon : std::int32_t {
    SHOWN,   // the win changes nothing
    HIDDEN,  // hidden from the winning move until another cube is active (play's own controls)
    ONLY,    // shown only while the active cube is won (its result)
};

// A menu panel, screen or button that shows itself in its authored game and cube states and
// hides otherwise: it fades in when both current states are listed and out when not, and its
// object is active while it is visible. With a button and changeStateOnClick set, a click
// switches the game state, which is how most menu screens lead to each other. Enabling and
// disabling (dimmed, not interactable) is independent of showing and hiding. No widget on the
// element or below it takes the pointer or the keys while the element is not shown for the
// current states, also while it fades out.
class UIElement : public engine::Component, public engine::InteractionGate {
public:
    // Authored. An empty list means every state.
    std::vector<CubeState> cubeStates;
    std::vector<GameState> gameStates;
    float disabledAlpha = 0.5f;  // secondary alpha while disabled
    bool changeStateOnClick = false;
    GameState targetState = GameState::MENU;
    WhileWon whileWon = WhileWon::SHOWN;

    bool inCubeState = false;
    bool inGameState = false;
    bool inWinPhase = true;  // whileWon holds for the active cube
    bool activable = true;   // enabled
    bool eventsSet = false;

    // Undims and makes the button interactable again; nothing when already enabled.
    void Enable();
    // Dims to disabledAlpha and makes the button non-interactable; nothing when already
    // disabled.
    void Disable();

    // Shown for the current states: both lists include them, and whileWon allows it.
    bool Shown() const { return inCubeState && inGameState && inWinPhase; }
    bool LetsWidgetsInteract() const override { return Shown(); }

protected:
    // Subclasses override these and call the base first.
    void Awake() override;
    void Start() override;
    // Each time the element goes from hidden to shown by a state entry, once its fade-in has
    // begun (its object is active then); also when it comes back during its fade-out, when its
    // transparency never stopped counting as visible.
    virtual void OnShown() {}
    // Whether a click may switch the game state to targetState now (changeStateOnClick).
    virtual bool MaySwitchState() const { return true; }

    engine::Ref<engine::Button> button;  // may be absent
    engine::Ref<Transparency> transparency;

private:
    void SetInteractable(bool value);
    void OnGameStateEnter(GameState gameState);
    void OnCubeStateEnter(CubeState cubeState);
    void OnWin();
    void UpdateWinPhase();
    void HandleStateChange();

    void ActivateObject() { gameObject().SetActive(true); }
    void DeactivateObject() { gameObject().SetActive(false); }
    void SwitchGameState();

    std::vector<engine::Subscription> subscriptions_;
    bool shownBefore_ = false;  // at the last state change handled
};

}  // namespace rollover
