// A save that fails is told to the player on screen, once, without stopping play.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Engine/Prefs/FilePreferenceStore.h"
#include "Engine/UI/TextLabel.h"
#include "Engine/UI/UIEventSystem.h"
#include "Flow/GameState.h"
#include "Motion/Transparency.h"
#include "Scenario/MainSceneTest.h"

namespace rollover::testing {
namespace {

namespace fs = std::filesystem;

// A file where the save's folder should be: no write can succeed, whoever runs the test.
const fs::path& Blocker() {
    static const fs::path path =
        fs::temp_directory_path() / ("rollover-save-notice-" + std::to_string(::getpid()));
    return path;
}

std::unique_ptr<engine::PreferenceStore> StoreIn(const fs::path& folder) {
    return std::make_unique<engine::FilePreferenceStore>(folder / "prefs.json");
}

class SaveNoticeTest : public MainSceneTest {
protected:
    explicit SaveNoticeTest(const fs::path& folder) : MainSceneTest(StoreIn(folder)) {
        LoadMainScene();
        Wait(1.0f);
    }
    ~SaveNoticeTest() override {
        std::error_code ignored;
        fs::remove_all(Blocker(), ignored);
    }

    float NoticeAlpha() {
        return Object("Save Notice").GetComponent<Transparency>()->CombinedAlpha();
    }
    std::string NoticeText() {
        return Object("Save Notice Text").GetComponent<engine::TextLabel>()->text();
    }

    static fs::path Blocked() {
        std::ofstream(Blocker()) << "not a folder";
        return Blocker();
    }
};

class FailingSaveTest : public SaveNoticeTest {
protected:
    FailingSaveTest() : SaveNoticeTest(Blocked()) {}
};

class WorkingSaveTest : public SaveNoticeTest {
protected:
    WorkingSaveTest() : SaveNoticeTest(Blocker()) {}
};

TEST_F(FailingSaveTest, IsToldOnceInTheChosenLanguageAndPlayGoesOnUnderIt) {
    ASSERT_EQ(state(), GameState::SELECT_LANGUAGE);
    EXPECT_EQ(NoticeAlpha(), 0.0f) << "nothing was written yet";

    Tap(At("Language de"));  // the first write
    Wait(0.5f);
    EXPECT_EQ(state(), GameState::PRIVACY_POLICY);
    EXPECT_FLOAT_EQ(NoticeAlpha(), 1.0f);
    EXPECT_EQ(NoticeText(), "Dein Fortschritt wird nicht gespeichert.");
    // A notice, not a dialogue: the pointer reaches the screen behind it.
    EXPECT_EQ(engine::UIEventSystem::WidgetAt(scene, At("Save Notice")), nullptr);

    Wait(6.0f);
    EXPECT_EQ(NoticeAlpha(), 0.0f);
    Tap(At("Accept Privacy Policy"));  // fails to save again
    Wait(1.0f);
    EXPECT_EQ(state(), GameState::MENU);
    EXPECT_EQ(NoticeAlpha(), 0.0f) << "told once";
}

TEST_F(WorkingSaveTest, SaysNothing) {
    Tap(At("Language fr"));
    Wait(1.0f);
    EXPECT_EQ(state(), GameState::PRIVACY_POLICY);
    EXPECT_TRUE(fs::is_regular_file(Blocker() / "prefs.json"));
    EXPECT_EQ(NoticeAlpha(), 0.0f);
}

}  // namespace
}  // namespace rollover::testing
