/*
 * Checks the hand-over from the loading scene to the main scene and the cube that turns meanwhile.
 * The fixture writes a main scene into a temporary content folder and builds the running scene in
 * code. Stepping the frame loop makes the Loading component ask the loader for a scene, and
 * SwitchIfRequested then replaces the running scene between frames. A request stays pending until
 * that call, which clears it whether the load succeeds or throws.
 */
#include "Flow/Loading.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Core/Ref.h"
#include "Engine/Data/DataError.h"
#include "Engine/Math/Float3.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Runtime/FrameLoop.h"
#include "Engine/Runtime/SceneLoader.h"
#include "Engine/Scene/Scene.h"
#include "Flow/FlowComponents.h"
#include "Flow/LoadingCube.h"
#include "Unit/Prefs/PrefsTestSupport.h"

namespace rollover {
namespace {

using engine::testing::TemporaryDirectory;
using engine::testing::WriteFile;
using ::testing::HasSubstr;

// Content with a main scene of one marked object, and the loading scene of the game, made in
// code: the hand-over and a turning cube.
class LoadingTest : public ::testing::Test {
protected:
    LoadingTest() {
        // The scene file names its component by type, so the types must be registered before the
        // loader reads it.
        RegisterFlowSoundAndSkyComponents();
        std::filesystem::create_directory(content.Path() / "Scenes");
        WriteFile(content.Path() / "Scenes" / "Main.json",
                  R"({"objects": [{"name": "Marker", "components": [{"type": "LoadingCube",
                      "rotateSpeed": 90}]}]})");
        engine::GameObject& cube = running->CreateObject("Loading Cube");
        cube.AddComponent<Loading>();
        loadingCube = &cube.AddComponent<LoadingCube>();
        // A different speed from the 90 in Main.json, so that a test can tell the authored cube
        // from this one.
        loadingCube->rotateSpeed = 45.0f;
    }

    // Members are initialised in this order: the loader needs the content path, and the frame loop
    // needs the running scene.
    TemporaryDirectory content;
    engine::SceneLoader loader{content.Path()};
    engine::ScopedSceneLoader loaderScope{loader};
    std::unique_ptr<engine::Scene> running = std::make_unique<engine::Scene>("Loading");
    engine::FrameLoop loop{*running};
    // Points into the loading scene, so it must not be used once that scene has been replaced.
    LoadingCube* loadingCube = nullptr;
};

TEST_F(LoadingTest, AsksForTheMainSceneWhichReplacesTheLoadingSceneAfterTheFrame) {
    // Taken before the switch, because the Ref can still be asked afterwards whether its object is
    // gone.
    const engine::Ref<engine::GameObject> loadingObject(loadingCube->gameObject());
    loop.Step(0.5f);
    ASSERT_EQ(loader.pendingScene(), std::optional<std::string>("Main"));
    EXPECT_EQ(running->Find("Marker"), nullptr) << "never inside the frame that asked";

    // The call swaps the new scene into running and hands it to the loop, so the same loop can
    // step it below.
    ASSERT_TRUE(loader.SwitchIfRequested(running, loop));
    EXPECT_EQ(running->name(), "Main");
    EXPECT_EQ(engine::Scene::Current(), running.get());
    EXPECT_NE(running->Find("Marker"), nullptr);
    EXPECT_TRUE(loadingObject.IsDestroyed());
    EXPECT_FALSE(loader.pendingScene());
    EXPECT_FALSE(loader.SwitchIfRequested(running, loop)) << "one request, one load";

    loop.Step(1.0f);
    const auto* marker = running->Find("Marker")->GetComponent<LoadingCube>();
    ASSERT_NE(marker, nullptr);
    EXPECT_FLOAT_EQ(marker->rotateSpeed, 90.0f) << "as authored";
}

TEST_F(LoadingTest, ASceneThatCannotLoadIsReportedOnceAndTheRunningSceneGoesOn) {
    WriteFile(content.Path() / "Scenes" / "Broken.json", R"({"objects": [{"name": 3}]})");
    // This file is well formed and does exist, one level above the content folder, where
    // Scenes/../../Outside leads. Its load must therefore fail because of where it lies.
    WriteFile(content.Path().parent_path() / "Outside.json", R"({"objects": []})");
    for (const std::string name : {"Missing", "Broken", "../../Outside"}) {
        loader.LoadSceneAsync(name);
        try {
            loader.SwitchIfRequested(running, loop);
            ADD_FAILURE() << name << " loaded";
        } catch (const engine::DataError& failure) {
            EXPECT_THAT(failure.what(), HasSubstr("Scenes/")) << name;
        }
        // A failed request is dropped as well, so each name in the loop starts with nothing
        // pending.
        EXPECT_FALSE(loader.pendingScene());
        EXPECT_EQ(running->name(), "Loading");
        EXPECT_EQ(engine::Scene::Current(), running.get());
    }
}

TEST_F(LoadingTest, TheLoadingCubeTurnsAboutItsOwnUpAxis) {
    // Tilted, so that its own up is not the world's.
    loadingCube->transform().SetLocalRotation(engine::Rotation::Euler(90.0f, 0.0f, 0.0f));
    const engine::Float3 upBefore = loadingCube->transform().up();
    // Two steps of one second at 45 degrees per second make 90 degrees. Nothing calls
    // SwitchIfRequested here, so the loading scene stays.
    loop.Step(1.0f);
    loop.Step(1.0f);

    // The turn stands on the right of the product, which applies it in the cube's own axes; on the
    // left it would turn the cube about the world's up. A turn about its own up leaves that axis
    // where it was, as the checks below confirm.
    const engine::Rotation expected = engine::Rotation::Euler(90.0f, 0.0f, 0.0f) *
                                      engine::Rotation::AngleAxis(90.0f, engine::Float3::Up());
    EXPECT_LT(engine::Rotation::Angle(loadingCube->transform().localRotation(), expected), 0.01f);
    const engine::Float3 upAfter = loadingCube->transform().up();
    EXPECT_NEAR(upAfter.x, upBefore.x, 1e-5f);
    EXPECT_NEAR(upAfter.y, upBefore.y, 1e-5f);
    EXPECT_NEAR(upAfter.z, upBefore.z, 1e-5f);
}

}  // namespace
}  // namespace rollover
