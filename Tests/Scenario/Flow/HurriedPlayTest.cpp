// A player in a hurry, through the real main scene and the pointer: taps and keys during the
// transitions (a won cube's fade-out, the next cube's title and fade-in, the stories around them)
// never lose a win, count one twice, skip a cube or take a screen away.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Controls/Arrow.h"
#include "Dialogue/DialogueOptionButton.h"
#include "Dialogue/DialogueTextRenderer.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextLabel.h"
#include "Engine/UI/UIEventSystem.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/StateNames.h"
#include "Motion/Transparency.h"
#include "Puzzle/Cube.h"
#include "Puzzle/Model/Solver.h"
#include "Puzzle/PlayerEvents.h"
#include "Scenario/MainSceneTest.h"
#include "UI/CubeTitle.h"

namespace rollover::testing {
namespace {

// A returning player in the menu, in the fixtures' nine worlds of one-field cubes: 1-1 has an
// intro and an outro, 1-3 a help clip, 9-5 an outro.
class HurriedPlayTest : public MainSceneTest {
protected:
    void Start(const char* lastCube, bool dialogues) {
        store().SetString("LANGUAGE", "en");
        store().SetInt("PRIVACY_POLICY_ACCEPTED", 1);
        store().SetString("LAST_CUBE", lastCube);
        store().SetInt("DIALOGUES", dialogues ? 1 : 0);
        LoadMainScene();
        CubeManager::Get().ReadWorlds(std::filesystem::path(ROLLOVER_FIXTURES_DIR) / "Worlds" /
                                      "Nine.json");
        GameManager::Get().StateProvider().OnStateEnter.Subscribe(
            [this](GameState entered) { entered_.emplace_back(NameOf(entered)); });
        Wait(0.5f);
    }

    static CubeState cubeState() { return CubeManager::Get().StateProvider().State(); }
    static std::string cube() { return CubeManager::Get().CubeIdentifier().ToString(); }
    std::string progress() { return store().GetString("LAST_CUBE", ""); }

    // Steps frames until `done` holds, for at most `seconds`; whether it came to hold.
    bool WaitFor(const std::function<bool()>& done, float seconds) {
        for (float waited = 0.0f; waited < seconds && !done(); waited += kFrame) {
            loop.Step(kFrame);
        }
        return done();
    }

    // Drawn at all, pressable or not.
    bool Drawn(const std::string& name) {
        const engine::GameObject* object = scene.Find(name);
        return object && object->GetComponent<Transparency>()->CombinedAlpha() > 0.0f;
    }

    // A tap where the widget is, when it is in the scene at all: a hurried player does not
    // look whether it is offered.
    void TapWhereShown(const std::string& name) {
        if (scene.Find(name)) {
            Tap(At(name));
        }
    }

    void PressKey(engine::Key key) {
        input().KeyDown(key);
        loop.Step(kFrame);
    }

    void PressShiftZ() {
        input().KeyHeldDown(engine::Key::Shift);
        input().KeyDown(engine::Key::Z);
        loop.Step(kFrame);
        input().KeyUp(engine::Key::Shift);
        loop.Step(kFrame);
    }

    // The menu's Play, then on until the cube is present in play and its arrows are in.
    bool PlayFromMenu() {
        Tap(At("Play Button"));
        const bool playing = WaitFor(
            [this] { return state() == GameState::PLAYING && cubeState() == CubeState::PRESENT; },
            5.0f);
        Wait(1.0f);
        return playing;
    }

    // Ends the dialogue shown by tapping its options as they come.
    bool TapThroughDialogue() {
        const auto inDialogue = [this] {
            return state() == GameState::DIALOGUE_INTRO || state() == GameState::DIALOGUE_OUTRO;
        };
        for (int option = 0; option < 10 && inDialogue(); ++option) {
            const DialogueOptionButton* button = nullptr;
            WaitFor(
                [&] {
                    button = nullptr;
                    for (const engine::GameObject* root : scene.RootObjects()) {
                        for (const DialogueOptionButton* found :
                             root->GetComponentsInChildren<DialogueOptionButton>()) {
                            if (found->button() && found->button()->IsInteractable()) {
                                button = found;
                            }
                        }
                    }
                    return button != nullptr;
                },
                10.0f);
            if (!button) {
                return false;
            }
            Tap(engine::ScreenCenterOf(button->gameObject()));
            Wait(0.1f);
        }
        return !inDialogue();
    }

    // The shortest win of the active cube.
    static std::vector<SolverMove> Win() {
        const SolverResult solved = Solve(*CubeManager::Get().ActiveLayout());
        EXPECT_TRUE(solved.solved);
        return solved.moves;
    }

    // Where the offered arrow that rolls by `shift` is on the screen, when one is offered.
    std::optional<engine::Float2> ArrowAt(const engine::Int3& shift) {
        for (const Arrow* candidate : Object("Arrow Plane").GetComponentsInChildren<Arrow>()) {
            if (candidate->interactable && candidate->GetVector3() == shift) {
                const engine::Float3 at = candidate->transform().position();
                return engine::Float2{at.x, at.y};
            }
        }
        return std::nullopt;
    }

    // Taps the arrow of the move; whether one was offered.
    bool TapArrow(const SolverMove& move) {
        const std::optional<engine::Float2> at = ArrowAt(move.shift);
        if (!at) {
            ADD_FAILURE() << "no arrow offers " << move.ToString();
            return false;
        }
        Tap(*at);
        return true;
    }

    // Rolls a shortest win by tapping the arrows; back as soon as the won cube fades out, after
    // its celebration.
    bool WinByArrows() {
        for (const SolverMove& move : Win()) {
            if (!TapArrow(move)) {
                return false;
            }
            WaitFor([] { return !PlayerEvents::Get().InAnimation(); }, 3.0f);
            if (CubeManager::Get().ActiveCubeWon()) {
                break;
            }
            Wait(0.3f);
        }
        return WaitFor([this] { return cubeState() == CubeState::FADE_OUT; }, 2.0f);
    }

    std::vector<std::string> entered_;  // game states entered, in order
};

TEST_F(HurriedPlayTest, AnUndoAndARedoDuringTheFadeOutNeitherTakeTheWinBackNorWinAgain) {
    Start("1-2", false);
    ASSERT_TRUE(PlayFromMenu());
    ASSERT_TRUE(WinByArrows());
    const Cube& won = *CubeManager::Get().ActiveCube();
    const std::size_t moves = won.MoveHistory().size();
    Wait(0.2f);  // the move has ended: what the HUD offers now is what it offers after a win
    EXPECT_FALSE(Offered("Undo Button")) << "the winning move can be taken back";
    TapWhereShown("Undo Button");
    Wait(0.2f);
    TapWhereShown("Redo Button");
    PressKey(engine::Key::Z);
    Wait(0.2f);
    PressShiftZ();
    Wait(0.2f);
    ASSERT_EQ(cubeState(), CubeState::FADE_OUT) << "the test is slower than the fade";
    EXPECT_EQ(won.MoveHistory().size(), moves);

    ASSERT_TRUE(WaitFor([this] { return state() == GameState::CUBE_TITLE; }, 6.0f));
    EXPECT_EQ(cube(), "1-3");
    Wait(1.0f);
    EXPECT_EQ(SoundsHeard("cube-complete"), 1);
    EXPECT_EQ(progress(), "1-3") << "a cube skipped";
    EXPECT_EQ(cube(), "1-3");
}

// The HUD's menu button and Escape wait while a won cube fades out and while the next one fades
// in; the way on (the title, then the help clip of 1-3) is then the game's, not over a menu.
TEST_F(HurriedPlayTest, TheWayToTheMenuWaitsWhileACubeFadesOutOrIn) {
    Start("1-2", false);
    ASSERT_TRUE(PlayFromMenu());
    ASSERT_TRUE(WinByArrows());
    Wait(0.3f);
    EXPECT_FALSE(Offered("Menu Button")) << "while 1-2 fades out";
    TapWhereShown("Menu Button");
    PressKey(engine::Key::Escape);
    EXPECT_EQ(state(), GameState::PLAYING);

    ASSERT_TRUE(WaitFor([this] { return state() == GameState::CUBE_TITLE; }, 6.0f));
    EXPECT_EQ(progress(), "1-3");
    ASSERT_TRUE(WaitFor([this] { return state() == GameState::PLAYING; }, 3.0f));
    ASSERT_EQ(cubeState(), CubeState::FADE_IN);
    Wait(0.5f);
    EXPECT_FALSE(Offered("Menu Button")) << "while 1-3 fades in";
    for (const char* hud : {"Menu Button", "Hint Button", "Undo Button", "Restart Button"}) {
        EXPECT_LT(Object(hud).GetComponent<Transparency>()->secondaryAlpha, 1.0f)
            << hud << " is not shown dimmed while 1-3 fades in";
    }
    TapWhereShown("Menu Button");
    PressKey(engine::Key::Escape);
    EXPECT_EQ(state(), GameState::PLAYING);

    ASSERT_TRUE(WaitFor([] { return cubeState() == CubeState::PRESENT; }, 3.0f));
    EXPECT_EQ(state(), GameState::HELP) << "1-3's help clip, the game's own way on";
    EXPECT_EQ(std::count(entered_.begin(), entered_.end(), "MENU"), 0);
}

// After an outro the next cube's title is all there is: the play HUD stays hidden and its buttons
// do nothing, and only the title's end leads into play.
TEST_F(HurriedPlayTest, TheTitleAfterAnOutroShowsNoPlayHud) {
    Start("1-1", true);
    Tap(At("Play Button"));
    ASSERT_TRUE(WaitFor([this] { return state() == GameState::DIALOGUE_INTRO; }, 3.0f));
    ASSERT_TRUE(TapThroughDialogue());
    ASSERT_TRUE(WaitFor([] { return cubeState() == CubeState::PRESENT; }, 3.0f));
    ASSERT_EQ(state(), GameState::PLAYING);
    Wait(1.0f);  // the arrows come in
    ASSERT_TRUE(WinByArrows());
    ASSERT_TRUE(WaitFor([this] { return state() == GameState::DIALOGUE_OUTRO; }, 5.0f));
    ASSERT_TRUE(TapThroughDialogue());
    ASSERT_EQ(state(), GameState::CUBE_TITLE);
    EXPECT_EQ(entered_.back(), "CUBE_TITLE") << "the last state announced is the one shown";

    Wait(0.5f);
    for (const char* hud :
         {"Menu Button", "Hint Button", "Undo Button", "Restart Button", "Arrow Plane"}) {
        EXPECT_FALSE(Drawn(hud)) << hud << " during the title";
    }
    TapWhereShown("Menu Button");
    TapWhereShown("Hint Button");
    PressKey(engine::Key::Escape);
    EXPECT_EQ(state(), GameState::CUBE_TITLE);
    ASSERT_TRUE(WaitFor([this] { return state() == GameState::PLAYING; }, 3.0f));
    EXPECT_EQ(cube(), "1-2");
}

// The first cube of a launch fades in behind the menu; in play its title names it.
TEST_F(HurriedPlayTest, TheFirstCubeOfALaunchHasItsTitle) {
    Start("1-2", false);
    ASSERT_TRUE(PlayFromMenu());
    Wait(0.5f);
    const CubeTitle* title = nullptr;
    for (const engine::GameObject* root : scene.RootObjects()) {
        if (const CubeTitle* found = root->GetComponentInChildren<CubeTitle>()) {
            title = found;
        }
    }
    ASSERT_NE(title, nullptr) << "no title shown in play";
    const engine::TextLabel* label =
        title->gameObject().GetComponentInChildren<engine::TextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->text().find("1-2"), std::string::npos) << "\"" << label->text() << "\"";
}

// With the stories off, the last cube still ends the game: the credits, with 1-1 behind them, and
// from there the menu.
TEST_F(HurriedPlayTest, WithStoriesOffTheLastCubeEndsInTheCreditsAndTheMenu) {
    Start("9-5", false);
    ASSERT_TRUE(PlayFromMenu());
    ASSERT_TRUE(WinByArrows());
    ASSERT_TRUE(WaitFor([this] { return state() != GameState::PLAYING; }, 5.0f));
    EXPECT_EQ(state(), GameState::CREDITS);
    EXPECT_EQ(cube(), "1-1");
    EXPECT_EQ(progress(), "9-5");
    Wait(2.0f);
    EXPECT_EQ(state(), GameState::CREDITS) << "nothing comes up over the credits";
    ASSERT_TRUE(Offered("Credits Back"));
    Tap(At("Credits Back"));
    Wait(1.0f);
    EXPECT_EQ(state(), GameState::MENU);
    EXPECT_TRUE(Offered("Play Button"));
}

// A roll started in play ends in play: the menu button and Escape wait for it, so that a win
// never lands under the menu and takes it away (to the next cube's title or its outro).
TEST_F(HurriedPlayTest, TheWayToTheMenuWaitsForTheRollUnderWay) {
    Start("1-2", false);
    ASSERT_TRUE(PlayFromMenu());
    for (const SolverMove& move : Win()) {
        ASSERT_TRUE(TapArrow(move));
        ASSERT_TRUE(PlayerEvents::Get().InAnimation()) << "the test is slower than the roll";
        EXPECT_FALSE(Offered("Menu Button")) << "during a roll";
        TapWhereShown("Menu Button");
        PressKey(engine::Key::Escape);
        EXPECT_EQ(state(), GameState::PLAYING);
        WaitFor([] { return !PlayerEvents::Get().InAnimation(); }, 3.0f);
        if (cubeState() == CubeState::FADE_OUT) {
            break;
        }
        Wait(0.3f);
    }
    ASSERT_TRUE(WaitFor([this] { return state() == GameState::CUBE_TITLE; }, 6.0f));
    EXPECT_EQ(cube(), "1-3");
    EXPECT_EQ(std::count(entered_.begin(), entered_.end(), "MENU"), 0);
}

// Play entered again while the player still rolls (from whatever screen over play) brings no
// arrow back before the roll has ended, and a tap where one was starts no second roll, which
// would take over the steps of the first.
TEST_F(HurriedPlayTest, PlayEnteredAgainDuringARollOffersNoArrowUntilItEnds) {
    Start("1-2", false);
    ASSERT_TRUE(PlayFromMenu());
    const SolverMove first = Win().at(0);
    const std::optional<engine::Float2> at = ArrowAt(first.shift);
    ASSERT_TRUE(at);
    Tap(*at);
    ASSERT_TRUE(PlayerEvents::Get().InAnimation());
    auto& states = GameManager::Get().StateProvider();
    states.SetState(GameState::SETTING_PLAYING);
    states.SetState(GameState::PLAYING);
    for (const Arrow* arrow : Object("Arrow Plane").GetComponentsInChildren<Arrow>()) {
        EXPECT_FALSE(arrow->interactable) << "an arrow is offered during the roll";
    }
    Tap(*at);
    WaitFor([] { return !PlayerEvents::Get().InAnimation(); }, 3.0f);
    EXPECT_EQ(CubeManager::Get().ActiveCube()->MoveHistory().size(), 1u);
}

// Should the game be off play when a won cube's fade-out ends, the screen it is on stays: the
// win is stored, and the next cube's title comes once play is entered again.
TEST_F(HurriedPlayTest, AWinEndsInPlayNotOverAnotherScreen) {
    Start("1-2", false);
    ASSERT_TRUE(PlayFromMenu());
    ASSERT_TRUE(WinByArrows());
    GameManager::Get().StateProvider().SetState(GameState::MENU);  // any way out of play
    Wait(3.5f);  // the fade-out and the result's hold
    EXPECT_EQ(state(), GameState::MENU) << "the win took the menu away";
    EXPECT_EQ(progress(), "1-3");
    ASSERT_TRUE(Offered("Play Button"));
    Tap(At("Play Button"));
    EXPECT_EQ(state(), GameState::CUBE_TITLE);
    EXPECT_EQ(entered_.back(), "CUBE_TITLE") << "play announced over the title";
    EXPECT_EQ(cube(), "1-3");
    EXPECT_EQ(SoundsHeard("cube-complete"), 1);
}

// A press on the dialogue while a text is typed shows it whole, and its way on at once: a long
// text never leaves a hurried reader with nothing to press. A second press goes on, anywhere
// on the screen, when "continue" is all the text offers; a choice waits for its own buttons.
TEST_F(HurriedPlayTest, APressOnTheDialogueShowsTheTextWholeAndASecondGoesOn) {
    store().SetString("LANGUAGE", "en");
    store().SetInt("PRIVACY_POLICY_ACCEPTED", 1);
    LoadMainScene();  // the content's own 1-1, with its intro of four texts, then a choice
    Wait(0.5f);
    Tap(At("Play Button"));
    ASSERT_TRUE(WaitFor([this] { return state() == GameState::DIALOGUE_INTRO; }, 3.0f));
    Wait(0.4f);
    const auto& text = *Object("Dialogue Text").GetComponent<DialogueTextRenderer>();
    const auto& label = *Object("Dialogue Text").GetComponent<engine::TextLabel>();
    ASSERT_TRUE(text.rendering) << "the test is slower than the text";
    ASSERT_TRUE(Offered("Dialogue Tap Area"));
    const std::string first = label.text();
    Tap(At("Dialogue Card", {0.5f, 0.8f}));
    EXPECT_FALSE(text.rendering);
    EXPECT_EQ(label.text(), first) << "the first press went past the text";
    Wait(0.3f);
    EXPECT_TRUE(Offered("Dialogue Option"));

    Tap(At("Dialogue Tap Area", {0.5f, 0.9f}));  // far above the card
    EXPECT_TRUE(text.rendering) << "the second press did not go on";
    EXPECT_NE(label.text(), first);
    EXPECT_EQ(ClicksHeard(), 2) << "the play button's and the continue's";

    // The last text ends in a choice, which a press beside its buttons leaves alone.
    for (int page = 0; page < 3; ++page) {
        Tap(At("Dialogue Tap Area", {0.5f, 0.9f}));
        Wait(0.1f);
        Tap(At("Dialogue Tap Area", {0.5f, 0.9f}));
    }
    Wait(0.3f);
    EXPECT_FALSE(text.rendering);
    EXPECT_FALSE(Offered("Dialogue Tap Area")) << "a press with nothing it may do";
    Tap(At("Dialogue Tap Area", {0.5f, 0.9f}));
    Wait(0.3f);
    EXPECT_EQ(state(), GameState::DIALOGUE_INTRO);
    const auto choices = Object("Dialogue Options").GetComponentsInChildren<DialogueOptionButton>();
    ASSERT_EQ(choices.size(), 3u);
    ASSERT_TRUE(choices[1]->button()->Click());  // straight to play

    // Its end leads to play, which the screen-wide press area leaves to the pointer at once,
    // while the panel still fades out.
    const engine::Float2 middle = At("Dialogue Tap Area");
    Wait(0.1f);
    Tap(middle);
    Wait(0.1f);
    Tap(middle);
    EXPECT_EQ(state(), GameState::PLAYING);
    const engine::Selectable* under = engine::UIEventSystem::WidgetAt(scene, middle);
    EXPECT_TRUE(under == nullptr || under->gameObject().name() != "Dialogue Tap Area");
}

}  // namespace
}  // namespace rollover::testing
