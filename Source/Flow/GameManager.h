#pragma once

#include <string_view>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Service.h"
#include "Flow/GameState.h"
#include "Flow/StateProvider.h"

namespace rollover {

// Owns the game-state machine: arms the title timeout and picks the first state from what is
// stored. Everything after that is moved by the rest of the game.
class GameManager : public engine::Component, public engine::Service<GameManager> {
public:
    static constexpr std::string_view kServiceName = "Game Manager";
    static constexpr int kTargetFrameRate = 60;

    float titleDuration = 2.0f;

    rollover::StateProvider<GameState>& StateProvider() { return stateProvider_; }
    const rollover::StateProvider<GameState>& StateProvider() const { return stateProvider_; }

protected:
    void Awake() override;

private:
    bool IsLanguageSet() const;
    bool IsPrivacyPolicyAccepted() const;

    rollover::StateProvider<GameState> stateProvider_{GameState::SELECT_LANGUAGE};
};

}  // namespace rollover
