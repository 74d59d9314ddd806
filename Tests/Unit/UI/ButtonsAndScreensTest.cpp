/*
 * Runs the game's buttons and screens in a small test scene and watches what a click changes: the
 * game state, the stored preferences, the selected locale and how the buttons look. Objects are
 * built inside an AwakeBatch, so their fields can be filled in before they wake; a frame then
 * starts them, and only after that do the tests click or change states. Many effects need further
 * frames or some advanced time before they can be read. Errors raised by components gather in
 * world.errors, which tests expect to be empty unless they provoke one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Data/DataLoader.h"
#include "Engine/Localization/LocalizationService.h"
#include "Engine/Localization/StringTable.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Button.h"
#include "Flow/LocalizationManager.h"
#include "Flow/PlayerDataProvider.h"
#include "Motion/Transparency.h"
#include "UI/PlayButton.h"
#include "UI/PrivacyPolicyAcceptButton.h"
#include "UI/Settings/ButtonBinder.h"
#include "UI/Settings/InitialLanguageButton.h"
#include "UI/Settings/LanguageButton.h"
#include "UI/Settings/SelectLanguage.h"
#include "UI/UndoButton.h"
#include "Unit/Controls/InteractionTestScene.h"

namespace rollover {
namespace {

using engine::GameObject;

// The game's services with a localization service of English, German and French; the game
// starts in SELECT_LANGUAGE with no cube.
class ButtonsAndScreensTest : public ::testing::Test {
protected:
    // The body runs after all members exist, so the localization service is already in place when
    // the manager wakes.
    ButtonsAndScreensTest() {
        engine::Scene::AwakeBatch batch(world.scene);
        world.scene.CreateObject("Localization Manager").AddComponent<LocalizationManager>();
    }

    // A component with a button on its own object, started.
    template <class C>
    C& AddButton(const std::string& name) {
        // A pointer, because the component is made inside the scope of the batch but returned
        // after it. The batch has to end before the frame runs.
        C* made = nullptr;
        {
            engine::Scene::AwakeBatch batch(world.scene);
            GameObject& object = world.scene.CreateObject(name);
            // Added before C, so the button is already on the object when C arrives.
            object.AddComponent<engine::Button>();
            made = &object.AddComponent<C>();
        }
        world.Frame();
        return *made;
    }
    // Finds the button through the component's own object and does not check for its absence, so
    // it suits only components that share their object with a Button.
    static bool Click(engine::Component& component) {
        return component.gameObject().GetComponent<engine::Button>()->Click();
    }

    PlayerDataProvider& prefs() { return PlayerDataProvider::Get(); }
    GameState state() const { return world.gameManager->StateProvider().State(); }
    const std::string& locale() const { return service.SelectedLocale().code; }

    // The header row names the locales; English comes first and is the one selected until a test
    // changes it.
    engine::LocalizationService service{std::vector<engine::StringTable>{
        engine::StringTable::Parse("UI", "keys,en,de,fr\nplay,Play,Spielen,Jouer\n", "UI.csv")}};
    engine::ScopedLocalizationService serviceScope{service};
    // Declared last, hence destroyed first: the scene and its components are gone before the
    // localization service they use.
    testing::InteractionTestScene world;
};

// A first start: the chosen language switches at once, is stored, and the privacy policy
// follows; accepting it is stored.
TEST_F(ButtonsAndScreensTest, TheFirstStartButtonsChooseTheLanguageAndAcceptThePolicy) {
    auto& german = AddButton<InitialLanguageButton>("Deutsch");
    // Set after the button has started, so it has to read its locale at the click and not before.
    german.locale = "de";
    auto& accept = AddButton<PrivacyPolicyAcceptButton>("Accept");
    ASSERT_EQ(state(), GameState::SELECT_LANGUAGE);

    ASSERT_TRUE(Click(german));
    EXPECT_EQ(locale(), "de");
    EXPECT_EQ(prefs().Get<std::string>(PlayerPrefKey::LANGUAGE, ""), "de");
    EXPECT_EQ(state(), GameState::PRIVACY_POLICY);

    // The fallback passed here is false, so this holds while nothing has been stored yet.
    EXPECT_FALSE(prefs().Get<bool>(PlayerPrefKey::PRIVACY_POLICY_ACCEPTED, false));
    ASSERT_TRUE(Click(accept));
    EXPECT_TRUE(prefs().Get<bool>(PlayerPrefKey::PRIVACY_POLICY_ACCEPTED, false));
    EXPECT_EQ(state(), GameState::PRIVACY_POLICY) << "what follows is authored on the button";
    EXPECT_TRUE(world.errors.empty());
}

// An unknown locale fails before anything is stored or the state changes.
TEST_F(ButtonsAndScreensTest, AnInitialLanguageButtonWithAnUnknownLocaleChangesNothing) {
    auto& wrong = AddButton<InitialLanguageButton>("Wrong");
    // Differs from a known locale only in its capitals, which shows that codes are matched
    // exactly.
    wrong.locale = "DE";
    std::vector<PlayerPrefKey> writes;
    // Subscribed after the button has started, so the list holds only what the click itself
    // writes.
    prefs().OnSet.Subscribe([&](PlayerPrefKey key) { writes.push_back(key); });

    // The result is left unchecked: what counts is that nothing changed and that the error was
    // reported.
    Click(wrong);
    EXPECT_EQ(locale(), "en");
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(state(), GameState::SELECT_LANGUAGE);
    ASSERT_EQ(world.errors.size(), 1u);
    EXPECT_NE(world.errors[0].find("Invalid locale name: DE"), std::string::npos);
}

// The language screen is gone once the game reaches the menu, at once when it starts there.
TEST_F(ButtonsAndScreensTest, TheLanguageScreenDestroysItselfInTheMenu) {
    // The first round creates the screen in the language selection, the second with the menu
    // already reached.
    for (const bool startsInMenu : {false, true}) {
        if (startsInMenu) {
            world.SetGameState(GameState::MENU);
        }
        // Reads as null once the object is destroyed, where a plain pointer would be left
        // dangling.
        engine::Ref<GameObject> screen;
        {
            engine::Scene::AwakeBatch batch(world.scene);
            GameObject& object = world.scene.CreateObject("Select Language");
            object.AddComponent<SelectLanguage>();
            screen = &object;
        }
        // Two frames, one for the screen to start and one for a destruction that follows from it.
        world.Frame();
        world.Frame();
        EXPECT_EQ(screen.Get() == nullptr, startsInMenu);
        // A state other than the menu must leave a living screen alone.
        world.SetGameState(GameState::PRIVACY_POLICY);
        world.Frame();
        EXPECT_EQ(screen.Get() == nullptr, startsInMenu);
        world.SetGameState(GameState::MENU);
        world.Frame();
        EXPECT_EQ(screen.Get(), nullptr);
        // Back to where the fixture began, so that the second round enters the menu anew.
        world.SetGameState(GameState::SELECT_LANGUAGE);
    }
    EXPECT_TRUE(world.errors.empty());
}

// Each language button of the settings shows its border exactly while its code is stored, and
// every stored preference makes it look again.
TEST_F(ButtonsAndScreensTest, LanguageButtonsBorderTheStoredLanguageOnly) {
    // Plain pointers to components that the scene owns; they stay valid because the test destroys
    // no object.
    struct Language {
        ButtonBinder* binder = nullptr;
        Transparency* border = nullptr;
        bool bordered() const { return border->visible; }
    };
    std::vector<Language> languages;
    {
        engine::Scene::AwakeBatch batch(world.scene);
        for (const char* code : {"en", "de", "fr"}) {
            Language made;
            made.border = &world.scene.CreateObject("Border").AddComponent<Transparency>();
            GameObject& object = world.scene.CreateObject(code);
            object.AddComponent<engine::Button>();
            made.binder = &object.AddComponent<ButtonBinder>();
            // Key and value are filled in before the batch ends, so the binder has them when it
            // wakes.
            made.binder->key = PlayerPrefKey::LANGUAGE;
            made.binder->value = code;
            object.AddComponent<LanguageButton>().borderTransparency = made.border;
            languages.push_back(made);
        }
    }
    // Lets half a second pass before reading, so that a change has reached the borders, and
    // returns them in the order en, de, fr.
    const auto bordered = [&] {
        world.Advance(0.5f);
        std::vector<bool> shown;
        for (const Language& language : languages) {
            shown.push_back(language.bordered());
        }
        return shown;
    };
    EXPECT_EQ(bordered(), (std::vector<bool>{false, false, false})) << "nothing stored";

    // Index 1 is German. The test never assigns the binder's button, so the binder must have found
    // the one on its own object.
    ASSERT_TRUE(languages[1].binder->button->Click());
    EXPECT_EQ(bordered(), (std::vector<bool>{false, true, false}));

    // A volume stored re-checks every border without changing them; another language moves it.
    prefs().Set(PlayerPrefKey::MUSIC_VOLUME, 0.5f);
    EXPECT_EQ(bordered(), (std::vector<bool>{false, true, false}));
    // Stored directly and not by a click: the borders follow the preference, whoever sets it.
    prefs().Set(PlayerPrefKey::LANGUAGE, "fr");
    EXPECT_EQ(bordered(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(world.errors.empty());
}

// Play on a returning user's first cube, with dialogues off and no help clip, goes to play.
TEST_F(ButtonsAndScreensTest, ThePlayButtonLeavesTheMenu) {
    world.LoadCube(testing::kSolidCube);
    world.SetGameState(GameState::MENU);
    prefs().Set(PlayerPrefKey::DIALOGUES, false);
    // The cube, the menu state and the preference are in place before the button exists.
    auto& play = AddButton<PlayButton>("Play");
    ASSERT_TRUE(Click(play));
    EXPECT_EQ(state(), GameState::PLAYING);
}

// The undo button is usable exactly while there is a move to undo and no move is running.
TEST_F(ButtonsAndScreensTest, TheUndoButtonFollowsTheMovesAndTheHistory) {
    world.LoadCube(testing::kSolidCube);
    world.SetCubeState(CubeState::PRESENT);
    UndoButton* undo = nullptr;
    {
        engine::Scene::AwakeBatch batch(world.scene);
        GameObject& object = world.scene.CreateObject("Undo Button");
        object.AddComponent<Transparency>();
        object.AddComponent<engine::Button>();
        undo = &object.AddComponent<UndoButton>();
        // Names the game states in which the button is offered; the test enters this one only
        // after the button has started.
        undo->gameStates = {GameState::PLAYING};
    }
    world.Frame();
    engine::Button& button = *undo->gameObject().GetComponent<engine::Button>();
    Transparency& look = *undo->gameObject().GetComponent<Transparency>();
    // Both flags are needed: one belongs to the engine's button, the other to the undo component.
    const auto usable = [&] { return button.interactable && undo->activable; };

    world.SetGameState(GameState::PLAYING);
    world.Advance(0.5f);
    EXPECT_FALSE(usable()) << "nothing to undo yet";
    // The look follows along: dimmed to disabledAlpha while unusable, and back to 1 once there is
    // a move to undo.
    EXPECT_FLOAT_EQ(look.secondaryAlpha, undo->disabledAlpha);

    world.input->RollMove({1, 0, 0});
    // A single frame leaves the roll unfinished, so the button must stay off although a move has
    // begun; the second that follows lets it end.
    world.Frame();
    EXPECT_FALSE(usable()) << "while the player rolls";
    world.Advance(1.0f);
    EXPECT_TRUE(usable());
    EXPECT_FLOAT_EQ(look.secondaryAlpha, 1.0f);

    // Undoing is a running move too, which keeps the button off at first. Once it has ended the
    // history is empty, so the button stays off for the other reason.
    world.input->Undo();
    world.Frame();
    EXPECT_FALSE(usable());
    world.Advance(1.0f);
    EXPECT_FALSE(usable()) << "back at the start of the cube";
    EXPECT_TRUE(world.errors.empty());
}

// The screens as a scene file authors them, under the names and fields it uses.
TEST_F(ButtonsAndScreensTest, ScenesAuthorTheButtonsAndScreens) {
    // The roots come back in the order of the text: the language screen, Accept, Play and Undo at
    // indices 0 to 3. The French button is not a root but the first child of the screen.
    const auto roots = engine::DataLoader().LoadSceneText(world.scene, R"({ "objects": [
        { "name": "Select Language", "components": [ { "type": "SelectLanguage" } ], "children": [
            { "name": "Francais", "components": [ { "type": "Button" },
                { "type": "InitialLanguageButton", "locale": "fr" } ] } ] },
        { "name": "Accept", "components": [
            { "type": "Button" }, { "type": "PrivacyPolicyAcceptButton" } ] },
        { "name": "Play", "components": [ { "type": "Button" }, { "type": "PlayButton" } ] },
        { "name": "Undo", "components": [ { "type": "Transparency" }, { "type": "Button" },
            { "type": "UndoButton", "gameStates": ["PLAYING"], "disabledAlpha": 0.25 } ] } ] })",
                                                          "Screens.json");
    world.Frame();
    const auto& undo = *roots[3]->GetComponent<UndoButton>();
    EXPECT_EQ(undo.gameStates, (std::vector<GameState>{GameState::PLAYING}));
    EXPECT_FLOAT_EQ(undo.disabledAlpha, 0.25f);
    EXPECT_NE(roots[1]->GetComponent<PrivacyPolicyAcceptButton>(), nullptr);
    EXPECT_NE(roots[2]->GetComponent<PlayButton>(), nullptr);

    GameObject& french = roots[0]->transform().GetChild(0)->gameObject();
    ASSERT_TRUE(french.GetComponent<engine::Button>()->Click());
    EXPECT_EQ(locale(), "fr");
    world.SetGameState(GameState::MENU);
    world.Frame();
    // The screen takes its children with it, so the reference to the French button must not be
    // used from here on.
    EXPECT_EQ(world.scene.Find("Select Language"), nullptr);
    EXPECT_TRUE(world.errors.empty());
}

}  // namespace
}  // namespace rollover
