/*
 * Watches a running game and records a fault whenever it breaks a rule about wins, progress or
 * screens. Between Attach and Detach, event handlers note wins, cube loads, stored progress and
 * state changes as they happen; Check then polls the scene and the managers and hands over what
 * both have gathered. The two sides share the list of wins, the highest progress seen and the time
 * since which the player has had no way on. A win enters the list when it is counted and leaves it
 * when the next cube loads, so the order of the game's events matters to the checks.
 */
#include "Platform/Headless/ScreenChecks.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Selectable.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/PlayerDataProvider.h"
#include "Flow/StateNames.h"
#include "Platform/Shared/ScreenWidgets.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/FinishTile.h"
#include "Puzzle/Player.h"
#include "Puzzle/PlayerEvents.h"
#include "UI/UIElement.h"

namespace rollover::headless {

using frontend::Pressable;
using frontend::PressableWidgets;
using frontend::ShownWidget;

namespace {

// Wins remembered while the game has not moved on from them; a few are plenty.
constexpr std::size_t kWinsKept = 16;

// The rules' win: the player stands, alive, on the finish tile, and no fragment is left.
bool Solved(const Cube& cube) {
    const Player* player = cube.Player();
    const CubeField* field = player ? player->Field() : nullptr;
    // The field is tested before its tile is asked for, so a player on no field is simply not
    // solved. A null active tile also fails, as the cast of null gives null.
    return player && player->Alive() && field &&
           dynamic_cast<const FinishTile*>(field->GetActiveTile()) != nullptr &&
           cube.CalcTotalTreasuresCount() == 0;
}

// Still moving: a roll, an undo's playback or a restart's rewind under way.
bool Moving(const Cube& cube) {
    return PlayerEvents::Get().InAnimation() || cube.Rewinding();
}

// Screens that stay until the player leaves them; only play and the cube title move on by
// themselves.
bool WaitsForThePlayer(GameState state) {
    return state != GameState::PLAYING && state != GameState::CUBE_TITLE;
}

// An empty list stands for every state, so an element that lists only cube states is judged by
// those alone.
template <class State>
bool Lists(const std::vector<State>& states, State state) {
    return states.empty() || std::ranges::find(states, state) != states.end();
}

std::string Named(GameState state) {
    return std::string(NameOf(state));
}

std::string Named(CubeState state) {
    return std::string(NameOf(state));
}

// Gives nothing when the stored text does not parse as a cube code, so callers must tell
// unreadable progress from low progress. "1-1" is passed as the fallback value.
std::optional<CubeIdentifier> StoredProgress() {
    const std::string text =
        PlayerDataProvider::Get().Get<std::string>(PlayerPrefKey::LAST_CUBE, "1-1");
    try {
        return CubeIdentifier(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Shown now: on an active object, and every UIElement on it and above it shows itself in the
// current states (one that fades out is on its way out, not shown).
bool ShownNow(const engine::GameObject& object) {
    if (!object.activeInHierarchy()) {
        return false;
    }
    // The walk starts at the object itself and goes up to the root, so one hidden element anywhere
    // above hides the whole branch. It reads the flags the elements set themselves, not the lists
    // of states they were given.
    for (const engine::Transform* at = &object.transform(); at; at = at->parent()) {
        const UIElement* element = at->gameObject().GetComponent<UIElement>();
        if (element && (!element->inGameState || !element->inCubeState)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<ShownWidget> WidgetsToPress(const engine::Scene& scene) {
    std::vector<ShownWidget> widgets = PressableWidgets(scene);
    const engine::Platform& platform = engine::Platform::Current();
    // Keeps press points inside the half-open screen: at a width of 1080, x = 1079.5 stays and x =
    // 1080 goes. Because the whole test is negated, a point that is not a number is dropped too.
    std::erase_if(widgets, [&platform](const ShownWidget& widget) {
        const engine::Float2 at = widget.pressPoint;
        return !(at.x >= 0.0f && at.y >= 0.0f &&
                 at.x < static_cast<float>(platform.screenWidth()) &&
                 at.y < static_cast<float>(platform.screenHeight()));
    });
    return widgets;
}

ScreenChecks::ScreenChecks(Clock clock) : clock_(std::move(clock)) {}

// Call Detach before attaching again, since the subscriptions are added to those already held and
// each event would be handled twice. Wins and the loaded cube start afresh here, while the highest
// progress and any faults not yet fetched carry over.
void ScreenChecks::Attach() {
    GameManager& game = GameManager::Get();
    CubeManager& cubes = CubeManager::Get();
    cubes_ = &cubes;
    // A new launch starts at the stored cube, with no win waiting.
    loadedCube_.reset();
    // That cube's load event has already passed. Without this, the next load would count as the
    // first one and escape the check for skipped cubes.
    if (cubes.ActiveCube()) {
        loadedCube_ = cubes.CubeIdentifier();  // attached after the first cube came
    }
    wins_.clear();
    subscriptions_.push_back(game.StateProvider().OnStateChange.SubscribeScoped(
        [this](GameState left, GameState entered) { OnGameStateChange(left, entered); }));
    // Entering any cube state counts as something changing, so it restarts the wait that
    // CheckAWayOn measures.
    subscriptions_.push_back(
        cubes.StateProvider().OnStateEnter.SubscribeScoped([this](CubeState c) {
            wayOnSince_ = clock_();
            if (c == CubeState::FADE_OUT) {
                OnCubeFadeOut();
            }
        }));
    subscriptions_.push_back(cubes.OnCubeLoaded.SubscribeScoped([this] { OnCubeLoaded(); }));
    subscriptions_.push_back(cubes.OnWin.SubscribeScoped([this] { OnCubeWon(); }));
    subscriptions_.push_back(
        PlayerDataProvider::Get().OnSet.SubscribeScoped([this](PlayerPrefKey key) {
            if (key == PlayerPrefKey::LAST_CUBE) {
                OnProgressStored();
            }
        }));
    // Only the first attach takes the mark from the store, with 0-0 for unreadable progress. Later
    // attaches keep the old mark, so the check below notices progress that fell between two
    // launches.
    if (!attachedBefore_) {
        highestProgress_ = StoredProgress().value_or(CubeIdentifier(0, 0));
        attachedBefore_ = true;
    }
    CheckProgressNeverLowered();
    wayOnSince_ = clock_();
}

// Dropping the subscriptions ends the handlers, which hold a bare pointer to this object. With
// cubes_ null, the checks that go through it find no cube.
void ScreenChecks::Detach() {
    subscriptions_.clear();
    cubes_ = nullptr;
}

void ScreenChecks::Fault(std::string_view check, std::string message) {
    faults_.push_back({std::string(check), std::move(message)});
}

void ScreenChecks::NoteError(std::string_view message) {
    Fault("no error line", "the game logged: " + std::string(message));
}

// Call it once a frame has settled, with the scene as it then stands. Faults noted by the handlers
// since the last call come first, and the list is emptied on return, so each entry is handed over
// once.
std::vector<ScreenFault> ScreenChecks::Check(const engine::Scene& scene) {
    CheckWinsStillStand();
    CheckNoWinMissed();
    CheckProgressNeverLowered();
    CheckElementsFollowTheState(scene);
    CheckAtMostOneScreen(scene);
    CheckPressedOnlyWhenShown(scene);
    CheckAWayOn(scene);
    return std::exchange(faults_, {});
}

// Each win is counted when it is made; its cube then leaves once, by a fade-out after its
// celebration.
void ScreenChecks::OnCubeFadeOut() {
    const CubeManager* cubes = cubes_.Get();
    const Cube* cube = cubes ? cubes->ActiveCube() : nullptr;
    const std::string code = cubes ? cubes->CubeIdentifier().ToString() : "?";
    // Wins are matched by the cube object, not by its code, so the same cube loaded afresh needs a
    // win of its own. Testing cube first keeps a missing cube from matching an entry whose Get()
    // gives null.
    const auto win = std::ranges::find_if(
        wins_, [cube](const Win& each) { return cube && each.cube.Get() == cube; });
    if (win == wins_.end()) {
        Fault("won by the rules", "cube " + code + " fades out as won, but it was not won");
        return;
    }
    // The exchange sets the mark and returns its old value: false at the first fade-out, true at a
    // second one of the same win.
    if (std::exchange(win->fadedOut, true)) {
        Fault("won once", "cube " + code + " faded out as won a second time");
    }
}

void ScreenChecks::OnCubeWon() {
    const CubeManager* cubes = cubes_.Get();
    Cube* cube = cubes ? cubes->ActiveCube() : nullptr;
    if (!cube) {
        Fault("won by the rules", "a win was counted with no cube in play");
        return;
    }
    const CubeIdentifier id = cubes->CubeIdentifier();
    // An unsolved win is a fault but is still recorded below, so that the fade-out and the outro
    // that follow find it and do not report it as never won.
    if (!Solved(*cube)) {
        Fault("won by the rules", "cube " + id.ToString() +
                                      " was counted as won, but its player is not on the finish "
                                      "with every fragment taken");
    }
    // This must run before the new entry is added, or every win would match itself.
    if (std::ranges::any_of(wins_, [cube](const Win& win) { return win.cube.Get() == cube; })) {
        Fault("won once", "cube " + id.ToString() + " was counted as won a second time");
    }
    wins_.push_back({cube, id});
    ++winsCounted_;
    // The seventeenth win pushes out the oldest, leaving sixteen. winsCounted_ is not affected and
    // goes on counting.
    if (wins_.size() > kWinsKept) {
        wins_.erase(wins_.begin());
    }
}

void ScreenChecks::OnGameStateChange(GameState left, GameState entered) {
    wayOnSince_ = clock_();
    // playerActing_ has to be true while a press takes effect. Leaving HELP without it is a fault,
    // leaving PLAYING is not, and re-entering the same state is ignored.
    if (left != entered && WaitsForThePlayer(left) && !playerActing_) {
        Fault("a screen stays until left", "the game went from " + Named(left) + " to " +
                                               Named(entered) + " by itself, with nothing pressed");
    }
    // The win must already be in the list when the outro is entered, so the game has to announce
    // it before it changes state.
    if (entered == GameState::DIALOGUE_OUTRO) {
        const CubeManager* cubes = cubes_.Get();
        const Cube* cube = cubes ? cubes->ActiveCube() : nullptr;
        if (std::ranges::none_of(wins_,
                                 [cube](const Win& win) { return win.cube.Get() == cube; })) {
            Fault("won by the rules", "the outro of cube " +
                                          (cubes ? cubes->CubeIdentifier().ToString() : "?") +
                                          " started, but that cube was not won");
        }
    }
}

void ScreenChecks::OnCubeLoaded() {
    const CubeManager* cubes = cubes_.Get();
    if (!cubes) {
        return;
    }
    const CubeIdentifier id = cubes->CubeIdentifier();
    // Taken before the exchange below, which fills loadedCube_. It also guards the reading of
    // before, which is empty on the first load.
    const bool first = !loadedCube_;
    const std::optional<CubeIdentifier> before = std::exchange(loadedCube_, id);
    if (first || *before == id) {
        return;  // the stored cube at the start, or the same cube afresh
    }
    // A cube chosen in the book needs no win, only progress that reaches it: with 2-3 as the
    // highest, 1-4 passes and 2-4 is a fault. The return leaves the list of wins untouched.
    if (GameManager::Get().StateProvider().State() == GameState::PREVIEW_CUBE) {
        if (id > highestProgress_) {
            Fault("no cube skipped", "cube " + id.ToString() +
                                         " was chosen in the book beyond the progress " +
                                         highestProgress_.ToString());
        }
        return;
    }
    // Each win pays for one step onward. When 1-2 follows 1-1, the win of 1-1 is found and
    // removed, so it cannot excuse a later jump to 1-2.
    if (const std::optional<std::size_t> win = WinBefore(id)) {
        wins_.erase(wins_.begin() + static_cast<std::ptrdiff_t>(*win));
        return;
    }
    Fault("no cube skipped", "cube " + id.ToString() + " followed cube " + before->ToString() +
                                 ", but the cube before it was neither won nor chosen");
}

void ScreenChecks::OnProgressStored() {
    const std::optional<CubeIdentifier> stored = StoredProgress();
    if (!stored) {
        Fault("progress never lowered", "the stored progress is no cube code");
        return;
    }
    // Storing the same progress again passes both branches. A rise needs the win of the cube
    // before it to be still in the list, so progress must be stored before the next cube's load
    // uses that win up.
    if (*stored < highestProgress_) {
        Fault("progress never lowered", "the stored progress went from " +
                                            highestProgress_.ToString() + " down to " +
                                            stored->ToString());
    } else if (*stored > highestProgress_ && !WinBefore(*stored)) {
        Fault("no cube skipped", "the stored progress went from " + highestProgress_.ToString() +
                                     " to " + stored->ToString() +
                                     ", but the cube before it was not won");
    }
    // A lower value leaves the mark where it was: with 2-3 reached and 2-1 stored, it stays at 2-3
    // here. CheckProgressNeverLowered brings it down when it next finds the lower value.
    highestProgress_ = std::max(highestProgress_, *stored);
}

// A win counted stays a win until the game moves on: the winning move is not taken back.
void ScreenChecks::CheckWinsStillStand() {
    for (Win& win : wins_) {
        const Cube* cube = win.cube.Get();
        // A cube in motion is left for a later check, because only where the move ends decides
        // whether it is solved. The takenBack mark limits this to one fault a win.
        if (cube && !win.takenBack && !Moving(*cube) && !Solved(*cube)) {
            Fault("won by the rules", "cube " + win.id.ToString() +
                                          " was counted as won, then its win was taken back "
                                          "while the game moved on");
            win.takenBack = true;
        }
    }
}

void ScreenChecks::CheckNoWinMissed() {
    const CubeManager* cubes = cubes_.Get();
    const Cube* cube = cubes ? cubes->ActiveCube() : nullptr;
    // Judged only while the cube is present and at rest. By then the game must have announced the
    // win, as OnCubeWon is what puts it in the list.
    if (!cube || cubes->StateProvider().State() != CubeState::PRESENT || Moving(*cube) ||
        !Solved(*cube)) {
        return;
    }
    if (std::ranges::none_of(wins_, [cube](const Win& win) { return win.cube.Get() == cube; })) {
        Fault("won by the rules", "cube " + cubes->CubeIdentifier().ToString() +
                                      " is solved, but the game did not count the win");
        // The entry also serves the fade-out and outro that may follow, which look for a win of
        // this cube. winsCounted_ stays as it is, since the game counted nothing.
        wins_.push_back({cubes->ActiveCube(), cubes->CubeIdentifier()});  // told once
    }
}

void ScreenChecks::CheckProgressNeverLowered() {
    // This poll finds lowered progress even when no handler saw it being stored. Unreadable
    // progress passes silently here; OnProgressStored reports it.
    const std::optional<CubeIdentifier> stored = StoredProgress();
    if (stored && *stored < highestProgress_) {
        Fault("progress never lowered", "the stored progress is " + stored->ToString() +
                                            ", below " + highestProgress_.ToString());
        highestProgress_ = *stored;  // told once
    }
}

// Each element shows itself exactly in the states it lists.
void ScreenChecks::CheckElementsFollowTheState(const engine::Scene& scene) {
    const GameState game = GameManager::Get().StateProvider().State();
    const CubeState cube = CubeManager::Get().StateProvider().State();
    for (const engine::GameObject* root : scene.RootObjects()) {
        for (const UIElement* element : root->GetComponentsInChildren<UIElement>(true)) {
            if (!element->eventsSet) {
                continue;  // not started yet
            }
            // The lists say what should be shown and the two flags say what the element believes.
            // An element listing only MENU whose flags are both still true in PLAYING is reported
            // as one that shows.
            const bool wanted =
                Lists(element->gameStates, game) && Lists(element->cubeStates, cube);
            if (wanted != (element->inGameState && element->inCubeState)) {
                Fault("at most one screen", "\"" + element->gameObject().name() + "\" " +
                                                (wanted ? "hides" : "shows") + " in " +
                                                Named(game) + " with the cube " + Named(cube) +
                                                ", against the states it lists");
            }
        }
    }
}

// A screen is a canvas with something to press; its labels alone (the cube title, the par of a
// win) are no screen.
void ScreenChecks::CheckAtMostOneScreen(const engine::Scene& scene) {
    std::vector<std::string> shown;
    for (const engine::GameObject* root : scene.RootObjects()) {
        // Only root objects with a scaler count as canvases. One shown widget is enough to name
        // the root, and the break keeps a screen with five buttons from being counted five times.
        if (!root->GetComponent<engine::CanvasScaler>()) {
            continue;
        }
        for (const engine::Selectable* widget :
             root->GetComponentsInChildren<engine::Selectable>()) {
            if (ShownNow(widget->gameObject())) {
                shown.push_back(root->name());
                break;
            }
        }
    }
    if (shown.size() > 1) {
        std::string names;
        for (const std::string& name : shown) {
            names += (names.empty() ? "" : ", ") + name;
        }
        Fault("at most one screen", "screens shown together: " + names);
    }
}

// A press reaches a widget only while every element on it and above it lists the current
// states: not on a screen that is fading out.
void ScreenChecks::CheckPressedOnlyWhenShown(const engine::Scene& scene) {
    const GameState game = GameManager::Get().StateProvider().State();
    const CubeState cube = CubeManager::Get().StateProvider().State();
    for (const engine::GameObject* root : scene.RootObjects()) {
        for (const engine::Selectable* widget :
             root->GetComponentsInChildren<engine::Selectable>()) {
            if (!Pressable(scene, *widget)) {
                continue;
            }
            // Here the lists are compared with the current states directly, so the result does not
            // depend on whether an element has updated its own flags. The first element that does
            // not fit ends the walk, giving one fault a widget at most.
            for (const engine::Transform* at = &widget->transform(); at; at = at->parent()) {
                const UIElement* element = at->gameObject().GetComponent<UIElement>();
                if (element && element->eventsSet &&
                    !(Lists(element->gameStates, game) && Lists(element->cubeStates, cube))) {
                    Fault("pressed only when shown",
                          "\"" + widget->gameObject().name() + "\" takes presses in " +
                              Named(game) + " with the cube " + Named(cube) + ", where \"" +
                              element->gameObject().name() + "\" is not shown");
                    break;
                }
            }
        }
    }
}

void ScreenChecks::CheckAWayOn(const engine::Scene& scene) {
    // The wait restarts when there is something to press, when the game changes state, when the
    // cube enters a state and on attaching. Moves within a cube do not restart it. The limit
    // itself still passes; only a longer wait is a fault, told in rounded seconds, so 12.6 reads
    // as 13.
    const double now = clock_();
    if (!WidgetsToPress(scene).empty()) {
        wayOnSince_ = now;
        return;
    }
    if (now - wayOnSince_ > kWayOnSeconds) {
        Fault(kAWayOn, "nothing to press and nothing changing for " +
                           std::to_string(static_cast<int>(std::lround(now - wayOnSince_))) +
                           " s in " + Named(GameManager::Get().StateProvider().State()) +
                           " with the cube " + Named(CubeManager::Get().StateProvider().State()));
        wayOnSince_ = now;  // told once a stretch
    }
}

// Works on a copy because Next changes the identifier in place; its two flags are required but not
// used. A next cube that is not authored becomes 0-0, which stands for no successor, and so does
// every answer while detached.
CubeIdentifier ScreenChecks::Successor(const CubeIdentifier& id) const {
    CubeIdentifier next = id;
    bool nextWorld = false;
    bool overflow = false;
    next.Next(nextWorld, overflow);
    const CubeManager* cubes = cubes_.Get();
    return cubes && cubes->IsAuthored(next) ? next : CubeIdentifier(0, 0);
}

// Finds the oldest win whose next cube is this one. It returns an index so that OnCubeLoaded can
// remove that entry; the index holds only until the list changes.
std::optional<std::size_t> ScreenChecks::WinBefore(const CubeIdentifier& id) const {
    for (std::size_t i = 0; i < wins_.size(); ++i) {
        if (Successor(wins_[i].id) == id) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace rollover::headless
