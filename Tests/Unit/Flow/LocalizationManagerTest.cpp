/*
 * Drives a LocalizationManager through frames of a small scene and checks which locale the
 * localization service ends up with. The manager first acts in the scene's first frame and the
 * service becomes ready with its Tick, so each test picks its case by the order of RunFrame and
 * Tick and by what it stores under LANGUAGE beforehand. The fixture gathers locale changes and log
 * lines as they come, so a test can also show that something did not happen.
 */
#include "Flow/LocalizationManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Localization/LocalizationService.h"
#include "Engine/Localization/StringTable.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/Scene.h"
#include "Flow/PlayerDataProvider.h"
#include "Unit/Flow/FlowTestScene.h"

namespace rollover {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A service with English, German and French, not yet initialised, and a scene with the
// manager; the manager starts in the first frame.
class LocalizationManagerTest : public ::testing::Test {
protected:
    LocalizationManagerTest() {
        engine::Scene::AwakeBatch batch(scene);
        preferences =
            &scene.CreateObject("Player Data Provider").AddComponent<PlayerDataProvider>();
        manager = &scene.CreateObject("Localization Manager").AddComponent<LocalizationManager>();
        service.OnSelectedLocaleChanged.Subscribe(
            [this](const engine::Locale& locale) { changes.push_back(locale.code); });
    }

    const std::string& Selected() const { return service.SelectedLocale().code; }

    // Members are built in this order and destroyed in reverse, so the platform and the service
    // exist before the scene whose components use them, and outlast it.
    engine::ScopedPlatform platform;
    // The first column holds the keys, and each further one is a locale. The hex escapes are the
    // two UTF-8 bytes of ü; the r after them is no hex digit, so the escape ends where it should.
    engine::LocalizationService service{std::vector<engine::StringTable>{engine::StringTable::Parse(
        "Cubes", "keys,en,de,fr\ncube,Cube,W\xC3\xBCrfel,Cube\n", "Cubes.csv")}};
    engine::ScopedLocalizationService serviceScope{service};
    testing::LogLines log;
    engine::Scene scene{"Localization"};
    PlayerDataProvider* preferences = nullptr;
    LocalizationManager* manager = nullptr;
    std::vector<std::string> changes;
};

TEST_F(LocalizationManagerTest, SelectsTheStoredLocaleOnlyOnceTheServiceIsReady) {
    platform.platform().preferences().SetString("LANGUAGE", "de");
    scene.RunFrame(0.0f);
    EXPECT_EQ(Selected(), "en") << "the service's own start locale until it is ready";

    service.Tick();
    EXPECT_EQ(Selected(), "de");
    EXPECT_THAT(changes, ElementsAre("de"));
}

TEST_F(LocalizationManagerTest, SelectsEnglishWhenNothingIsStored) {
    // English is also the service's start locale. Moving to French first makes the final "en"
    // proof that the manager selected it.
    service.SetSelectedLocale(engine::Locale{"fr"});
    scene.RunFrame(0.0f);
    service.Tick();
    EXPECT_EQ(Selected(), "en");
}

// A save from a build with other languages starts as well as any: one warning, no error.
TEST_F(LocalizationManagerTest, AStoredLocaleThatIsNotAvailableIsIgnoredAfterAWarning) {
    platform.platform().preferences().SetString("LANGUAGE", "pt");
    // French is neither the start locale nor the stored one, so still finding it at the end shows
    // that the manager selected nothing.
    service.SetSelectedLocale(engine::Locale{"fr"});
    scene.RunFrame(0.0f);
    service.Tick();
    // One more frame after the service is ready: a warning repeated in each frame would break the
    // count of one below.
    scene.RunFrame(0.0f);
    EXPECT_EQ(Selected(), "fr");
    EXPECT_THAT(log.errors, IsEmpty());
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_THAT(log.warnings[0], ::testing::HasSubstr("\"pt\""));
    EXPECT_EQ(platform.platform().preferences().GetString("LANGUAGE"), "pt");
}

TEST_F(LocalizationManagerTest, SetLocaleMatchesCodesExactlyAndStoresNothing) {
    scene.RunFrame(0.0f);
    service.Tick();
    // Forgets any change made while the manager started, so that the list below holds only what
    // SetLocale caused.
    changes.clear();

    manager->SetLocale("fr");
    EXPECT_EQ(Selected(), "fr");
    // Wrong case, a trailing space, nothing at all and a language's name: each must throw, with
    // the rejected code at the end of the message.
    for (const char* code : {"DE", "de ", "", "english"}) {
        try {
            manager->SetLocale(code);
            ADD_FAILURE() << "accepted \"" << code << "\"";
        } catch (const std::exception& failure) {
            EXPECT_EQ(failure.what(), std::string("Invalid locale name: ") + code);
        }
    }
    EXPECT_EQ(Selected(), "fr");
    EXPECT_THAT(changes, ElementsAre("fr"));
    EXPECT_FALSE(platform.platform().preferences().HasKey("LANGUAGE"));
    EXPECT_TRUE(preferences->keyValuePairs.empty());
}

TEST_F(LocalizationManagerTest, AManagerGoneBeforeTheServiceIsReadySelectsNothing) {
    platform.platform().preferences().SetString("LANGUAGE", "de");
    scene.RunFrame(0.0f);
    // The manager has had its first frame while the service was not ready, so it goes with its
    // selection still pending. If the later Tick still reached it, the stored "de" would show.
    scene.Destroy(manager->gameObject());
    scene.RunFrame(0.0f);

    service.Tick();
    EXPECT_EQ(Selected(), "en");
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(LocalizationManagerTest, AManagerStartingAfterTheServiceIsReadySelectsAtOnce) {
    platform.platform().preferences().SetString("LANGUAGE", "de");
    // The reverse of the usual order. No Tick follows the frame, so the manager has to select
    // within its own first frame.
    service.Tick();
    scene.RunFrame(0.0f);
    EXPECT_EQ(Selected(), "de");
}

}  // namespace
}  // namespace rollover
