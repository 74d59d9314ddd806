// A first start in the real main scene, by pointer through the UI event system: the language,
// the privacy policy, the settings, and the HUD's undo and menu buttons.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Controls/Arrow.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Data/DataLoader.h"
#include "Engine/Localization/LocalizationService.h"
#include "Engine/Prefs/PreferenceStore.h"
#include "Engine/Render/Camera.h"
#include "Engine/Runtime/FrameLoop.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/TextLabel.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/MusicPlayer.h"
#include "Flow/SfxPlayer.h"
#include "Game/GameComponents.h"
#include "Motion/Transparency.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Player.h"
#include "Puzzle/PlayerEvents.h"
#include "Scenario/MainSceneTest.h"

namespace rollover::testing {
namespace {

class FirstStartTest : public MainSceneTest {
protected:
    FirstStartTest() {
        LoadMainScene();
        Wait(0.5f);
    }

    // Taps the widget's middle once it takes the pointer (its screen has faded in).
    void Click(const std::string& name) {
        const engine::Selectable* widget = Object(name).GetComponent<engine::Selectable>();
        ASSERT_NE(widget, nullptr) << name;
        for (int frame = 0; frame < 120 && !widget->IsInteractable(); ++frame) {
            loop.Step(kFrame);
        }
        ASSERT_TRUE(widget->IsInteractable()) << name;
        Tap(At(name));
    }

    std::string Text(const std::string& name) {
        return Object(name).GetComponent<engine::TextLabel>()->text();
    }
    // The child of that name of a uniquely named object.
    engine::GameObject& Child(const std::string& parent, const std::string& name) {
        for (engine::Transform* child : Object(parent).transform().children()) {
            if (child->gameObject().name() == name) {
                return child->gameObject();
            }
        }
        throw std::runtime_error("no child \"" + name + "\" of \"" + parent + "\"");
    }
    engine::Int3 PlayerField() const {
        return CubeManager::Get().ActiveCube()->Player()->Field()->Position();
    }
};

TEST_F(FirstStartTest, LanguagePrivacyAndSettingsByPointer) {
    ASSERT_EQ(state(), GameState::SELECT_LANGUAGE);

    Click("Language de");
    EXPECT_EQ(state(), GameState::PRIVACY_POLICY);
    EXPECT_EQ(store().GetString("LANGUAGE", ""), "de");
    EXPECT_EQ(Text("Privacy Title"), "Datenschutz");

    Click("Accept Privacy Policy");
    EXPECT_EQ(state(), GameState::MENU);
    EXPECT_EQ(store().GetInt("PRIVACY_POLICY_ACCEPTED", 0), 1);
    Wait(0.1f);
    EXPECT_EQ(scene.Find("Select Language"), nullptr) << "gone once the menu is reached";

    // The menu's way into the settings is another screen's; go there directly.
    GameManager::Get().StateProvider().SetState(GameState::SETTINGS);
    Wait(0.5f);
    EXPECT_EQ(Text("Settings Title"), "Optionen");
    const auto border = [&](const std::string& code) {
        return Child("Settings Language " + code, "Border")
            .GetComponent<Transparency>()
            ->CombinedAlpha();
    };
    EXPECT_GT(border("de"), 0.0f);
    EXPECT_EQ(border("fr"), 0.0f);

    // Drag the music volume from full to 0.3: the music follows, the effects do not, and the
    // value is stored when the pointer lets go.
    const engine::AudioSource& music = *Object("Music Player").GetComponent<engine::AudioSource>();
    const engine::AudioSource& effects = *Object("SFX Player").GetComponent<engine::AudioSource>();
    ASSERT_FLOAT_EQ(music.volume(), 1.0f);
    input().PointerDown(At("Music Volume", {0.9f, 0.5f}));
    loop.Step(kFrame);
    input().PointerMove(At("Music Volume", {0.3f, 0.5f}));
    loop.Step(kFrame);
    EXPECT_NEAR(music.volume(), 0.3f, 0.01f);
    EXPECT_FALSE(store().HasKey("MUSIC_VOLUME")) << "stored only on release";
    input().PointerUp(At("Music Volume", {0.3f, 0.5f}));
    loop.Step(kFrame);
    EXPECT_NEAR(store().GetFloat("MUSIC_VOLUME", 1.0f), 0.3f, 0.01f);
    EXPECT_FLOAT_EQ(effects.volume(), 1.0f);

    Click("Settings Language fr");
    EXPECT_EQ(store().GetString("LANGUAGE", ""), "fr");
    EXPECT_EQ(localization.SelectedLocale().code, "fr");
    EXPECT_EQ(Text("Settings Title"), "Réglages");
    Wait(0.5f);
    EXPECT_EQ(border("de"), 0.0f);
    EXPECT_GT(border("fr"), 0.0f);

    ASSERT_TRUE(Child("Dialogues Toggle", "On").activeSelf());
    Click("Dialogues Toggle");
    EXPECT_EQ(store().GetInt("DIALOGUES", 1), 0);
    EXPECT_FALSE(Child("Dialogues Toggle", "On").activeSelf());

    Click("Settings Back");
    EXPECT_EQ(state(), GameState::MENU);
}

// In play the undo button takes a roll back; the small cube between the arrows answers a press
// only while the arrows are shown, and the menu button leaves play.
TEST_F(FirstStartTest, TheHudUndoesARollAndTheSmallCubeOnlyAnswersInPlay) {
    store().SetString("LANGUAGE", "en");
    GameManager::Get().StateProvider().SetState(GameState::PLAYING);
    for (int frame = 0;
         frame < 600 && CubeManager::Get().StateProvider().State() != CubeState::PRESENT; ++frame) {
        loop.Step(kFrame);
    }
    Wait(1.0f);
    int smallCubePresses = 0;
    InputEvents::Get().OnArrowPlaneCube.Subscribe([&] { ++smallCubePresses; });
    const engine::Camera& arrowCamera = *Object("Arrow Camera").GetComponent<engine::Camera>();
    const engine::Float3 cube =
        arrowCamera.WorldToScreenPoint(Object("Arrow Plane Cube").transform().position());
    const engine::Float2 smallCube{cube.x, cube.y};
    Tap(smallCube);
    EXPECT_EQ(smallCubePresses, 1);

    EXPECT_FALSE(Object("Undo Button").GetComponent<engine::Selectable>()->IsInteractable())
        << "nothing to undo yet";
    const engine::Int3 start = PlayerField();
    const Arrow* shown = nullptr;
    for (const Arrow* arrow : Object("Arrow Plane").GetComponentsInChildren<Arrow>()) {
        if (arrow->interactable) {
            shown = arrow;
        }
    }
    ASSERT_NE(shown, nullptr);
    const engine::Float3 arrowAt = shown->transform().position();
    Tap({arrowAt.x, arrowAt.y});
    Wait(2.0f);
    ASSERT_NE(PlayerField(), start);
    Click("Undo Button");
    Wait(2.0f);
    EXPECT_EQ(PlayerField(), start);

    Click("Menu Button");
    EXPECT_EQ(state(), GameState::MENU);
    Wait(1.0f);
    Tap(smallCube);
    EXPECT_EQ(smallCubePresses, 1) << "the small cube was pressed in the menu";
}

}  // namespace
}  // namespace rollover::testing
