// The settings for players who need the game to move less, read larger or buzz: each stored by
// the store's rules, a stored value the game does not offer read as the default.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/Scene.h"
#include "Flow/Haptics.h"
#include "Flow/PlayerDataProvider.h"
#include "Flow/ReducedMotion.h"
#include "Flow/TextScale.h"

namespace rollover {
namespace {

// Member order matters: the platform is installed before the scene and its provider are built, and
// since members are destroyed in reverse, it outlasts them.
class AccessibilitySettingsTest : public ::testing::Test {
protected:
    engine::ScopedPlatform installed;
    engine::Platform& platform = installed.platform();
    engine::Scene scene;
    // A reference into the scene, which owns the component.
    PlayerDataProvider& data =
        scene.CreateObject("Player Data Provider").AddComponent<PlayerDataProvider>();
};

TEST_F(AccessibilitySettingsTest, MotionIsReducedByTheSettingOrTheDevice) {
    // Either request is enough, and both together shorten no further than one.
    struct Case {
        bool setting;
        bool deviceAsks;
        float seconds;
    } const cases[] = {{false, false, 1.5f},
                       {true, false, reduced_motion::kLongestSeconds},
                       {false, true, reduced_motion::kLongestSeconds},
                       {true, true, reduced_motion::kLongestSeconds}};
    for (const Case& each : cases) {
        data.Set(PlayerPrefKey::REDUCED_MOTION, each.setting);
        platform.SetPrefersReducedMotion(each.deviceAsks);
        // The limit is a cap, not a factor: 1.5 seconds comes down to kLongestSeconds, while 0.05
        // seconds is already below it and stays.
        EXPECT_FLOAT_EQ(reduced_motion::Seconds(1.5f), each.seconds)
            << "setting " << each.setting << ", device " << each.deviceAsks;
        EXPECT_FLOAT_EQ(reduced_motion::Seconds(0.05f), 0.05f) << "a short motion stays";
    }
}

TEST_F(AccessibilitySettingsTest, AStoredMotionSettingOfAnotherKindReadsAsOff) {
    // Written straight to the preferences, past the provider, to get a string where the setting is
    // stored as an integer.
    platform.preferences().SetString("REDUCED_MOTION", "yes");
    EXPECT_FALSE(reduced_motion::On());
    platform.preferences().SetInt("REDUCED_MOTION", 1);
    EXPECT_TRUE(reduced_motion::On());
}

TEST_F(AccessibilitySettingsTest, TheTextScaleFollowsTheStoredPercentageAndIgnoresOthers) {
    // Just the offered percentages count, matched as whole text: "150" gives 1.5, but "150 " with
    // its trailing space and "-150" give 1.0.
    struct Case {
        const char* stored;
        float scale;
    } const cases[] = {{"100", 1.0f}, {"125", 1.25f}, {"150", 1.5f},  {"", 1.0f},
                       {"200", 1.0f}, {"15", 1.0f},   {"150 ", 1.0f}, {"-150", 1.0f}};
    for (const Case& each : cases) {
        EXPECT_FLOAT_EQ(TextScale::Parse(each.stored), each.scale) << '"' << each.stored << '"';
    }

    // Stored before the component exists, so the first frame has to pick it up without a change
    // being announced.
    platform.preferences().SetString("TEXT_SCALE", "125");
    scene.CreateObject("Text Scale").AddComponent<TextScale>();
    scene.RunFrame(0.0f);
    EXPECT_FLOAT_EQ(platform.textScale(), 1.25f) << "the stored size from the start";
    // No frame runs between the change and the check, so the component must react to the setting
    // itself rather than look at it once a frame.
    data.Set(PlayerPrefKey::TEXT_SCALE, "150");
    EXPECT_FLOAT_EQ(platform.textScale(), 1.5f) << "a change at once";
    data.Set(PlayerPrefKey::TEXT_SCALE, "huge");
    EXPECT_FLOAT_EQ(platform.textScale(), 1.0f);
}

TEST_F(AccessibilitySettingsTest, HapticsBuzzOnlyOnADeviceWithAMotorWhileTheSettingIsOn) {
    // The setting has not been touched, so the missing motor alone keeps this silent.
    haptics::Tick();
    EXPECT_TRUE(platform.TakeVibrations().empty()) << "no motor, no buzz";

    platform.SetCanVibrate(true);
    haptics::Tick();
    haptics::DoubleTick();
    // Taking the vibrations also empties the list, so the later check sees just what came after.
    const std::vector<std::vector<int>> buzzes = platform.TakeVibrations();
    ASSERT_EQ(buzzes.size(), 2u) << "on by default";
    EXPECT_EQ(buzzes[0], std::vector<int>{haptics::kTickMs});
    // A pattern alternates buzz and pause in milliseconds, so a double tick is one request with
    // three entries, not two requests.
    EXPECT_EQ(buzzes[1],
              (std::vector<int>{haptics::kTickMs, haptics::kDoublePauseMs, haptics::kTickMs}));

    data.Set(PlayerPrefKey::HAPTICS, false);
    haptics::DoubleTick();
    EXPECT_TRUE(platform.TakeVibrations().empty()) << "switched off";
}

TEST_F(AccessibilitySettingsTest, APlatformThatIsNeverAskedKeepsOnlyTheLatestWords) {
    for (int i = 0; i < 100; ++i) {
        platform.Announce("line " + std::to_string(i));
    }
    platform.Announce("");
    const std::vector<std::string> said = platform.TakeAnnouncements();
    ASSERT_FALSE(said.empty());
    // The exact limit is left open; it matters only that unread lines do not pile up without end.
    EXPECT_LT(said.size(), 100u);
    EXPECT_EQ(said.back(), "line 99");
    EXPECT_TRUE(platform.TakeAnnouncements().empty());
}

}  // namespace
}  // namespace rollover
