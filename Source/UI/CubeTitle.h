#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Subscription.h"
#include "Engine/Localization/Locale.h"
#include "Flow/GameState.h"
#include "Puzzle/CubeState.h"
#include "UI/UIElement.h"

namespace rollover {

// The active cube's title: the localized word for "cube" with the cube's code, and the cube's
// localized name below. Centred and faded in on CUBE_TITLE, it glides up to its resting place
// when the cube fades in, and snaps there and fades out when the cube fades out. It follows
// locale changes at once.
class CubeTitle : public UIElement {
public:
    static constexpr float kLayoutTop = 300.0f;  // the layout's top, in its parent's units
    static constexpr float kGlideDuration = 0.4f;

    // Authored.
    float topOffsetY = 50.0f;  // how far below kLayoutTop the title rests

    bool titleState = false;  // CUBE_TITLE has been entered at least once
    float topY = 0.0f;        // the resting local y

    void HandleGameStateEnter(GameState gameState);
    void HandleCubeStateEnter(CubeState cubeState);
    void HandleLocaleChange(const engine::Locale& locale);

    void SetText();
    std::string GenerateText() const;
    void SetY(float y);
    float CalcTopY() const { return kLayoutTop - topOffsetY; }

protected:
    void Awake() override;
    void Start() override;

private:
    std::vector<engine::Subscription> titleSubscriptions_;
};

}  // namespace rollover
