// The players' aids in the real main scene, through the pointer and the keys: redo, restart and
// hold-to-rewind on the HUD, hints, par and best, keyboard focus over the screens, the pause
// with the settings over play, the credits, and swipes.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Controls/Arrow.h"
#include "Controls/KeyboardMenus.h"
#include "Engine/Data/DataLoader.h"
#include "Engine/Input/Input.h"
#include "Engine/Localization/LocalizationService.h"
#include "Engine/Prefs/PreferenceStore.h"
#include "Engine/Runtime/FrameLoop.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/TextLabel.h"
#include "Engine/UI/UIEventSystem.h"
#include "Flow/BestMoves.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Game/GameComponents.h"
#include "Motion/Transparency.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/Model/Hint.h"
#include "Puzzle/Model/PuzzleModel.h"
#include "Puzzle/Model/Solver.h"
#include "Puzzle/Player.h"
#include "Puzzle/PlayerEvents.h"
#include "Puzzle/ReplayedStates.h"
#include "Puzzle/Tile.h"
#include "Scenario/MainSceneTest.h"
#include "UI/HintButton.h"

namespace rollover::testing {
namespace {

// Whether the widget's image shows its ring (the keyboard's focus, a hint).
bool Ringed(const engine::GameObject& widget) {
    const engine::Image* image = widget.GetComponentInChildren<engine::Image>();
    return image && image->HasRing();
}

class PlayControlsTest : public MainSceneTest {
protected:
    // With `worlds`, a worlds file of the fixtures in place of the content's, played from
    // `lastCube`.
    explicit PlayControlsTest(const char* worlds = nullptr, const char* lastCube = nullptr) {
        store().SetString("LANGUAGE", "en");
        store().SetInt("PRIVACY_POLICY_ACCEPTED", 1);
        store().SetInt("DIALOGUES", 0);
        if (lastCube != nullptr) {
            store().SetString("LAST_CUBE", lastCube);
        }
        LoadMainScene();
        if (worlds != nullptr) {
            CubeManager::Get().ReadWorlds(std::filesystem::path(ROLLOVER_FIXTURES_DIR) / "Worlds" /
                                          worlds);
        }
        Wait(0.5f);
    }

    void Play() {
        GameManager::Get().StateProvider().SetState(GameState::PLAYING);
        for (int frame = 0;
             frame < 600 && CubeManager::Get().StateProvider().State() != CubeState::PRESENT;
             ++frame) {
            loop.Step(kFrame);
        }
        ASSERT_EQ(CubeManager::Get().StateProvider().State(), CubeState::PRESENT);
        Wait(1.0f);
    }

    // Taps the widget once it is offered, then lets the move it makes play out.
    void Click(const std::string& name) {
        for (int frame = 0; frame < 180 && !Offered(name); ++frame) {
            loop.Step(kFrame);
        }
        ASSERT_TRUE(Offered(name)) << name;
        Tap(At(name));
        Wait(2.0f);
    }

    void TapArrow(const Arrow& arrow) {
        const engine::Float3 at = arrow.transform().position();
        Tap({at.x, at.y});
        Wait(1.5f);
    }

    std::vector<Arrow*> ShownArrows() {
        std::vector<Arrow*> shown;
        for (Arrow* arrow : Object("Arrow Plane").GetComponentsInChildren<Arrow>()) {
            if (arrow->interactable) {
                shown.push_back(arrow);
            }
        }
        return shown;
    }

    Cube& ActiveCube() { return *CubeManager::Get().ActiveCube(); }
    engine::Int3 PlayerField() { return ActiveCube().Player()->Field()->Position(); }

    // The fewest moves that win from the play as it stands.
    int MovesToWin() {
        const std::shared_ptr<const CubeLayout> layout = CubeManager::Get().ActiveLayout();
        const PuzzleModel model(*layout);
        const std::vector<PuzzleState> chain = ReplayedStates(model, ActiveCube(), 0);
        const SolverResult result = SolveFrom(model, chain.front());
        return result.solved ? result.par : -1;
    }

    // Presses the hint button and returns the arrow it makes pulse, if any.
    Arrow* HintedArrow() {
        Click("Hint Button");
        for (Arrow* arrow : ShownArrows()) {
            if (arrow->transform().localScale().x > 1.01f) {
                return arrow;
            }
        }
        return nullptr;
    }

    void Key(engine::Key key) {
        input().KeyDown(key);
        loop.Step(kFrame);
    }
};

TEST_F(PlayControlsTest, RedoRestartAndTheirUndoByPointer) {
    Play();
    EXPECT_FALSE(Offered("Redo Button")) << "nothing to redo";
    EXPECT_FALSE(Offered("Restart Button")) << "nothing to restart";
    const engine::Int3 start = PlayerField();

    const std::vector<Arrow*> shown = ShownArrows();
    ASSERT_FALSE(shown.empty());
    TapArrow(*shown.front());
    const engine::Int3 rolled = PlayerField();
    ASSERT_NE(rolled, start);
    EXPECT_FALSE(Offered("Redo Button"));
    EXPECT_TRUE(Offered("Restart Button"));

    Click("Undo Button");
    EXPECT_EQ(PlayerField(), start);
    Click("Redo Button");
    EXPECT_EQ(PlayerField(), rolled) << "redo plays the undone roll again";
    Wait(0.5f);
    EXPECT_FALSE(Offered("Redo Button")) << "hidden once nothing is left to redo";

    Click("Restart Button");
    EXPECT_EQ(PlayerField(), start);
    EXPECT_FALSE(Offered("Restart Button"));
    Click("Undo Button");
    EXPECT_EQ(PlayerField(), rolled) << "undo after a restart brings the moves back";

    // A new move clears what could be redone.
    Click("Undo Button");
    ASSERT_TRUE(ActiveCube().CanRedo());
    TapArrow(*ShownArrows().back());
    EXPECT_FALSE(ActiveCube().CanRedo());
    EXPECT_FALSE(Offered("Redo Button"));
}

TEST_F(PlayControlsTest, HoldingUndoRewindsToTheStartAndNoFurther) {
    Play();
    const engine::Int3 start = PlayerField();
    for (int roll = 0; roll < 4; ++roll) {
        const std::vector<Arrow*> shown = ShownArrows();
        ASSERT_FALSE(shown.empty());
        TapArrow(*shown.front());
    }
    ASSERT_TRUE(ActiveCube().CanUndo());
    const std::size_t made = ActiveCube().MoveHistory().size();

    // A short tap takes back one move only.
    Tap(At("Undo Button"));
    Wait(1.5f);
    EXPECT_EQ(ActiveCube().MoveHistory().size(), made - 1);

    input().PointerDown(At("Undo Button"));
    for (float held = 0.0f; held < 8.0f; held += kFrame) {
        loop.Step(kFrame);
    }
    input().PointerUp(At("Undo Button"));
    Wait(1.5f);
    EXPECT_FALSE(ActiveCube().CanUndo());
    EXPECT_EQ(PlayerField(), start);
    EXPECT_EQ(ActiveCube().RedoHistory().size(), made) << "every move can be redone";
}

// Following the hints wins the cube in par: each hinted roll is a first move of a shortest win;
// the par label then says so while the cube fades out, the best result is stored, and the label
// is gone once the next cube's title is shown.
TEST_F(PlayControlsTest, HintsLeadAlongAShortestWinToAParResult) {
    Play();
    const int par = MovesToWin();
    ASSERT_GT(par, 0);
    for (int step = 0; step < par; ++step) {
        const int before = MovesToWin();
        Arrow* hinted = HintedArrow();
        ASSERT_NE(hinted, nullptr) << "step " << step;
        EXPECT_TRUE(Ringed(hinted->gameObject())) << "the hinted arrow shows its ring";
        if (step + 1 == par) {
            const engine::Float3 at = hinted->transform().position();
            Tap({at.x, at.y});
            break;
        }
        TapArrow(*hinted);
        EXPECT_FLOAT_EQ(hinted->transform().localScale().x, 1.0f) << "the pulse ends with the move";
        EXPECT_FALSE(Ringed(hinted->gameObject()));
        EXPECT_EQ(MovesToWin(), before - 1) << "step " << step;
    }
    const auto cubeState = [] { return CubeManager::Get().StateProvider().State(); };
    for (int frame = 0; frame < 120 && cubeState() != CubeState::FADE_OUT; ++frame) {
        loop.Step(kFrame);
    }
    ASSERT_EQ(cubeState(), CubeState::FADE_OUT);
    Wait(0.6f);
    const std::string text = Object("Par Label").GetComponent<engine::TextLabel>()->text();
    EXPECT_EQ(text, std::to_string(par) + " moves · par " + std::to_string(par));
    EXPECT_EQ(Object("Result Heading").GetComponent<engine::TextLabel>()->text(),
              "Perfect: solved in par!");
    EXPECT_GT(Object("Par Label").GetComponent<Transparency>()->CombinedAlpha(), 0.0f);
    const BestMoves best = BestMoves::Parse(store().GetString("BEST_MOVES", ""));
    EXPECT_EQ(best.Of(CubeIdentifier(0, 0)), par);

    // The result belongs to the cube that went, not under the next one's title.
    for (int frame = 0; frame < 240 && state() != GameState::CUBE_TITLE; ++frame) {
        loop.Step(kFrame);
    }
    ASSERT_EQ(state(), GameState::CUBE_TITLE);
    Wait(0.6f);
    const engine::GameObject* label = scene.Find("Par Label");
    EXPECT_TRUE(label == nullptr || label->GetComponent<Transparency>()->CombinedAlpha() == 0.0f)
        << "the last result shows under the title of cube "
        << CubeManager::Get().CubeIdentifier().ToString();
}

TEST_F(PlayControlsTest, UndoneMovesDoNotCountAndRedoneOnesDo) {
    Play();
    const int par = MovesToWin();
    // One roll away and back, by undo: the win still takes par moves.
    TapArrow(*ShownArrows().front());
    Click("Undo Button");
    Click("Redo Button");
    Click("Undo Button");
    for (int step = 0; step < par; ++step) {
        Arrow* hinted = HintedArrow();
        ASSERT_NE(hinted, nullptr);
        TapArrow(*hinted);
    }
    EXPECT_EQ(BestMoves::Parse(store().GetString("BEST_MOVES", "")).Of(CubeIdentifier(0, 0)), par);
}

class HintOnFixturesTest : public PlayControlsTest {
protected:
    explicit HintOnFixturesTest(const char* cube) : PlayControlsTest("Two.json", cube) {}

    Arrow* ArrowRolling(engine::Int3 shift) {
        for (Arrow* arrow : ShownArrows()) {
            if (arrow->GetVector3() == shift) {
                return arrow;
            }
        }
        return nullptr;
    }
};

// After the irreversible fragment fell with the player, no win is left without an undo: the
// hint says so and points at undo; after the undo it shows a move again.
class HintAfterAFallTest : public HintOnFixturesTest {
protected:
    HintAfterAFallTest() : HintOnFixturesTest("1-3") {}  // hole-irreversible
};
class HintToDragTest : public HintOnFixturesTest {
protected:
    HintToDragTest() : HintOnFixturesTest("1-2") {}  // drag-fragment
};

TEST_F(HintAfterAFallTest, WithNoWinLeftTheHintSaysSoAndPointsAtUndo) {
    Play();
    ASSERT_EQ(CubeManager::Get().CubeIdentifier().ToString(), "1-3");
    Arrow* intoTheHole = ArrowRolling({1, 0, 0});
    ASSERT_NE(intoTheHole, nullptr);
    TapArrow(*intoTheHole);

    Click("Hint Button");
    const HintButton& hint = *Object("Hint Button").GetComponent<HintButton>();
    ASSERT_TRUE(hint.ShownHint().has_value());
    ASSERT_TRUE(hint.ShownHint()->move.has_value());
    EXPECT_EQ(hint.ShownHint()->move->kind, SolverMove::Kind::Undo);
    EXPECT_GT(Object("Hint Text").GetComponent<Transparency>()->CombinedAlpha(), 0.5f);
    EXPECT_EQ(Object("Hint Text").GetComponent<engine::TextLabel>()->text(),
              "No win from here: undo a few moves.");
    Wait(0.2f);
    EXPECT_GT(Object("Undo Button").transform().localScale().x, 1.0f) << "undo pulses";

    Click("Undo Button");
    EXPECT_FLOAT_EQ(Object("Undo Button").transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Object("Hint Text").GetComponent<Transparency>()->CombinedAlpha(), 0.0f);
    Click("Hint Button");
    ASSERT_TRUE(hint.ShownHint().has_value());
    EXPECT_TRUE(hint.ShownHint()->move.has_value()) << "the fragment stays taken; a win is near";
}

// Where the next move is a drag, the tile to drag pulses.
TEST_F(HintToDragTest, ADragHintShowsItsTile) {
    Play();
    Click("Hint Button");
    const HintButton& hint = *Object("Hint Button").GetComponent<HintButton>();
    ASSERT_TRUE(hint.ShownHint() && hint.ShownHint()->move);
    const SolverMove& move = *hint.ShownHint()->move;
    ASSERT_EQ(move.kind, SolverMove::Kind::Drag) << move.ToString();
    const CubeField* from = ActiveCube().GetField(move.path.front());
    ASSERT_NE(from, nullptr);
    Wait(0.2f);
    EXPECT_GT(from->GetActiveTile()->transform().localScale().x, 1.0f);
}

// The hint's search is spread over frames: the button pulses meanwhile, play goes on, and a
// roll made before it ends drops it; asked again, it answers what one search in one go does.
TEST_F(PlayControlsTest, TheHintSearchIsSpreadOverFramesAndARollDropsIt) {
    Play();
    HintButton& hint = *Object("Hint Button").GetComponent<HintButton>();
    hint.workPerFrame = 1;
    Tap(At("Hint Button"));
    Wait(0.1f);
    ASSERT_TRUE(hint.Searching());
    EXPECT_FALSE(hint.ShownHint().has_value());
    EXPECT_GT(Object("Hint Button").transform().localScale().x, 1.0f) << "it pulses meanwhile";
    EXPECT_TRUE(Ringed(Object("Hint Button")));

    const engine::Int3 before = PlayerField();
    const std::vector<Arrow*> shown = ShownArrows();
    ASSERT_FALSE(shown.empty());
    TapArrow(*shown.front());
    EXPECT_NE(PlayerField(), before) << "the roll is not held up by the search";
    EXPECT_FALSE(hint.Searching());
    EXPECT_FALSE(hint.ShownHint().has_value());
    EXPECT_FLOAT_EQ(Object("Hint Button").transform().localScale().x, 1.0f);
    EXPECT_FALSE(Ringed(Object("Hint Button")));

    const PuzzleModel model(*CubeManager::Get().ActiveLayout());
    const Hint expected =
        FindHint(model, ReplayedStates(model, ActiveCube(), ActiveCube().MoveHistory().size()));
    Tap(At("Hint Button"));
    int frames = 0;
    for (; hint.Searching() && frames < 100'000; ++frames) {
        loop.Step(kFrame);
    }
    EXPECT_GT(frames, 10);
    ASSERT_TRUE(hint.ShownHint().has_value());
    EXPECT_EQ(hint.ShownHint()->move, expected.move);
    EXPECT_EQ(hint.ShownHint()->par, expected.par);
}

// A search that gives up at its bound says so, and the undo button pulses; the next move
// takes the text away.
TEST_F(PlayControlsTest, AHintThatGivesUpSaysSo) {
    Play();
    HintButton& hint = *Object("Hint Button").GetComponent<HintButton>();
    hint.maxStates = 1;
    Tap(At("Hint Button"));
    for (int frames = 0; hint.Searching() && frames < 1000; ++frames) {
        loop.Step(kFrame);
    }
    ASSERT_TRUE(hint.ShownHint().has_value());
    EXPECT_TRUE(hint.ShownHint()->bounded);
    Wait(0.5f);
    const Transparency& gaveUp = *Object("Hint Gave Up Text").GetComponent<Transparency>();
    EXPECT_TRUE(gaveUp.visible);
    EXPECT_GT(gaveUp.Alpha(), 0.9f);
    EXPECT_FALSE(Object("Hint Text").GetComponent<Transparency>()->visible) << "not \"no win\"";
    EXPECT_TRUE(Ringed(Object("Undo Button")));

    const std::vector<Arrow*> shown = ShownArrows();
    ASSERT_FALSE(shown.empty());
    TapArrow(*shown.front());
    EXPECT_FALSE(gaveUp.visible);
    EXPECT_FALSE(Ringed(Object("Undo Button")));
}

// The book marks the cubes whose best result is within their par.
TEST_F(PlayControlsTest, TheBookMarksCubesSolvedInPar) {
    store().SetString("BEST_MOVES", "1-1:5/5 1-2:9/7 1-3:4");
    GameManager::Get().StateProvider().SetState(GameState::SELECT_CUBE);
    Wait(1.0f);
    const auto marked = [&](const std::string& cube) {
        for (const engine::Transform* part :
             Object(cube).GetComponent<engine::RectTransform>()->transform().children()) {
            for (const engine::Transform* child : part->children()) {
                if (child->gameObject().name() == "Par Mark") {
                    return child->gameObject().activeInHierarchy();
                }
            }
        }
        throw std::runtime_error(cube + " has no par mark");
    };
    EXPECT_TRUE(marked("Cube 1-1"));
    EXPECT_FALSE(marked("Cube 1-2")) << "over par";
    EXPECT_FALSE(marked("Cube 1-3")) << "par not known";
    EXPECT_FALSE(marked("Cube 1-4")) << "never solved";
}

// Tab reaches only what could be pressed, Enter presses it, Escape goes back to the menu, and
// the arrow keys move the focus outside play but roll in it.
TEST_F(PlayControlsTest, KeyboardFocusOverTheScreens) {
    const KeyboardMenus& menus = *Object("Keyboard Menus").GetComponent<KeyboardMenus>();
    for (const GameState screen : {GameState::MENU, GameState::SELECT_CUBE, GameState::SETTINGS}) {
        GameManager::Get().StateProvider().SetState(screen);
        Wait(1.0f);
        std::vector<const engine::Selectable*> seen;
        for (int press = 0; press < 40; ++press) {
            Key(engine::Key::Tab);
            const engine::Selectable* focused = menus.Focused();
            if (focused == nullptr) {
                continue;  // the screen has nothing to press
            }
            EXPECT_TRUE(focused->IsInteractable()) << focused->gameObject().name();
            EXPECT_TRUE(engine::UIEventSystem::Present(*focused)) << focused->gameObject().name();
            EXPECT_GT(focused->transform().localScale().x, 1.0f) << "the focus is visible";
            EXPECT_TRUE(Ringed(focused->gameObject())) << focused->gameObject().name();
            if (!seen.empty() && seen.back() != focused) {
                EXPECT_FALSE(Ringed(seen.back()->gameObject())) << "the ring left the one before";
            }
            seen.push_back(focused);
        }
        if (screen == GameState::SETTINGS) {
            EXPECT_NE(std::find(seen.begin(), seen.end(),
                                Object("Swipe Toggle").GetComponent<engine::Selectable>()),
                      seen.end());
            for (const engine::Selectable* widget : seen) {
                EXPECT_NE(widget->gameObject().name(), "Undo Button")
                    << "the hidden HUD never takes the focus";
            }
        }
    }

    // In the settings, Tab to the back button and press it with Enter.
    const engine::Selectable* back = Object("Settings Back").GetComponent<engine::Selectable>();
    for (int press = 0; press < 40 && menus.Focused() != back; ++press) {
        Key(engine::Key::Tab);
    }
    ASSERT_EQ(menus.Focused(), back);
    Key(engine::Key::Enter);
    EXPECT_EQ(state(), GameState::MENU);

    for (const GameState screen : {GameState::SETTINGS, GameState::SELECT_CUBE}) {
        GameManager::Get().StateProvider().SetState(screen);
        Wait(1.0f);
        Key(engine::Key::Escape);
        EXPECT_EQ(state(), GameState::MENU) << int(screen);
    }

    // In the menu the arrow keys move the focus and Enter presses what it reached.
    Wait(1.0f);
    Key(engine::Key::Down);
    ASSERT_NE(menus.Focused(), nullptr) << "the first arrow shows the focus";
    const engine::Selectable* first = menus.Focused();
    for (const engine::Key arrow :
         {engine::Key::Right, engine::Key::Left, engine::Key::Down, engine::Key::Up}) {
        Key(arrow);
        if (menus.Focused() != first) {
            break;
        }
    }
    EXPECT_NE(menus.Focused(), first) << "an arrow reaches another button";

    Play();
    const engine::Int3 start = PlayerField();
    const engine::Selectable* before = menus.Focused();
    for (const engine::Key arrow :
         {engine::Key::Up, engine::Key::Right, engine::Key::Down, engine::Key::Left}) {
        Key(arrow);
        Wait(1.5f);
        if (PlayerField() != start) {
            break;
        }
    }
    EXPECT_NE(PlayerField(), start) << "the arrow keys roll in play";
    EXPECT_EQ(menus.Focused(), before) << "and do not move the focus";
    Key(engine::Key::Escape);
    EXPECT_EQ(state(), GameState::MENU);
}

TEST_F(PlayControlsTest, ThePauseShowsTheSettingsOverPlayAndBackResumesPlayAsItWas) {
    Play();
    ASSERT_FALSE(ShownArrows().empty());
    ASSERT_TRUE(Offered("Pause Button"));

    // During a roll the pause is not offered, and a tap on it does nothing.
    const engine::Float3 arrowAt = ShownArrows().front()->transform().position();
    Tap({arrowAt.x, arrowAt.y});
    ASSERT_TRUE(PlayerEvents::Get().InAnimation());
    EXPECT_FALSE(Offered("Pause Button"));
    Tap(At("Pause Button"));
    EXPECT_EQ(state(), GameState::PLAYING);
    Wait(2.0f);

    const engine::Int3 field = PlayerField();
    const std::size_t moves = ActiveCube().MoveHistory().size();
    Click("Pause Button");
    ASSERT_EQ(state(), GameState::SETTING_PLAYING);
    EXPECT_TRUE(Offered("Settings Back"));
    EXPECT_TRUE(Offered("Settings Menu")) << "the way to the menu";
    EXPECT_TRUE(Offered("Swipe Toggle")) << "the settings' own controls";
    EXPECT_FALSE(Offered("Credits Button")) << "the credits come from the menu's settings";
    EXPECT_FALSE(Offered("Undo Button"));

    // Nothing under the pause moves the cube: keys, a tap where an arrow was, a drag.
    for (const engine::Key key : {engine::Key::Up, engine::Key::Right, engine::Key::Down,
                                  engine::Key::Left, engine::Key::Z, engine::Key::R}) {
        Key(key);
        input().KeyUp(key);
        Wait(0.5f);
    }
    Tap({arrowAt.x, arrowAt.y});
    Wait(1.0f);
    EXPECT_EQ(PlayerField(), field);
    EXPECT_EQ(ActiveCube().MoveHistory().size(), moves);
    EXPECT_FALSE(PlayerEvents::Get().InAnimation());

    Click("Settings Back");
    ASSERT_EQ(state(), GameState::PLAYING);
    EXPECT_EQ(PlayerField(), field);
    EXPECT_EQ(ActiveCube().MoveHistory().size(), moves);
    ASSERT_FALSE(ShownArrows().empty()) << "the arrows are back";
    TapArrow(*ShownArrows().front());
    EXPECT_EQ(ActiveCube().MoveHistory().size(), moves + 1) << "and play goes on";

    // Escape under the pause resumes too; the pause's menu button leaves for the menu.
    Click("Pause Button");
    ASSERT_EQ(state(), GameState::SETTING_PLAYING);
    Key(engine::Key::Escape);
    EXPECT_EQ(state(), GameState::PLAYING);
    Wait(1.0f);
    Click("Pause Button");
    Click("Settings Menu");
    EXPECT_EQ(state(), GameState::MENU);
}

TEST_F(PlayControlsTest, TheCreditsComeFromTheSettingsAndNameWhatTheGameIsMadeOf) {
    GameManager::Get().StateProvider().SetState(GameState::SETTINGS);
    Wait(1.0f);
    EXPECT_FALSE(Offered("Settings Menu")) << "the menu's settings lead to the menu by Back";
    Click("Credits Button");
    ASSERT_EQ(state(), GameState::CREDITS);
    std::string credits;
    for (const char* name :
         {"Credits Authors", "Credits Music", "Credits Sound Font", "Credits Font"}) {
        credits += Object(name).GetComponent<engine::TextLabel>()->text() + "\n";
    }
    for (const char* fact : {"The Rollover developers", "FluidSynth", "fluid-soundfont-gm",
                             "MIT licence", "Quicksand", "SIL Open Font License 1.1"}) {
        EXPECT_NE(credits.find(fact), std::string::npos) << fact << " in:\n" << credits;
    }
    Click("Credits Back");
    EXPECT_EQ(state(), GameState::MENU);

    GameManager::Get().StateProvider().SetState(GameState::CREDITS);
    Wait(1.0f);
    Key(engine::Key::Escape);
    EXPECT_EQ(state(), GameState::MENU);
}

TEST(KeyboardMenusNearest, PicksTheNearestWidgetThatWayAndNothingBehind) {
    const std::vector<engine::Float2> widgets = {{0, 100}, {0, 300}, {200, 120}, {0, -100}};
    EXPECT_EQ(KeyboardMenus::NearestToward(widgets, {0, 0}, {0, 1}), 0u);
    EXPECT_EQ(KeyboardMenus::NearestToward(widgets, {0, 0}, {1, 0}), 2u);
    EXPECT_EQ(KeyboardMenus::NearestToward(widgets, {0, 0}, {0, -1}), 3u);
    EXPECT_EQ(KeyboardMenus::NearestToward(widgets, {0, 0}, {-1, 0}), std::nullopt);
    EXPECT_EQ(KeyboardMenus::NearestToward(widgets, {0, 100}, {0, 1}), 1u)
        << "the widget itself is no step";
}

class SwipeTest : public PlayControlsTest, public ::testing::WithParamInterface<bool> {};

// A one-finger swipe from an empty spot rolls only with the setting on (and then the camera
// keeps still); a swipe that starts on a widget never does.
TEST_P(SwipeTest, AOneFingerSwipeRollsOnlyWithTheSetting) {
    const bool swipeOn = GetParam();
    store().SetInt("SWIPE_TO_ROLL", swipeOn ? 1 : 0);
    Play();
    const engine::Int3 start = PlayerField();

    // Returns whether the camera turned while the finger moved.
    const auto swipe = [&](engine::Float2 from, engine::Float2 to) {
        const engine::Float3 cameraBefore = Object("Game Camera").transform().position();
        input().SetTouchCount(1);
        input().PointerDown(from);
        loop.Step(kFrame);
        for (int step = 1; step <= 6; ++step) {
            const float t = static_cast<float>(step) / 6.0f;
            input().PointerMove(from + (to - from) * t);
            loop.Step(kFrame);
        }
        input().PointerUp(to);
        input().SetTouchCount(0);
        loop.Step(kFrame);
        const bool turned = Object("Game Camera").transform().position() != cameraBefore;
        Wait(1.5f);
        return turned;
    };

    // From the undo button upwards: a widget's press, never a roll.
    swipe(At("Undo Button"), At("Undo Button") + engine::Float2{0.0f, 300.0f});
    EXPECT_EQ(PlayerField(), start);

    // From an empty spot near the top, each way in turn until something rolls.
    const engine::Float2 from{540.0f, 1500.0f};
    bool rolled = false;
    for (const engine::Float2 way : {engine::Float2{0, 300}, engine::Float2{300, 0},
                                     engine::Float2{0, -300}, engine::Float2{-300, 0}}) {
        const bool turned = swipe(from, from + way);
        EXPECT_EQ(turned, !swipeOn) << "one finger orbits the camera only without swipes";
        if (PlayerField() != start) {
            rolled = true;
            break;
        }
    }
    EXPECT_EQ(rolled, swipeOn);
}

INSTANTIATE_TEST_SUITE_P(Setting, SwipeTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

// Showing the stored state (here dialogues off) flips a toggle without a click; a press clicks.
TEST_F(PlayControlsTest, ATogglePressSoundsAClickAndShowingTheStoredStateDoesNot) {
    GameManager::Get().StateProvider().SetState(GameState::SETTINGS);
    Wait(1.0f);
    EXPECT_EQ(ClicksHeard(), 0);
    Click("Dialogues Toggle");
    EXPECT_EQ(ClicksHeard(), 1);
    EXPECT_EQ(store().GetInt("DIALOGUES", 0), 1);
}

}  // namespace
}  // namespace rollover::testing
