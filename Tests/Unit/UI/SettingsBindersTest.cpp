#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Data/DataLoader.h"
#include "Engine/Data/Registration.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Flow/PlayerDataProvider.h"
#include "Flow/SfxPlayer.h"
#include "Flow/SoundPlayer.h"
#include "UI/Settings/ButtonBinder.h"
#include "UI/Settings/LanguageButton.h"
#include "UI/Settings/SliderBinder.h"
#include "UI/Settings/ToggleBinder.h"
#include "Unit/Controls/InteractionTestScene.h"

namespace rollover {
namespace {

using engine::GameObject;

// What a binder's onChange delivered, in order, as the level designer's bound calls see it.
struct ChangeRecorder : engine::Component {
    std::vector<std::string> received;
    void TakeFloat(float value) { received.push_back(std::to_string(value).substr(0, 4)); }
    void TakeBool(bool value) { received.emplace_back(value ? "on" : "off"); }
    void TakeString(const std::string& value) { received.push_back(value); }
};

// Binders on widgets of a screen-space canvas, on the game's services; every preference write is
// recorded with its key.
class SettingsBindersTest : public ::testing::Test {
protected:
    SettingsBindersTest() {
        engine::Register<ChangeRecorder>("ChangeRecorder")
            .Method("TakeFloat", &ChangeRecorder::TakeFloat)
            .Method("TakeBool", &ChangeRecorder::TakeBool)
            .Method("TakeString", &ChangeRecorder::TakeString);
        recorder = &world.scene.CreateObject("Recorder").AddComponent<ChangeRecorder>();
        prefs().OnSet.Subscribe([this](PlayerPrefKey key) { writes.push_back(key); });
    }

    PlayerDataProvider& prefs() { return PlayerDataProvider::Get(); }

    template <class Widget, class Binder>
    Binder& Add(PlayerPrefKey key, std::string_view recorderMethod) {
        engine::Scene::AwakeBatch batch(world.scene);
        GameObject& object = world.scene.CreateObject("Control", &canvas.transform());
        object.transform().SetPosition({kCentre.x, kCentre.y, 0.0f});
        object.AddComponent<engine::RectTransform>().size = {kWidth, 40.0f};
        object.AddComponent<Widget>();
        Binder& binder = object.AddComponent<Binder>();
        binder.key = key;
        binder.onChange.AddCall(*recorder, recorderMethod);
        return binder;
    }
    SliderBinder& AddSlider(PlayerPrefKey key) {
        return Add<engine::Slider, SliderBinder>(key, "TakeFloat");
    }
    ToggleBinder& AddToggle(PlayerPrefKey key) {
        return Add<engine::Toggle, ToggleBinder>(key, "TakeBool");
    }

    // The screen point of a slider value (the slider spans kWidth around kCentre, 0 to 1).
    static engine::Float2 At(float value) {
        return {kCentre.x - kWidth / 2.0f + value * kWidth, kCentre.y};
    }

    static constexpr engine::Float2 kCentre{540.0f, 900.0f};
    static constexpr float kWidth = 400.0f;

    testing::InteractionTestScene world;
    GameObject& canvas = world.scene.CreateObject("Canvas");
    ChangeRecorder* recorder = nullptr;
    std::vector<PlayerPrefKey> writes;
};

// Nothing stored: a toggle starts on and a slider at 1, whatever the scene set, and showing the
// default neither stores it nor raises onChange.
TEST_F(SettingsBindersTest, UnstoredKeysShowTheDefaultsWithoutStoringOrNotifying) {
    SliderBinder& slider = AddSlider(PlayerPrefKey::MUSIC_VOLUME);
    slider.slider->SetValueWithoutNotify(0.2f);
    ToggleBinder& toggle = AddToggle(PlayerPrefKey::DIALOGUES);
    toggle.toggle->SetIsOnWithoutNotify(false);
    world.Frame();

    EXPECT_FLOAT_EQ(slider.slider->value(), 1.0f);
    EXPECT_TRUE(toggle.toggle->isOn());
    EXPECT_TRUE(writes.empty());
    EXPECT_TRUE(recorder->received.empty());
    EXPECT_TRUE(world.errors.empty());
}

TEST_F(SettingsBindersTest, StoredValuesAreShownAtStart) {
    world.platform.platform().preferences().SetFloat("SFX_VOLUME", 0.4f);
    world.platform.platform().preferences().SetInt("DIALOGUES", 0);
    SliderBinder& slider = AddSlider(PlayerPrefKey::SFX_VOLUME);
    ToggleBinder& toggle = AddToggle(PlayerPrefKey::DIALOGUES);
    world.Frame();

    EXPECT_FLOAT_EQ(slider.slider->value(), 0.4f);
    EXPECT_FALSE(toggle.toggle->isOn());
    EXPECT_TRUE(writes.empty());
}

// The volume follows the thumb through onChange (here into the effects player, as the settings
// screen binds it) and the final value is stored once, when the pointer lets go.
TEST_F(SettingsBindersTest, DraggingASliderNotifiesEveryValueAndStoresOnRelease) {
    SliderBinder& slider = AddSlider(PlayerPrefKey::SFX_VOLUME);
    SfxPlayer& sfx = SfxPlayer::Get();
    slider.onChange.AddCall(sfx, "SetBaseVolume");
    world.Frame();

    world.pointer().PointerDown(At(0.7f));
    world.Frame();
    world.pointer().PointerMove(At(0.5f));
    world.Frame();
    world.pointer().PointerMove(At(0.3f));
    world.Frame();
    EXPECT_TRUE(writes.empty()) << "nothing is stored while the slider is held";
    world.pointer().PointerUp(At(0.3f));
    world.Frame();

    EXPECT_EQ(recorder->received, (std::vector<std::string>{"0.70", "0.50", "0.30"}));
    EXPECT_EQ(writes, (std::vector<PlayerPrefKey>{PlayerPrefKey::SFX_VOLUME}));
    EXPECT_NEAR(prefs().Get<float>(PlayerPrefKey::SFX_VOLUME, 1.0f), 0.3f, 1e-5f);
    EXPECT_NEAR(sfx.gameObject().GetComponent<engine::AudioSource>()->volume(), 0.3f, 1e-5f);
    EXPECT_TRUE(world.errors.empty());
}

// A write of the key made elsewhere moves the slider and reaches onChange, but the slider does
// not store it again; a write of another key leaves the binder alone.
TEST_F(SettingsBindersTest, ASliderFollowsWritesOfItsKeyOnly) {
    SliderBinder& slider = AddSlider(PlayerPrefKey::MUSIC_VOLUME);
    world.Frame();

    prefs().Set(PlayerPrefKey::MUSIC_VOLUME, 0.5f);
    EXPECT_FLOAT_EQ(slider.slider->value(), 0.5f);
    EXPECT_EQ(recorder->received, (std::vector<std::string>{"0.50"}));
    EXPECT_EQ(writes.size(), 1u);

    slider.slider->SetValueWithoutNotify(0.2f);
    prefs().Set(PlayerPrefKey::SFX_VOLUME, 0.9f);
    prefs().Set(PlayerPrefKey::LANGUAGE, "de");
    EXPECT_FLOAT_EQ(slider.slider->value(), 0.2f);
    EXPECT_EQ(recorder->received.size(), 1u);
}

// DIALOGUES switched off by a dialogue's action turns the toggle off and tells onChange; the
// toggle stores the same value once more and the echo ends there.
TEST_F(SettingsBindersTest, AToggleFollowsAWriteElsewhereAndTheEchoEnds) {
    ToggleBinder& toggle = AddToggle(PlayerPrefKey::DIALOGUES);
    world.Frame();

    prefs().Set(PlayerPrefKey::DIALOGUES, false);
    EXPECT_FALSE(toggle.toggle->isOn());
    EXPECT_EQ(recorder->received, (std::vector<std::string>{"off"}));
    EXPECT_EQ(writes, (std::vector<PlayerPrefKey>(2, PlayerPrefKey::DIALOGUES)));
    EXPECT_FALSE(prefs().Get<bool>(PlayerPrefKey::DIALOGUES, true));
    EXPECT_EQ(world.platform.platform().preferences().GetInt("DIALOGUES", 7), 0);
}

// The user's changes of the toggle are each stored and passed on.
TEST_F(SettingsBindersTest, AToggleStoresEveryChangeOfTheUser) {
    ToggleBinder& toggle = AddToggle(PlayerPrefKey::DIALOGUES);
    world.Frame();

    toggle.toggle->SetIsOn(false);
    EXPECT_FALSE(prefs().Get<bool>(PlayerPrefKey::DIALOGUES, true));
    toggle.toggle->SetIsOn(true);
    EXPECT_TRUE(prefs().Get<bool>(PlayerPrefKey::DIALOGUES, false));
    EXPECT_EQ(writes.size(), 2u);
    EXPECT_EQ(recorder->received, (std::vector<std::string>{"off", "on"}));
}

// A language button binder stores its code on each click and then passes it on; it shows
// nothing, so its default never appears and a write of LANGUAGE elsewhere changes nothing.
TEST_F(SettingsBindersTest, AButtonBinderStoresItsValueOnEachClick) {
    ButtonBinder& binder = Add<engine::Button, ButtonBinder>(PlayerPrefKey::LANGUAGE, "TakeString");
    binder.value = "fr";
    world.Frame();
    EXPECT_TRUE(writes.empty());

    prefs().Set(PlayerPrefKey::LANGUAGE, "de");
    EXPECT_TRUE(recorder->received.empty());
    ASSERT_TRUE(binder.button->Click());
    ASSERT_TRUE(binder.button->Click());

    EXPECT_EQ(prefs().Get<std::string>(PlayerPrefKey::LANGUAGE, ""), "fr");
    EXPECT_EQ(writes, (std::vector<PlayerPrefKey>(3, PlayerPrefKey::LANGUAGE)));
    EXPECT_EQ(recorder->received, (std::vector<std::string>{"fr", "fr"}));
    EXPECT_TRUE(world.errors.empty());
}

// The settings as a scene file authors them: the volume slider's onChange drives a sound player,
// the dialogue toggle and a language button bind their keys, the button its border.
TEST_F(SettingsBindersTest, ScenesAuthorTheBindersAndTheirEvents) {
    world.platform.platform().preferences().SetInt("DIALOGUES", 0);
    world.platform.platform().preferences().SetString("LANGUAGE", "de");
    const auto roots = engine::DataLoader().LoadSceneText(world.scene, R"({ "objects": [
        { "name": "Music", "components": [
            { "type": "AudioSource" }, { "type": "SoundPlayer", "volumeKey": "MUSIC_VOLUME" } ] },
        { "name": "Music Slider", "components": [
            { "type": "RectTransform", "size": [400, 40] }, { "type": "Slider" },
            { "type": "SliderBinder", "key": "MUSIC_VOLUME", "onChange": [
                { "target": "Music", "component": "SoundPlayer", "method": "SetBaseVolume" } ] } ] },
        { "name": "Dialogues", "components": [
            { "type": "RectTransform" }, { "type": "Toggle" },
            { "type": "ToggleBinder", "key": "DIALOGUES" } ] },
        { "name": "Border", "id": "border", "components": [ { "type": "Transparency" } ] },
        { "name": "Deutsch", "components": [
            { "type": "RectTransform" }, { "type": "Button" },
            { "type": "ButtonBinder", "key": "LANGUAGE", "value": "de" },
            { "type": "LanguageButton", "borderTransparency": "#border" } ] } ] })",
                                                          "Settings.json");
    world.Advance(0.5f);
    auto& slider = *roots[1]->GetComponent<SliderBinder>();
    const auto& music = *roots[0]->GetComponent<engine::AudioSource>();

    EXPECT_FALSE(roots[2]->GetComponent<engine::Toggle>()->isOn());
    EXPECT_TRUE(roots[3]->GetComponent<Transparency>()->visible);
    EXPECT_EQ(roots[4]->GetComponent<ButtonBinder>()->value, "de");
    slider.slider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(music.volume(), 0.4f);
    EXPECT_TRUE(writes.empty());
    EXPECT_TRUE(world.errors.empty());
}

}  // namespace
}  // namespace rollover
