/*
 * Checks that the E and W developer keys act once, in a fixed order, on the frame in which they go
 * down. The fixture wakes a small scene and then subscribes to the preferences, the cube states
 * and the log, so one list holds every effect in the order it came. A test presses keys through
 * the platform input, steps the loop once and compares that list or the stored values.
 */
#include "Flow/DebugCheats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Input/Input.h"
#include "Engine/Runtime/FrameLoop.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/Scene.h"
#include "Flow/CubeManager.h"
#include "Flow/PlayerDataProvider.h"
#include "Flow/StateNames.h"
#include "Motion/Tweener.h"

namespace rollover {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The developer keys with the services they use; `happened` lists stored preferences, cube
// states entered and debug lines in the order they came.
class DebugCheatsTest : public ::testing::Test {
protected:
    DebugCheatsTest() {
        {
            // Waking is put off until this batch closes. The subscriptions below come after that,
            // so nothing that waking itself stores or logs ends up in `happened`.
            engine::Scene::AwakeBatch batch(scene);
            scene.CreateObject("Tweener").AddComponent<Tweener>();
            preferences =
                &scene.CreateObject("Player Data Provider").AddComponent<PlayerDataProvider>();
            cubeManager = &scene.CreateObject("Cube Manager").AddComponent<CubeManager>();
            scene.CreateObject("Debug Cheats").AddComponent<DebugCheats>();
        }
        preferences->OnSet.Subscribe([this](PlayerPrefKey key) {
            happened.push_back(std::string(StorageKey(key)) + "=" +
                               preferences->Get<std::string>(key, ""));
        });
        cubeManager->StateProvider().OnStateEnter.Subscribe(
            [this](CubeState state) { happened.push_back(std::string(NameOf(state))); });
        sink.emplace([this](engine::LogLevel level, std::string_view message) {
            happened.push_back((level == engine::LogLevel::Debug ? "debug: " : "error: ") +
                               std::string(message));
        });
    }

    void Press(std::initializer_list<engine::Key> keys) {
        // Keys go down in the order given, before the frame runs. The first test passes W before E
        // and still expects the effects of E first, so the order comes from the cheats and not
        // from the presses.
        for (const engine::Key key : keys) {
            platform.platform().input().KeyDown(key);
        }
        loop.Step(0.0f);
    }

    engine::ScopedPlatform platform;
    engine::Scene scene{"Cheats"};
    engine::FrameLoop loop{scene};
    PlayerDataProvider* preferences = nullptr;
    CubeManager* cubeManager = nullptr;
    std::vector<std::string> happened;
    // Declared after `happened` and so destroyed before it: the sink's callback writes into that
    // list.
    std::optional<engine::ScopedLogSink> sink;
};

TEST_F(DebugCheatsTest, EAndWInOneFrameStoreTheProgressFirstThenWin) {
    Press({engine::Key::W, engine::Key::E});
    EXPECT_THAT(happened,
                ElementsAre("LAST_CUBE=8-5", "debug: Unlock all cubes", "FADE_OUT", "debug: Win"));
}

TEST_F(DebugCheatsTest, ELowersProgressStoredBeyondTheLastStoryCube) {
    // Written straight to the store, past the provider, so the value is older progress that E has
    // to overwrite: 9-3 lies beyond 8-5.
    platform.platform().preferences().SetString("LAST_CUBE", "9-3");
    Press({engine::Key::E});
    EXPECT_EQ(platform.platform().preferences().GetString("LAST_CUBE", ""), "8-5");
    EXPECT_EQ(cubeManager->StateProvider().State(), CubeState::ABSENT) << "the cube stays";
}

TEST_F(DebugCheatsTest, KeysCountOnlyInTheFrameTheyArePressed) {
    Press({engine::Key::Space});
    Press({});
    EXPECT_THAT(happened, IsEmpty());

    Press({engine::Key::W});
    // W was never released, so it is still held in this second frame. A cheat that looked at held
    // keys would add another FADE_OUT and another debug line.
    Press({});
    EXPECT_THAT(happened, ElementsAre("FADE_OUT", "debug: Win"));
}

}  // namespace
}  // namespace rollover
