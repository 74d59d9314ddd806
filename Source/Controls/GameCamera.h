#pragma once

#include <string_view>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Math/Float2.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Service.h"
#include "Flow/GameState.h"

namespace rollover {

// The orbit camera that looks at the cube. It keeps a pitch and a yaw and every frame sits
// DISTANCE from its target in the direction they give, looking at it. While playing the user
// orbits it, in menus it spins, in dialogues and help it holds; after each move it turns back
// to within 45 degrees of the player's face. Others read its transform: its world position gives
// each field's distance to the camera, its rotation turns the roll arrows.
//
// The service is the one on "Game Camera"; a second one may orbit another target (the small
// cube of the arrows), in step with the first since both hear the same input and corrections.
class GameCamera : public engine::Component, public engine::Service<GameCamera> {
public:
    static constexpr std::string_view kServiceName = "Game Camera";

    static constexpr float MOUSE_SENSITIVITY = 1000.0f;  // degrees per axis unit per second
    static constexpr float TOUCH_SENSITIVITY = 4.0f;     // degrees per pixel per second
    static constexpr float DISTANCE = 10.0f;
    static constexpr float ROTATE_SPEED = 20.0f;  // degrees of yaw per second in menus
    static constexpr float ANGLE_LIMIT = 80.0f;   // largest pitch the user can orbit to
    static constexpr float CORRECTION_DURATION = 0.3f;
    static constexpr float CORRECTION_LIMIT = 45.0f;  // degrees off the player's face normal

    float xRot = -45.0f;   // pitch, degrees; negative looks down from above
    float yRot = -225.0f;  // yaw, degrees; folded into [0, 360] while spinning and by a correction
    // The camera on the same object, found when it starts.
    engine::Ref<engine::Camera> camera;
    GameState gameState = GameState::MENU;
    std::vector<GameState> playingStates{GameState::PLAYING, GameState::CUBE_TITLE};
    std::vector<GameState> idleStates{GameState::DIALOGUE_INTRO, GameState::DIALOGUE_OUTRO,
                                      GameState::SETTING_PLAYING, GameState::HELP};

    // Authored. Without a target the camera stays where it was put.
    engine::Ref<engine::GameObject> target;
    bool corner = false;
    // Where the target sits, in world units in from the lower-left corner, when corner is set.
    engine::Float2 offset{};
    // On a screen wider than tall, how far below the middle the target is seen during play and
    // the screens over it, as a fraction of the view's half-height: room above it for the
    // title. The menus keep it in the middle; the view eases between the two. 0: always there.
    float landscapeDrop = 0.0f;

    float GetPitch() const { return xRot + 90.0f; }

protected:
    void Start() override;
    void Update(float deltaTime) override;

private:
    void HandleGameState(GameState state);
    void AutoCorrect();
    void UpdatePlaying(float deltaTime);
    void UpdateRotation();
    void MoveToCorner();
    void UnloopYRot();

    // The drop the view has now, easing towards the one of the state.
    float drop_ = 0.0f;

    engine::Subscription gameState_;
    engine::Subscription animationEnd_;
    engine::Subscription arrowPlaneCube_;
};

}  // namespace rollover
