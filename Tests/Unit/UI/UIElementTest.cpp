#include "UI/UIElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/UI/Button.h"
#include "Flow/StateNames.h"
#include "Motion/Transparency.h"
#include "Unit/Controls/InteractionTestScene.h"

namespace rollover {
namespace {

using engine::GameObject;

// Elements on the game's services; the game starts in SELECT_LANGUAGE with no cube (ABSENT).
class UIElementTest : public ::testing::Test {
protected:
    struct Element {
        UIElement* element = nullptr;
        Transparency* transparency = nullptr;
        engine::Button* button = nullptr;  // none when made without one

        GameObject& object() const { return element->gameObject(); }
        // What the user sees: drawn at all, and whether clicks are taken.
        bool shown() const { return object().activeSelf() && transparency->visible; }
        bool clickable() const { return button && button->interactable && object().activeSelf(); }
    };

    Element Add(std::vector<GameState> gameStates, std::vector<CubeState> cubeStates,
                bool withButton = true) {
        Element made;
        engine::Scene::AwakeBatch batch(world.scene);
        GameObject& object = world.scene.CreateObject("Element");
        made.transparency = &object.AddComponent<Transparency>();
        if (withButton) {
            made.button = &object.AddComponent<engine::Button>();
        }
        made.element = &object.AddComponent<UIElement>();
        made.element->gameStates = std::move(gameStates);
        made.element->cubeStates = std::move(cubeStates);
        return made;
    }

    void Settle() { world.Advance(0.5f); }  // longer than any fade

    testing::InteractionTestScene world;
};

// Shown exactly when both current states are listed, an empty list listing every state; the
// element reacts to the states current when it starts, and again to every entry.
TEST_F(UIElementTest, ShownExactlyWhenBothCurrentStatesAreListed) {
    using G = GameState;
    using C = CubeState;
    struct Case {
        std::vector<G> gameStates;
        std::vector<C> cubeStates;
        G game;
        C cube;
        bool shown;
        G thenGame;
        C thenCube;
        bool thenShown;
    };
    const Case cases[] = {
        {{}, {}, G::MENU, C::ABSENT, true, G::HELP, C::FADE_OUT, true},
        {{G::PLAYING}, {}, G::PLAYING, C::FADE_IN, true, G::MENU, C::FADE_IN, false},
        {{G::PLAYING}, {C::PRESENT}, G::PLAYING, C::FADE_IN, false, G::PLAYING, C::PRESENT, true},
        {{}, {C::PRESENT, C::FADE_IN}, G::CREDITS, C::FADE_IN, true, G::CREDITS, C::ABSENT, false},
        {{G::MENU, G::SETTINGS},
         {},
         G::SETTINGS,
         C::ABSENT,
         true,
         G::SELECT_CUBE,
         C::ABSENT,
         false},
    };
    for (const Case& each : cases) {
        world.SetGameState(each.game);
        world.SetCubeState(each.cube);
        const Element element = Add(each.gameStates, each.cubeStates);
        Settle();
        const std::string label =
            std::string(NameOf(each.game)) + " " + std::string(NameOf(each.cube));
        EXPECT_EQ(element.shown(), each.shown) << label;
        EXPECT_EQ(element.clickable(), each.shown) << label;
        EXPECT_FLOAT_EQ(element.transparency->Alpha(), each.shown ? 1.0f : 0.0f) << label;

        world.SetGameState(each.thenGame);
        world.SetCubeState(each.thenCube);
        Settle();
        EXPECT_EQ(element.shown(), each.thenShown)
            << label << ", then " << NameOf(each.thenGame) << " " << NameOf(each.thenCube);
        world.scene.Destroy(element.object());
        world.Frame();
    }
    EXPECT_TRUE(world.errors.empty());
}

// The object is switched on before a fade-in begins and off only once a fade-out has ended;
// the button takes clicks only after the fade-in and stops at once when hiding begins.
TEST_F(UIElementTest, ShowingAndHidingFadeWithTheButtonFollowingTheFades) {
    world.SetGameState(GameState::MENU);
    const Element element = Add({GameState::PLAYING}, {});
    Settle();
    ASSERT_FALSE(element.object().activeSelf());

    world.SetGameState(GameState::PLAYING);
    EXPECT_TRUE(element.object().activeSelf());  // at once, before the fade runs
    world.Advance(0.15f);
    EXPECT_GT(element.transparency->Alpha(), 0.0f);
    EXPECT_LT(element.transparency->Alpha(), 1.0f);
    EXPECT_FALSE(element.button->interactable);  // not until the fade-in has ended
    world.Advance(0.2f);
    EXPECT_FLOAT_EQ(element.transparency->Alpha(), 1.0f);
    EXPECT_TRUE(element.button->interactable);

    world.SetGameState(GameState::HELP);
    EXPECT_FALSE(element.button->interactable);  // at once
    world.Advance(0.15f);
    EXPECT_TRUE(element.object().activeSelf());  // still fading out
    world.Advance(0.2f);
    EXPECT_FALSE(element.object().activeSelf());
    EXPECT_FLOAT_EQ(element.transparency->Alpha(), 0.0f);
}

TEST_F(UIElementTest, EnteringAListedStateAgainEndsAFadeInAtOnceThatReleasesTheButton) {
    world.SetGameState(GameState::PLAYING);
    const Element element = Add({GameState::PLAYING}, {});
    Settle();
    element.button->interactable = false;  // as if someone had switched it off
    world.SetGameState(GameState::PLAYING);
    EXPECT_FALSE(element.button->interactable);
    world.Frame(1.0f / 60.0f);  // an instant tween ends on the next frame
    EXPECT_TRUE(element.button->interactable);
    EXPECT_FLOAT_EQ(element.transparency->Alpha(), 1.0f);
}

// The last state entry decides: an element shown again while it fades out comes back from
// where its fade has got to, and one hidden again while it fades in goes; either way it ends as
// its lists say for the current states, its button with it.
TEST_F(UIElementTest, AnEntryDuringAFadeTurnsTheFadeBack) {
    world.SetGameState(GameState::PLAYING);
    const Element element = Add({GameState::PLAYING}, {});
    Settle();
    world.SetGameState(GameState::HELP);
    world.Advance(0.1f);
    const float reached = element.transparency->Alpha();
    world.SetGameState(GameState::PLAYING);
    world.Frame(1.0f / 60.0f);
    EXPECT_GT(element.transparency->Alpha(), reached) << "back from where it was, not from 0";
    Settle();
    EXPECT_TRUE(element.shown());
    EXPECT_TRUE(element.clickable());
    EXPECT_FLOAT_EQ(element.transparency->Alpha(), 1.0f);

    world.SetGameState(GameState::HELP);
    world.Advance(0.1f);
    world.SetGameState(GameState::PLAYING);
    world.Advance(0.1f);
    world.SetGameState(GameState::HELP);
    Settle();
    EXPECT_FALSE(element.shown());
    EXPECT_FALSE(element.button->interactable);
    EXPECT_FLOAT_EQ(element.transparency->Alpha(), 0.0f);
}

// A state entered in the same frame as a listed one hides the element: the fade-in asked for
// first, which ends only on the next frame, does not give the button back.
TEST_F(UIElementTest, AHideRightAfterAnEntryKeepsTheButtonOff) {
    world.SetGameState(GameState::MENU);
    const Element element = Add({GameState::MENU}, {});
    Settle();
    world.SetGameState(GameState::MENU);
    world.SetGameState(GameState::SETTINGS);
    world.Frame(1.0f / 60.0f);
    EXPECT_FALSE(element.button->interactable);
    Settle();
    EXPECT_FALSE(element.shown());
    EXPECT_FALSE(element.button->interactable);
}

// The widgets of a screen, which have no element of their own, take no press while the screen
// is not shown for the current states: from the moment it begins to fade out, while its object
// is still switched on.
TEST_F(UIElementTest, WidgetsOfAScreenOnItsWayOutTakeNoPress) {
    world.SetGameState(GameState::MENU);
    const Element screen = Add({GameState::MENU}, {}, false);
    GameObject& back = world.scene.CreateObject("Back", &screen.object().transform());
    auto& button = back.AddComponent<engine::Button>();
    int clicks = 0;
    button.OnClick.Subscribe([&clicks] { ++clicks; });
    Settle();
    EXPECT_TRUE(button.IsInteractable());

    world.SetGameState(GameState::SETTINGS);
    world.Advance(0.1f);
    ASSERT_TRUE(back.activeInHierarchy());
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(clicks, 0);

    world.SetGameState(GameState::MENU);  // shown again, already while it fades back in
    EXPECT_TRUE(button.IsInteractable());
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(clicks, 1);
}

// Disabled is dimmed and takes no clicks, also across hiding and showing; each of Enable and
// Disable does something only when it changes the element's state.
TEST_F(UIElementTest, DisablingDimsAndBlocksClicksIndependentlyOfShowing) {
    world.SetGameState(GameState::PLAYING);
    const Element element = Add({GameState::PLAYING}, {});
    Settle();
    element.element->disabledAlpha = 0.4f;
    element.element->Disable();
    EXPECT_FALSE(element.button->interactable);
    world.Advance(0.15f);
    EXPECT_GT(element.transparency->secondaryAlpha, 0.4f);  // dims over the fade duration
    Settle();
    EXPECT_FLOAT_EQ(element.transparency->secondaryAlpha, 0.4f);
    EXPECT_NEAR(element.transparency->CombinedAlpha(), 0.4f, 1e-6f);

    element.element->disabledAlpha = 0.1f;
    element.element->Disable();  // already disabled: nothing changes
    Settle();
    EXPECT_FLOAT_EQ(element.transparency->secondaryAlpha, 0.4f);

    world.SetGameState(GameState::HELP);
    Settle();
    world.SetGameState(GameState::PLAYING);
    Settle();
    EXPECT_TRUE(element.shown());
    EXPECT_FALSE(element.button->interactable);  // the fade-in's end checks the element is enabled
    EXPECT_NEAR(element.transparency->CombinedAlpha(), 0.4f, 1e-6f);

    element.element->Enable();
    EXPECT_TRUE(element.button->interactable);
    Settle();
    EXPECT_FLOAT_EQ(element.transparency->secondaryAlpha, 1.0f);
    EXPECT_FLOAT_EQ(element.transparency->CombinedAlpha(), 1.0f);
}

TEST_F(UIElementTest, EnablingAnEnabledElementLeavesAHiddenButtonAlone) {
    world.SetGameState(GameState::MENU);
    const Element element = Add({GameState::PLAYING}, {});
    Settle();
    ASSERT_FALSE(element.button->interactable);
    element.element->Enable();
    EXPECT_FALSE(element.button->interactable);
}

// A click switches the game state to the target, also when it is the current state: the
// state machine then announces the entry again. Without the flag or a button, clicks switch
// nothing.
TEST_F(UIElementTest, AClickSwitchesTheGameStateWhenAskedTo) {
    world.SetGameState(GameState::MENU);
    const Element toSettings = Add({}, {});
    toSettings.element->changeStateOnClick = true;
    toSettings.element->targetState = GameState::SETTINGS;
    const Element toMenu = Add({}, {});
    toMenu.element->changeStateOnClick = true;  // targetState stays MENU
    const Element plain = Add({}, {});
    const Element bare = Add({}, {}, false);
    bare.element->changeStateOnClick = true;
    bare.element->targetState = GameState::CREDITS;
    Settle();
    std::vector<GameState> entered;
    world.gameManager->StateProvider().OnStateEnter.Subscribe(
        [&entered](GameState state) { entered.push_back(state); });

    plain.button->Click();
    EXPECT_TRUE(entered.empty());
    toSettings.button->Click();
    EXPECT_EQ(world.gameManager->StateProvider().State(), GameState::SETTINGS);
    Settle();
    toMenu.button->Click();
    Settle();
    toMenu.button->Click();  // MENU again
    EXPECT_EQ(entered,
              (std::vector<GameState>{GameState::SETTINGS, GameState::MENU, GameState::MENU}));
    EXPECT_TRUE(world.errors.empty());
}

// Gone, an element hears no more state entries.
TEST_F(UIElementTest, ADestroyedElementIsLeftOutOfLaterStateEntries) {
    world.SetGameState(GameState::PLAYING);
    const Element element = Add({GameState::PLAYING}, {});
    Settle();
    world.scene.Destroy(element.object());
    world.Frame();
    world.SetGameState(GameState::MENU);
    world.SetCubeState(CubeState::PRESENT);
    Settle();
    EXPECT_TRUE(world.errors.empty());
}

}  // namespace
}  // namespace rollover
