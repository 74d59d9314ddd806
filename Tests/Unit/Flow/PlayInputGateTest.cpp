/*
 * Checks when play input is let through. PlayInputGate::IsLive decides from a Situation alone, so
 * a table covers it without a scene, and a last test calls the form without arguments, which has
 * to find its situation itself. One row opens the gate; the closed rows differ from it in a single
 * field, except for the won cube that is fading out, which differs in two.
 */
#include "Flow/PlayInputGate.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/Scene/Scene.h"
#include "Flow/StateNames.h"

namespace rollover {
namespace {

using Situation = PlayInputGate::Situation;

struct GateCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits only.
    const char* name;
    Situation situation;
    bool live;
};

class PlayInputGateTable : public ::testing::TestWithParam<GateCase> {};

TEST_P(PlayInputGateTable, OpensOnlyInPlayOnAPresentCubeNotWon) {
    EXPECT_EQ(PlayInputGate::IsLive(GetParam().situation), GetParam().live);
}

constexpr auto P = GameState::PLAYING;
constexpr auto PRESENT = CubeState::PRESENT;

// The inner braces fill a Situation in order: game state, cube state, whether there is an active
// cube, whether it is won.
INSTANTIATE_TEST_SUITE_P(
    Situations, PlayInputGateTable,
    ::testing::Values(
        GateCase{"PlayOnAPresentCube", {P, PRESENT, true, false}, true},
        GateCase{"CubeFadingIn", {P, CubeState::FADE_IN, true, false}, false},
        GateCase{"WonCubeFadingOut", {P, CubeState::FADE_OUT, true, true}, false},
        GateCase{"CubeGone", {P, CubeState::ABSENT, true, false}, false},
        GateCase{"NoActiveCube", {P, PRESENT, false, false}, false},
        GateCase{"WonWhilePresent", {P, PRESENT, true, true}, false},
        GateCase{"Title", {GameState::CUBE_TITLE, PRESENT, true, false}, false},
        GateCase{"Intro", {GameState::DIALOGUE_INTRO, PRESENT, true, false}, false},
        GateCase{"Outro", {GameState::DIALOGUE_OUTRO, PRESENT, true, false}, false},
        GateCase{"Help", {GameState::HELP, PRESENT, true, false}, false},
        GateCase{"SettingsOverPlay", {GameState::SETTING_PLAYING, PRESENT, true, false}, false},
        GateCase{"Menu", {GameState::MENU, PRESENT, true, false}, false},
        GateCase{"Preview", {GameState::PREVIEW_CUBE, PRESENT, true, false}, false},
        GateCase{"Credits", {GameState::CREDITS, PRESENT, true, false}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayInputGate, IsShutWithoutTheGameAndCubeManagers) {
    engine::Scene scene;
    // The scene is empty, so IsLive finds neither manager in it and has to answer false instead of
    // relying on them.
    scene.MakeCurrent();
    EXPECT_FALSE(PlayInputGate::IsLive());
}

}  // namespace
}  // namespace rollover
