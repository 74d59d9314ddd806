#include "Platform/Headless/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Controls/Arrow.h"
#include "Controls/GameCamera.h"
#include "Dialogue/Model/Dialogue.h"
#include "Dialogue/Model/DialogueNodeGroup.h"
#include "Dialogue/Model/DialoguePart.h"
#include "Engine/Core/ContentError.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/DataError.h"
#include "Engine/Localization/LocalizationService.h"
#include "Engine/Prefs/FilePreferenceStore.h"
#include "Engine/Prefs/MemoryPreferenceStore.h"
#include "Engine/Runtime/FrameLoop.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Runtime/SceneLoader.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/TextLabel.h"
#include "Flow/BackgroundColorChanger.h"
#include "Flow/CubeIdentifier.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/MusicPlayer.h"
#include "Flow/PlayerDataProvider.h"
#include "Flow/SceneNames.h"
#include "Flow/StateNames.h"
#include "Flow/StoredPreferenceMerge.h"
#include "Game/GameComponents.h"
#include "Platform/Shared/GameSession.h"
#include "Platform/Shared/GameTrace.h"
#include "Platform/Shared/ScreenWidgets.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/CubeFileReader.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Model/Solver.h"
#include "Puzzle/Player.h"
#include "Puzzle/PlayerEvents.h"
#include "Simulation/FaceCamera.h"
#include "Simulation/MoveEndWatch.h"
#include "Simulation/PointerHand.h"
#include "UI/WidgetNames.h"

namespace rollover::headless {

using frontend::FindWidget;
using frontend::Pressable;
using frontend::PressPointOf;

namespace {

namespace fs = std::filesystem;

// The locale the first-start screen is answered with.
constexpr const char* kLocale = "en";
// How long a widget is pressable before the hand presses it: a screen's fade in, and a
// person's moment to see it.
constexpr double kSettleSeconds = 0.35;
constexpr std::string_view kDialogueOption = "Dialogue Option";
constexpr std::string_view kDialogueTable = "Dialogues";
constexpr std::string_view kSwitchDialoguesOff = "disable-dialogues";
// Simulated seconds without a line of the trace after which the game counts as stuck.
constexpr double kStallSeconds = 60.0;

const CubeIdentifier kFirstCube{0, 0};

// Why the game could not be played to its end; the message says where.
class AutoplayFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The afterFrame hook asked to end the game here.
struct StoppedByHook {};

std::string_view KindName(SolverMove::Kind kind) {
    switch (kind) {
        case SolverMove::Kind::Roll:
            return "roll";
        case SolverMove::Kind::Drag:
            return "drag";
        case SolverMove::Kind::Undo:
            return "undo";
    }
    return "roll";
}

std::unique_ptr<engine::PreferenceStore> MakeStore(const std::optional<fs::path>& file) {
    if (file) {
        auto store = std::make_unique<engine::FilePreferenceStore>(*file);
        UseStoredPreferenceMerge(*store);
        return store;
    }
    return std::make_unique<engine::MemoryPreferenceStore>();
}

// One game from the loading scene to its end, with the platform services it runs on.
class Autoplay {
public:
    Autoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err)
        : options_(options),
          err_(err),
          session_({.content = options.content,
                    .store = MakeStore(options.preferencesFile),
                    .seed = options.seed,
                    .development = options.development},
                   {.afterStep = [this](engine::Scene& scene) { AfterFrame(scene); }}),
          trace_([this] { return Time(); }, out) {}

    AutoplayResult Run() {
        try {
            Prepare();
            Play();
        } catch (const StoppedByHook&) {
            // Ended where the caller asked; what the game logged until then still counts.
        } catch (const AutoplayFailure& failure) {
            err_ << "rollover-headless: " << failure.what() << '\n';
            return AutoplayResult::Failed;
        } catch (const engine::DataError& failure) {
            err_ << failure.what() << '\n';
            return AutoplayResult::Failed;
        } catch (const engine::ContentError& failure) {
            err_ << "rollover-headless: the content did not load: " << failure.what() << '\n';
            return AutoplayResult::Failed;
        } catch (const std::exception& failure) {
            err_ << "rollover-headless: " << failure.what() << '\n';
            return AutoplayResult::Failed;
        }
        if (loggedErrors_ > 0) {
            err_ << "rollover-headless: the game logged " << loggedErrors_ << " error"
                 << (loggedErrors_ == 1 ? "" : "s") << '\n';
            return AutoplayResult::Failed;
        }
        return AutoplayResult::Finished;
    }

private:
    // From the loading scene to the main scene, ready for its first frame.
    void Prepare() {
        session_.platform().SetScreenSize(options_.screenWidth, options_.screenHeight);
        session_.Start();
        session_.RunUntilMainScene(options_.frameTime);
        CubeManager& cubes = CubeManager::Get();
        if (options_.worlds) {
            cubes.ReadWorlds(*options_.worlds);
        }
        if (cubes.worlds.empty()) {
            throw AutoplayFailure("the main scene's cube manager has no worlds to play");
        }
        trace_.Attach(GameManager::Get(), cubes, PlayerDataProvider::Get(), MusicPlayer::Get(),
                      BackgroundColorChanger::Get());
        if (options_.noDialogues) {
            PlayerDataProvider::Get().Set(PlayerPrefKey::DIALOGUES, false);
        }
    }

    void Play() {
        while (true) {
            RunFrame();
            if (Finished()) {
                break;
            }
            Act();
            if (Finished()) {
                break;
            }
        }
        const std::string last =
            PlayerDataProvider::Get().Get<std::string>(PlayerPrefKey::LAST_CUBE, "");
        trace_.End(last.empty() ? std::nullopt : std::optional<std::string>(last));
    }

    // Back in the menu after the last cube and its ending. The count wrapping to the first cube
    // without the ending on screen is a game that never ends.
    bool Finished() {
        if (!playPressed_) {
            return false;
        }
        const CubeIdentifier& id = CubeManager::Get().CubeIdentifier();
        const bool wrapped = id == kFirstCube && lastCube_ != kFirstCube;
        lastCube_ = id;
        const GameState state = GameStates().State();
        if (wrapped && state != CubeManager::ENDING_STATE && state != GameState::MENU) {
            throw AutoplayFailure("after the last cube the game went on in " +
                                  std::string(NameOf(state)) + " without its ending");
        }
        return state == GameState::MENU;
    }

    // What the user does on the screen the game shows now, if anything.
    void Act() {
        waitingFor_.clear();
        switch (GameStates().State()) {
            case GameState::SELECT_LANGUAGE:
                PressNamed(std::string("Language ") + kLocale);
                break;
            case GameState::PRIVACY_POLICY:
                PressNamed(widgets::kAcceptPrivacyPolicy);
                break;
            case GameState::MENU:
                // Once the menu's cube has faded in, as a user would wait for it.
                if (CubeStateNow() == CubeState::PRESENT) {
                    PressPlay();
                }
                break;
            case GameState::DIALOGUE_INTRO:
            case GameState::DIALOGUE_OUTRO:
                PressDialogueOption();
                break;
            case GameState::HELP:
                PressNamed(widgets::kHelpBack);
                break;
            case GameState::CREDITS:
                // The game's end: the credits, then back to the menu.
                PressNamed(widgets::kCreditsBack);
                break;
            case GameState::PLAYING:
                // A won cube stays present for its celebration: nothing more to play on it.
                if (CubeStateNow() == CubeState::PRESENT && !CubeManager::Get().ActiveCubeWon()) {
                    PlayNextMove();
                }
                break;
            default:
                break;
        }
    }

    engine::Selectable* Widget(std::string_view name) const {
        return FindWidget(session_.scene(), name);
    }

    bool PressNamed(const std::string& name) {
        return PressWhenSettled(Widget(name), "the widget \"" + name + "\"");
    }

    // Presses the widget once a press at its middle has reached it for a person's moment (a
    // screen that fades in is pressed when it has), and tells whether it pressed. A button
    // that the press does not click fails the game.
    bool PressWhenSettled(engine::Selectable* widget, std::string_view what) {
        waitingFor_ = what;
        if (!widget || !Pressable(session_.scene(), *widget)) {
            settling_ = nullptr;
            return false;
        }
        if (settling_.Get() != widget) {
            settling_ = widget;
            settlingSince_ = Time();
        }
        if (Time() - settlingSince_ < kSettleSeconds) {
            return false;
        }
        settling_ = nullptr;
        waitingFor_.clear();
        const std::string name = widget->gameObject().name();
        const std::optional<engine::Float2> at = PressPointOf(widget->gameObject());
        bool clicked = false;
        engine::Subscription click;
        if (auto* button = dynamic_cast<engine::Button*>(widget)) {
            click = button->OnClick.SubscribeScoped([&clicked] { clicked = true; });
        } else {
            clicked = true;  // sliders and toggles answer the release as they see fit
        }
        trace_.Button(name);
        Hand().Click(*at);
        if (!clicked) {
            throw AutoplayFailure("pressing \"" + name + "\" did not click it");
        }
        return true;
    }

    // The menu's play button.
    void PressPlay() {
        const CubeIdentifier at = CubeManager::Get().CubeIdentifier();
        if (!PressNamed(widgets::kPlayButton)) {
            return;
        }
        if (GameStates().State() == GameState::MENU) {
            throw AutoplayFailure("the play button left the game in the menu");
        }
        playPressed_ = true;
        lastCube_ = at;
    }

    // Continue, or the first option that does not switch dialogues off, once the options are
    // there: the clones of the option button under the options' container.
    void PressDialogueOption() {
        const engine::GameObject* container = session_.scene().Find(widgets::kDialogueOptions);
        if (!container) {
            settling_ = nullptr;
            waitingFor_ = "the dialogue's options";
            return;
        }
        const std::vector<std::string> avoided = SwitchingOffLabels();
        for (const engine::Transform* child : container->transform().children()) {
            const engine::GameObject& option = child->gameObject();
            if (!option.activeInHierarchy() || option.name() != kDialogueOption) {
                continue;
            }
            const auto* label = option.GetComponent<engine::TextLabel>();
            if (label && std::ranges::find(avoided, label->text()) != avoided.end()) {
                continue;
            }
            const bool dialoguesOn = DialoguesOn();
            if (PressWhenSettled(option.GetComponent<engine::Selectable>(),
                                 "the dialogue option \"" + (label ? label->text() : "") + "\"") &&
                dialoguesOn && !DialoguesOn()) {
                throw AutoplayFailure("the dialogue option \"" +
                                      (label ? label->text() : std::string()) +
                                      "\" switched dialogues off");
            }
            return;
        }
        settling_ = nullptr;
        waitingFor_ = "a dialogue option that keeps dialogues on";
    }

    // The labels of the shown part's options that switch dialogues off, as the option buttons
    // show them.
    std::vector<std::string> SwitchingOffLabels() const {
        std::vector<std::string> labels;
        const Cube* cube = CubeManager::Get().ActiveCube();
        const Dialogue* dialogue = cube ? cube->Dialogue() : nullptr;
        if (!dialogue) {
            return labels;
        }
        const DialoguePart* part = GameStates().State() == GameState::DIALOGUE_OUTRO
                                       ? dialogue->Outro()
                                       : dialogue->Intro();
        if (!part) {
            return labels;
        }
        for (const DialogueNodeGroup& group : part->NodeGroups()) {
            for (const DialogueNode& node : group.Nodes()) {
                for (const DialogueOption& option : node.Options()) {
                    if (option.ActionId() == kSwitchDialoguesOff && option.Text()) {
                        labels.push_back(engine::LocalizationService::Current().GetLocalizedString(
                            kDialogueTable, *option.Text()));
                    }
                }
            }
        }
        return labels;
    }

    static bool DialoguesOn() {
        return PlayerDataProvider::Get().Get<bool>(PlayerPrefKey::DIALOGUES, true);
    }

    void PlayNextMove() {
        const CubeManager& cubes = CubeManager::Get();
        Cube* cube = cubes.ActiveCube();
        if (!cube || !cube->Player() || PlayerEvents::Get().InAnimation()) {
            return;  // not started yet, or still moving
        }
        const std::string code = cubes.CubeIdentifier().ToString();
        if (plannedCube_.Get() != cube) {
            plannedCube_ = cube;
            plan_ = &SolutionOf(cubes.CubeIdentifier());
            nextMove_ = 0;
        }
        if (!undoTried_ && nextMove_ == 0) {
            undoTried_ = true;
            TryTheUndoButton(*cube, code);
        }
        if (nextMove_ >= plan_->size()) {
            throw AutoplayFailure("the solver's " + std::to_string(plan_->size()) +
                                  " moves did not win cube " + code);
        }
        const SolverMove& move = (*plan_)[nextMove_++];
        trace_.Move(code, KindName(move.kind), static_cast<int>(nextMove_));
        try {
            switch (move.kind) {
                case SolverMove::Kind::Roll:
                    RunMove("the arrow that rolls " + move.ToString(),
                            [&move, this] { return ArrowRolling(move.shift); });
                    break;
                case SolverMove::Kind::Undo:
                    RunMove("the undo button", [this] { return Widget(widgets::kUndoButton); });
                    break;
                case SolverMove::Kind::Drag:
                    Drag(move.path);
                    break;
            }
        } catch (const PointerHand::Refused& refused) {
            throw AutoplayFailure("cube " + code + ", move " + std::to_string(nextMove_) + " (" +
                                  move.ToString() + "): " + refused.what());
        }
    }

    // Once in a game, on the first cube played: a roll along the solution's first move and the
    // undo button, which must bring the player back to where it stood.
    void TryTheUndoButton(Cube& cube, const std::string& code) {
        if (plan_->empty() || plan_->front().kind != SolverMove::Kind::Roll) {
            return;
        }
        const auto standing = [&cube] {
            const CubeField* field = cube.Player() ? cube.Player()->Field() : nullptr;
            return field ? std::optional<engine::Int3>(field->Position()) : std::nullopt;
        };
        const std::optional<engine::Int3> start = standing();
        const engine::Int3 shift = plan_->front().shift;
        RunMove("the arrow that rolls " + plan_->front().ToString(),
                [&shift, this] { return ArrowRolling(shift); });
        RunMove("the undo button", [this] { return Widget(widgets::kUndoButton); });
        if (standing() != start) {
            throw AutoplayFailure("the undo button did not bring the player back on cube " + code);
        }
    }

    // The button of the shown arrow whose click rolls the player by this shift from where the
    // camera looks now.
    engine::Selectable* ArrowRolling(const engine::Int3& shift) const {
        for (const engine::GameObject* root : session_.scene().RootObjects()) {
            for (const Arrow* arrow : root->GetComponentsInChildren<Arrow>()) {
                if (arrow->interactable && arrow->GetVector3() == shift) {
                    return arrow->gameObject().GetComponent<engine::Selectable>();
                }
            }
        }
        return nullptr;
    }

    // The fewest moves that win the cube, found once per cube file.
    const std::vector<SolverMove>& SolutionOf(const CubeIdentifier& id) {
        const std::string code = id.ToString();
        if (const auto known = solutions_.find(code); known != solutions_.end()) {
            return known->second;
        }
        const CubeManager& cubes = CubeManager::Get();
        const auto& world = cubes.worlds.at(static_cast<std::size_t>(id.WorldIndex()));
        const fs::path& file =
            world.cubes.at(static_cast<std::size_t>(id.CubeIndex())).cube.resolved;
        const CubeParseResult parsed = LoadCubeFile(file);
        if (!parsed.Ok()) {
            throw AutoplayFailure(
                "cube " + code + " cannot be read: " +
                (parsed.errors.empty() ? file.string() : parsed.errors.front().ToString()));
        }
        SolverResult result = Solve(*parsed.layout);
        if (!result.solved) {
            throw AutoplayFailure("cube " + code + " (" + file.string() + ") cannot be solved" +
                                  (result.bounded ? " within the solver's bound" : ""));
        }
        return solutions_.emplace(code, std::move(result.moves)).first->second;
    }

    // Presses the widget once it is there and settled, and waits for the move it starts to end.
    template <class Find>
    void RunMove(const std::string& what, Find find) {
        const MoveEndWatch watch(InputEvents::Get());
        while (!PressWhenSettled(find(), what)) {
            RunFrame();
        }
        waitingFor_ = "the end of the move";
        while (!watch.ended()) {
            RunFrame();
        }
        waitingFor_.clear();
    }

    PointerHand Hand() {
        return PointerHand([this] { RunFrame(); },
                           [this](const engine::Float3& faceNormal) {
                               OrbitCameraFacing(GameCamera::Get(), faceNormal);
                               RunFrame();
                           });
    }

    void Drag(const std::vector<engine::Int3>& path) {
        // A turn of the camera towards the player's face may be under way: let it end, then
        // look at the face of the drag as a user would turn the view to it.
        Wait(GameCamera::CORRECTION_DURATION + options_.frameTime);
        const MoveEndWatch watch(InputEvents::Get());
        const PointerHand::DragReport report = Hand().Drag(path);
        if (const std::string problem = report.Problem(path.front()); !problem.empty()) {
            throw PointerHand::Refused(problem);
        }
        while (!watch.ended()) {
            RunFrame();
        }
    }

    void Wait(float seconds) {
        for (float waited = 0.0f; waited < seconds; waited += options_.frameTime) {
            RunFrame();
        }
    }

    void RunFrame() {
        if (!session_.Frame(options_.frameTime)) {
            throw engine::ContentError(*session_.ContentFailure());
        }
    }

    // After the components' frame, the loading scene's included.
    void AfterFrame(engine::Scene& scene) {
        if (options_.afterFrame && !options_.afterFrame(scene, session_.loop().frames())) {
            throw StoppedByHook{};
        }
        trace_.NoteNewCube();
        if (Time() - trace_.LastLineTime() > kStallSeconds) {
            throw AutoplayFailure(StalledMessage());
        }
    }

    double Time() const { return session_.Started() ? session_.loop().time() : 0.0; }

    std::string StalledMessage() const {
        std::string where;
        if (const GameManager* game = GameManager::TryGet()) {
            where += " in game state " + std::string(NameOf(game->StateProvider().State()));
        }
        if (const CubeManager* cubes = CubeManager::TryGet()) {
            where += ", cube " + cubes->CubeIdentifier().ToString() + " " +
                     std::string(NameOf(cubes->StateProvider().State()));
        }
        if (!waitingFor_.empty()) {
            where += ", waiting for " + waitingFor_;
        }
        return "the game stopped moving for " + std::to_string(static_cast<int>(kStallSeconds)) +
               " simulated seconds" + where;
    }

    static StateProvider<GameState>& GameStates() { return GameManager::Get().StateProvider(); }
    static CubeState CubeStateNow() { return CubeManager::Get().StateProvider().State(); }

    void Log(engine::LogLevel level, std::string_view message) {
        switch (level) {
            case engine::LogLevel::Error:
                ++loggedErrors_;
                err_ << "error: " << message << '\n';
                break;
            case engine::LogLevel::Warning:
                err_ << "warning: " << message << '\n';
                break;
            case engine::LogLevel::Debug:
                err_ << message << '\n';
                break;
        }
    }

    const AutoplayOptions& options_;
    std::ostream& err_;
    int loggedErrors_ = 0;
    engine::ScopedLogSink logSink_{
        [this](engine::LogLevel level, std::string_view message) { Log(level, message); }};
    frontend::GameSession session_;
    // Declared after the session: it lets go of the scene's services before they go.
    frontend::GameTrace trace_;

    // The widget about to be pressed, since when a press reaches it.
    engine::Ref<engine::Selectable> settling_;
    double settlingSince_ = 0.0;
    std::string waitingFor_;
    bool playPressed_ = false;
    bool undoTried_ = false;
    CubeIdentifier lastCube_ = kFirstCube;
    std::map<std::string, std::vector<SolverMove>> solutions_;
    engine::Ref<Cube> plannedCube_;
    const std::vector<SolverMove>* plan_ = nullptr;
    std::size_t nextMove_ = 0;
};

}  // namespace

AutoplayResult RunAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
    try {
        return Autoplay(options, out, err).Run();
    } catch (const std::exception& failure) {
        // The platform's services could not be set up (the preferences file, say).
        err << "rollover-headless: " << failure.what() << '\n';
        return AutoplayResult::Failed;
    }
}

}  // namespace rollover::headless
