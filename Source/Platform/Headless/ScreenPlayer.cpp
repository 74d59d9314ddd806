/*
 * Plays the game's screens with seeded random actions and tells which rules of the flow broke on
 * the way. Run starts a session and then repeats one cycle per action: choose from the scene as it
 * stands, remember the choice, turn it into input and frames, and collect what ScreenChecks found.
 * Errors in the log and exceptions during an action are handed to the same checks, so they come
 * out with the other faults. A fault that no way on is left makes the next action a relaunch. One
 * seed feeds both the game and the choices, so that a run can be repeated.
 */
#include "Platform/Headless/ScreenPlayer.h"

#include <array>
#include <chrono>
#include <cmath>
#include <deque>
#include <exception>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Controls/Arrow.h"
#include "Controls/GameCamera.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Input/Input.h"
#include "Engine/Math/Float2.h"
#include "Engine/Math/Float3.h"
#include "Engine/Render/Camera.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Selectable.h"
#include "Flow/CubeManager.h"
#include "Flow/SceneNames.h"
#include "Game/GameComponents.h"
#include "Platform/Headless/ScreenChecks.h"
#include "Platform/Shared/GameSession.h"
#include "Platform/Shared/ScreenWidgets.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/CubeFieldPlane.h"
#include "Simulation/FaceCamera.h"
#include "UI/HintButton.h"
#include "UI/WidgetNames.h"

namespace rollover::headless {

using frontend::FindWidget;
using frontend::Pressable;
using frontend::PressPointOf;
using frontend::ShownWidget;

namespace {

using engine::Float2;
using engine::Float3;
using engine::Key;

// Actions told before a fault, to see how the game got there.
constexpr std::size_t kActionsTold = 25;
// The longest wait, hold and key hold, in frames at 60 a second.
constexpr int kLongestWait = 120;
// Range leaves out its upper end and Perform adds one frame to what was drawn, so a press lasts at
// most 1 + 89 = 90 frames, and a key at most 1 + 59 = 60.
constexpr int kLongestHold = 90;
constexpr int kLongestKeyHold = 60;
// Now and then the game is quit and started again, at any moment.
constexpr int kRelaunchesPerThousand = 3;

// The name is for the log only; shift says whether Shift is held down around the key.
struct KeyChoice {
    const char* name;
    Key key;
    bool shift;
};

// StrikeAKey makes one draw over these 16 entries. Relaunch walks the same table to let the keys
// go, so a key that the player can press has to be listed here.
constexpr std::array kKeys{
    KeyChoice{"Left", Key::Left, false},   KeyChoice{"Right", Key::Right, false},
    KeyChoice{"Up", Key::Up, false},       KeyChoice{"Down", Key::Down, false},
    KeyChoice{"W", Key::W, false},         KeyChoice{"A", Key::A, false},
    KeyChoice{"S", Key::S, false},         KeyChoice{"D", Key::D, false},
    KeyChoice{"Z", Key::Z, false},         KeyChoice{"Shift+Z", Key::Z, true},
    KeyChoice{"R", Key::R, false},         KeyChoice{"Escape", Key::Escape, false},
    KeyChoice{"Tab", Key::Tab, false},     KeyChoice{"Shift+Tab", Key::Tab, true},
    KeyChoice{"Enter", Key::Enter, false}, KeyChoice{"Space", Key::Space, false},
};

// One thing the player does, in the terms of the screen: points in pixels (y up), frames.
struct Action {
    // Click, Drag and Key go through the input, Look turns the camera directly, and Wait only lets
    // frames pass. A new kind needs a case in both ToString and Perform.
    enum class Kind { Click, Drag, Key, Look, Wait, Relaunch };

    Kind kind = Kind::Wait;
    std::vector<Float2> points;  // a click's one, a drag's path
    KeyChoice key{};
    Float3 faceNormal{};
    // For a click or a key these are the frames beyond the first, so 0 is still a press of one
    // frame. For a wait it is the whole count, and 0 runs no frame.
    int frames = 0;   // held, or waited
    std::string aim;  // what the action aims at, for the log

    // Pixels are rounded to whole numbers, so a drag over three points reads "drag 100 50 > 200 80
    // > 300 110". The hold is the drawn value, without the frame that Perform adds.
    std::string ToString() const {
        std::ostringstream text;
        text.setf(std::ios::fixed);
        text.precision(0);
        switch (kind) {
            case Kind::Click:
                text << "click " << points.front().x << " " << points.front().y << " hold "
                     << frames;
                break;
            case Kind::Drag:
                text << "drag";
                for (std::size_t i = 0; i < points.size(); ++i) {
                    text << (i == 0 ? " " : " > ") << points[i].x << " " << points[i].y;
                }
                break;
            case Kind::Key:
                text << "key " << key.name << " hold " << frames;
                break;
            case Kind::Look:
                text << "look " << faceNormal.x << " " << faceNormal.y << " " << faceNormal.z;
                break;
            case Kind::Wait:
                text << "wait " << frames;
                break;
            case Kind::Relaunch:
                text << "relaunch";
                break;
        }
        if (!aim.empty()) {
            text << "  # " << aim;
        }
        return text.str();
    }
};

// Made for a single Run. It keeps references to the options and the stream, which must outlive it,
// and both the checks' clock and the log sink capture this, so the object has to stay where it was
// made.
class ScreenPlayer {
public:
    ScreenPlayer(const ScreenPlayerOptions& options, std::ostream& out)
        : options_(options),
          out_(out),
          session_({.content = options.content, .seed = options.seed}),
          random_(options.seed),
          checks_([this] { return Time(); }) {
        // When the log file can't be opened the run goes on without it, because Remember writes
        // only to an open log.
        if (options.logFile) {
            log_.open(*options.logFile);
        }
    }

    // Actions count from 1, since 0 stands for the start in the reports. A fault during the start
    // leaves the summary with 0 actions, and the measured seconds include the start.
    ScreenPlayerSummary Run() {
        const auto started = std::chrono::steady_clock::now();
        ScreenPlayerSummary summary;
        if (Prepare()) {
            for (long long index = 1; index <= options_.actions; ++index) {
                Act(index);
                ++summary.actions;
            }
        }
        summary.faults = faults_;
        summary.wins = checks_.WinsCounted();
        summary.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // Seven faults from two checks read "7 faults (2 distinct)". Times are cut to whole
        // seconds, and the bound of 1e-9 keeps the rate from a division by zero.
        out_ << "screen player: " << summary.actions << " actions, " << summary.faults
             << " faults (" << toldChecks_.size() << " distinct), seed " << options_.seed << ", "
             << summary.wins << " wins, progress " << checks_.HighestProgress().ToString() << ", "
             << static_cast<long long>(Time()) << " s of play in "
             << static_cast<long long>(summary.seconds) << " s ("
             << static_cast<long long>(static_cast<double>(summary.actions) /
                                       std::max(summary.seconds, 1e-9))
             << " actions/s)\n";
        return summary;
    }

private:
    // From the loading scene to the main scene's first frame, as a first start.
    bool Prepare() {
        try {
            // The screen size is set before the session starts, and the checks attach last because
            // they need the main scene's services.
            Platform().SetScreenSize(options_.screenWidth, options_.screenHeight);
            session_.Start();
            session_.RunUntilMainScene(options_.frameTime);
            checks_.Attach();
        } catch (const std::exception& failure) {
            // Goes straight to Report, since returning here skips the Take that would collect a
            // noted error.
            Report(0, {"no error line", std::string("the game did not start: ") + failure.what()});
            return false;
        }
        return Take(0);
    }

    void Act(long long index) {
        Action action;
        try {
            action = Choose();
            // Remembered before it is performed, so the list told with a fault ends with the
            // action during which it came up, even when performing it throws.
            Remember(index, action);
            Perform(action);
        } catch (const std::exception& failure) {
            checks_.NoteError(std::string("an action failed: ") + failure.what());
        }
        // Runs after a failed action too, so the exception noted above is told under this index
        // and not the next one.
        Take(index);
    }

    // The checks' faults after an action; whether there were none.
    bool Take(long long index) {
        const std::vector<ScreenFault> faults = checks_.Check(session_.scene());
        for (const ScreenFault& fault : faults) {
            Report(index, fault);
        }
        return faults.empty();
    }

    void Report(long long index, const ScreenFault& fault) {
        ++faults_;
        // Nothing more to do in this launch; a person would start the game again.
        stuck_ = stuck_ || fault.check == kAWayOn;
        // stuck_ is settled before this early return: a repeated fault about the way on is not
        // told again but still brings a relaunch.
        if (!toldChecks_.insert(fault.check).second) {
            return;  // each check's first fault is told; the count says how many followed
        }
        out_ << "fault [" << fault.check << "] at action " << index << " (seed " << options_.seed
             << ", " << Time() << " s of play): " << fault.message << "\n";
        if (!recent_.empty()) {
            out_ << "  the actions before it:\n";
            for (const std::string& line : recent_) {
                out_ << "    " << line << "\n";
            }
        }
        // A fault of the start has index 0 and is told here as 1.
        out_ << "  again: rollover-headless --screens " << std::max(index, 1LL) << " --seed "
             << options_.seed << "\n";
    }

    // Builds a line such as "12 t=3.50 click 640 360 hold 0  # the hint's arrow", with the time
    // before the action. The file gets each line, while the list keeps the last kActionsTold and
    // drops the oldest.
    void Remember(long long index, const Action& action) {
        std::ostringstream line;
        line.setf(std::ios::fixed);
        line.precision(2);
        line << index << " t=" << Time() << " " << action.ToString();
        if (log_.is_open()) {
            log_ << line.str() << "\n";
        }
        recent_.push_back(line.str());
        if (recent_.size() > kActionsTold) {
            recent_.pop_front();
        }
    }

    Action Choose() {
        // Reading the flag also clears it, so one stuck report leads to one relaunch. Without it,
        // a draw of 0, 1 or 2 out of 1000 relaunches.
        if (std::exchange(stuck_, false) || random_.Range(0, 1000) < kRelaunchesPerThousand) {
            Action relaunch;
            relaunch.kind = Action::Kind::Relaunch;
            return relaunch;
        }
        // The bounds are running totals: of 100 rolls, 45 follow the hint, 22 press a widget, 8
        // strike a key, 5 tap, 6 drag and 14 wait. A roll of 67 is no longer below 67 and so
        // strikes a key.
        const int roll = random_.Range(0, 100);
        if (roll < 45) {
            return FollowTheHint();
        }
        if (roll < 67) {
            return PressAWidget();
        }
        if (roll < 75) {
            return StrikeAKey();
        }
        if (roll < 80) {
            return TapAnywhere();
        }
        if (roll < 86) {
            return DragAnywhere();
        }
        return Wait();
    }

    Action PressAWidget() {
        const std::vector<ShownWidget> widgets = WidgetsToPress(session_.scene());
        if (widgets.empty()) {
            return Wait();
        }
        const ShownWidget& widget =
            widgets[static_cast<std::size_t>(random_.Range(0, static_cast<int>(widgets.size())))];
        // One press in five is held for 1 to 89 extra frames; the others last a single frame.
        const int hold = random_.Range(0, 5) == 0 ? random_.Range(1, kLongestHold) : 0;
        return Click(widget.pressPoint, hold, "\"" + widget.name + "\"");
    }

    // The hint's move when one is shown, through the arrows and the pointer as a person would
    // follow it; else the hint button. Play moves on this way, from cube to cube.
    Action FollowTheHint() {
        const HintButton* hintButton = Find<HintButton>();
        // Null when there is no hint button, and an empty optional when the button shows no hint.
        // Both cases, and a hint without a move, go on to the hint button below or, failing that,
        // to another widget.
        const std::optional<Hint>* hint = hintButton ? &hintButton->ShownHint() : nullptr;
        if (hint && *hint && (*hint)->move) {
            const SolverMove& move = *(*hint)->move;
            switch (move.kind) {
                case SolverMove::Kind::Roll:
                    // An arrow that can't be pressed at this moment leads to the Wait below and
                    // not to some other press, so a later action can still follow the same hint.
                    if (const engine::Selectable* arrow = ArrowRolling(move.shift)) {
                        return Click(*PressPointOf(arrow->gameObject()), 0, "the hint's arrow");
                    }
                    break;
                case SolverMove::Kind::Undo:
                    if (const engine::Selectable* undo =
                            FindWidget(session_.scene(), widgets::kUndoButton);
                        undo && Pressable(session_.scene(), *undo)) {
                        return Click(*PressPointOf(undo->gameObject()), 0, "the hint's undo");
                    }
                    break;
                case SolverMove::Kind::Drag:
                    return DragAlong(move.path);
            }
            return Wait();
        }
        const engine::Selectable* hintWidget =
            hintButton ? hintButton->gameObject().GetComponent<engine::Selectable>() : nullptr;
        if (hintWidget && Pressable(session_.scene(), *hintWidget)) {
            return Click(*PressPointOf(hintButton->gameObject()), 0, "\"Hint Button\"");
        }
        return PressAWidget();
    }

    // The tile drag of the hint, over the fields' planes as the camera shows them; first a look
    // at the face when it is turned away.
    Action DragAlong(const std::vector<engine::Int3>& path) {
        const Cube* cube = CubeManager::Get().ActiveCube();
        const engine::Camera* camera = engine::Camera::Main();
        if (!cube || !camera || path.empty()) {
            return Wait();
        }
        Action drag;
        drag.kind = Action::Kind::Drag;
        drag.aim = "the hint's drag";
        for (const engine::Int3& position : path) {
            const CubeField* field = cube->GetField(position);
            if (!field) {
                // One position without a field gives up the whole path; the points gathered so far
                // are dropped.
                return Wait();
            }
            const CubeFieldPlane* plane = field->Plane();
            const Float3 at = plane ? plane->transform().position() : field->transform().position();
            const Float3 toCamera = camera->transform().position() - at;
            const Float3 normal = field->Normal();
            const Float3 pixel = camera->WorldToScreenPoint(at);
            // The dot product of the normal and the direction to the camera is positive only for a
            // face turned towards it. With normal (0, 1, 0) and the camera at (3, -4, 5) from the
            // field it is -4, so the face is looked at first. Written as !(z > 0), the second test
            // also catches a depth that is not a number.
            if (normal.x * toCamera.x + normal.y * toCamera.y + normal.z * toCamera.z <= 0.0f ||
                !(pixel.z > 0.0f)) {
                // The look replaces the whole drag. A later action that follows the hint works out
                // the points anew, as the camera then shows them.
                Action look;
                look.kind = Action::Kind::Look;
                look.faceNormal = normal;
                look.aim = "the face of the hint's drag";
                return look;
            }
            drag.points.push_back({pixel.x, pixel.y});
        }
        return drag;
    }

    Action StrikeAKey() {
        Action action;
        action.kind = Action::Kind::Key;
        action.key =
            kKeys[static_cast<std::size_t>(random_.Range(0, static_cast<int>(kKeys.size())))];
        action.frames = random_.Range(0, 7) == 0 ? random_.Range(1, kLongestKeyHold) : 0;
        return action;
    }

    Action TapAnywhere() {
        return Click(RandomPoint(), random_.Range(0, 4) == 0 ? random_.Range(1, kLongestHold) : 0,
                     {});
    }

    // A swipe, an orbit of the camera or a drag of whatever lies under the press.
    Action DragAnywhere() {
        Action drag;
        drag.kind = Action::Kind::Drag;
        const Float2 from = RandomPoint();
        const Float2 to = RandomPoint();
        // Gives 1 to 8 steps, so 2 to 9 points with both ends included. With 4 steps from x 100 to
        // x 500 the points lie at 100, 200, 300, 400 and 500. Fewer steps make a faster swipe, as
        // each takes the same number of frames.
        const int steps = random_.Range(1, 9);
        for (int i = 0; i <= steps; ++i) {
            const float along = static_cast<float>(i) / static_cast<float>(steps);
            drag.points.push_back(
                {from.x + (to.x - from.x) * along, from.y + (to.y - from.y) * along});
        }
        return drag;
    }

    // Mostly short, sometimes up to two seconds: presses land in every part of a transition.
    Action Wait() {
        Action wait;
        wait.kind = Action::Kind::Wait;
        // Of 20 draws, 10 wait 0 to 9 frames, 7 wait 0 to 29, and 3 wait 0 to 120; the + 1 is
        // there to let kLongestWait itself come up.
        const int kind = random_.Range(0, 20);
        wait.frames = random_.Range(0, kind < 10 ? 10 : kind < 17 ? 30 : kLongestWait + 1);
        return wait;
    }

    static Action Click(Float2 at, int hold, std::string aim) {
        Action click;
        click.kind = Action::Kind::Click;
        click.points = {at};
        click.frames = hold;
        click.aim = std::move(aim);
        return click;
    }

    Float2 RandomPoint() {
        // The upper ends are left out, so on a screen 800 wide x runs from 0 to 799.
        return {static_cast<float>(random_.Range(0, options_.screenWidth)),
                static_cast<float>(random_.Range(0, options_.screenHeight))};
    }

    // At least one frame runs between a press and its release, so the two never reach the game in
    // the same frame. Only the frames passed as acting count as the player's input for the checks;
    // those of pointer moves, looks and waits don't.
    void Perform(const Action& action) {
        engine::Input& input = Platform().input();
        switch (action.kind) {
            case Action::Kind::Click:
                MovePointer(action.points.front());
                input.PointerDown(action.points.front());
                Frames(1 + action.frames, true);
                input.PointerUp(action.points.front());
                Frames(1, true);
                break;
            case Action::Kind::Drag:
                MovePointer(action.points.front());
                input.PointerDown(action.points.front());
                Frames(1, true);
                // Starts at the second point, because the button went down on the first. Nine
                // points make 8 moves of two frames, 16 frames in all before the release.
                for (std::size_t i = 1; i < action.points.size(); ++i) {
                    MovePointer(action.points[i]);
                }
                input.PointerUp(action.points.back());
                Frames(1, true);
                break;
            case Action::Kind::Key:
                // Shift goes down before the key, so it is already held when the key is struck.
                if (action.key.shift) {
                    input.KeyHeldDown(Key::Shift);
                }
                input.KeyHeldDown(action.key.key);
                Frames(1 + action.frames, true);
                input.KeyUp(action.key.key);
                input.KeyUp(Key::Shift);
                Frames(1, true);
                break;
            case Action::Kind::Look:
                // Turns the camera without the pointer, so nothing on the screen is pressed or
                // dragged on the way.
                OrbitCameraFacing(GameCamera::Get(), action.faceNormal);
                Frames(1, false);
                break;
            case Action::Kind::Wait:
                Frames(action.frames, false);
                break;
            case Action::Kind::Relaunch:
                Relaunch();
                break;
        }
    }

    // The game quit and started again on the same stored preferences, as a person does with
    // a game that offers nothing more.
    void Relaunch() {
        engine::Input& input = Platform().input();
        // Lets go of whatever may still be held, for example after an action that threw between
        // press and release, so that it doesn't carry over into the new launch.
        input.PointerUp(input.mousePosition());
        for (const KeyChoice& key : kKeys) {
            input.KeyUp(key.key);
        }
        input.KeyUp(Key::Shift);
        // The order matters: the checks detach while the old scene is still there and attach only
        // once the new main scene is up. Errors logged in between are still noted, as the log sink
        // stays in place.
        checks_.Detach();
        session_.Restart();
        session_.RunUntilMainScene(options_.frameTime);
        checks_.Attach();
    }

    // Two frames: whatever follows the pointer sees it, whichever runs first.
    void MovePointer(Float2 at) {
        Platform().input().PointerMove(at);
        Frames(2, false);
    }

    // The flag is up only around each single frame, so frames the session runs by itself, as
    // during a relaunch, don't count as the player's.
    void Frames(int count, bool acting) {
        for (int i = 0; i < count; ++i) {
            checks_.SetPlayerActing(acting);
            session_.Frame(options_.frameTime);
            checks_.SetPlayerActing(false);
        }
    }

    // The shown arrow whose click rolls the player by this shift, pressable now.
    const engine::Selectable* ArrowRolling(const engine::Int3& shift) const {
        for (const engine::GameObject* root : session_.scene().RootObjects()) {
            for (const Arrow* arrow : root->GetComponentsInChildren<Arrow>()) {
                const auto* widget = arrow->gameObject().GetComponent<engine::Selectable>();
                // An arrow with the right shift that can't be used now is passed over and the
                // search goes on; null means that no arrow fits.
                if (arrow->interactable && arrow->GetVector3() == shift && widget &&
                    Pressable(session_.scene(), *widget)) {
                    return widget;
                }
            }
        }
        return nullptr;
    }

    // The first match in the order of the root objects, or null. The pointer leads into the scene,
    // so look it up for each action and don't keep it over a relaunch.
    template <class T>
    const T* Find() const {
        for (const engine::GameObject* root : session_.scene().RootObjects()) {
            if (const T* found = root->GetComponentInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    engine::Platform& Platform() { return session_.platform(); }
    // Seconds of play since the start; 0 before it.
    double Time() const { return session_.Started() ? session_.loop().time() : 0.0; }

    // Only errors are noted, and the Take that ends the current action collects them; other levels
    // are dropped.
    void Log(engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Error) {
            checks_.NoteError(message);
        }
    }

    const ScreenPlayerOptions& options_;
    std::ostream& out_;
    frontend::GameSession session_;
    engine::Random random_;
    // Declared after the scene's services, which it lets go of first.
    ScreenChecks checks_;
    // After the checks it tells, so that what the scene logs as it goes is no fault.
    engine::ScopedLogSink logSink_{
        [this](engine::LogLevel level, std::string_view message) { Log(level, message); }};
    std::ofstream log_;
    std::deque<std::string> recent_;
    // Kept over relaunches, so a check is told once in the whole run.
    std::set<std::string> toldChecks_;
    long long faults_ = 0;
    // Set by Report, then read and cleared by the next Choose.
    bool stuck_ = false;
};

}  // namespace

// The player lives only within this call, so the options and the stream need to last no longer.
// Standard exceptions from the start or from an action come back as faults in the summary's count,
// not as exceptions to the caller.
ScreenPlayerSummary RunScreenPlayer(const ScreenPlayerOptions& options, std::ostream& out) {
    return ScreenPlayer(options, out).Run();
}

}  // namespace rollover::headless
