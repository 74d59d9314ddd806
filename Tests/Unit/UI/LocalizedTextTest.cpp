/*
 * Checks that a label shows the text for its key as soon as it wakes, and changes when the
 * selected locale does. One table supplies a full row, a row without German text and no row at all
 * for the third key, so both fallbacks are covered too.
 */
#include "Engine/UI/LocalizedText.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Localization/LocalizationService.h"
#include "Engine/Localization/StringTable.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/TextLabel.h"

namespace rollover::engine {
namespace {

class LocalizedTextTest : public ::testing::Test {
protected:
    TextLabel& MakeLabel(const char* key) {
        // The key is set after the component is added, so the batch holds waking back until the
        // function returns; the component then wakes with its key in place.
        Scene::AwakeBatch batch(scene);
        GameObject& object = scene.CreateObject("Label");
        TextLabel& label = object.AddComponent<TextLabel>();
        LocalizedText& text = object.AddComponent<LocalizedText>();
        text.key = key;
        return label;
    }

    LocalizationService service{std::vector<StringTable>{StringTable::Parse(
        "Screens", "keys,en,de\nplay,Play,Spielen\nback,Back,\n", "Screens.csv")}};
    ScopedLocalizationService current{service};
    Scene scene;
};

TEST_F(LocalizedTextTest, ShowsItsTextFromWakingAndFollowsTheLocale) {
    TextLabel& play = MakeLabel("play");
    TextLabel& back = MakeLabel("back");
    TextLabel& missing = MakeLabel("nowhere");
    EXPECT_EQ(play.text(), "Play");

    scene.RunFrame(0.0f);
    service.SetSelectedLocale(Locale{"de"});
    EXPECT_EQ(play.text(), "Spielen");
    EXPECT_EQ(back.text(), "Back") << "an empty translation falls back to the default locale";
    EXPECT_EQ(missing.text(), "nowhere") << "a missing key shows itself";
}

}  // namespace
}  // namespace rollover::engine
