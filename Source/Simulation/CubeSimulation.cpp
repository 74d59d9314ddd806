/*
 * Builds a scene in code, loads one cube into it and turns commands into input events followed by
 * frames of fixed length. Construction makes the services first, then the template builder, then
 * the cube, whose fade must finish before commands are taken. Roll, undo, redo and restart first
 * check what play allows, throw without raising anything if it does not, and otherwise step the
 * loop until the move has ended or a frame limit is reached. Drags go through the pointer hand,
 * which steps the same loop through RunFrame.
 */
#include "Simulation/CubeSimulation.h"

#include <limits>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "Controls/GameCamera.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Math/Float3.h"
#include "Engine/Math/FloatToInteger.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/PlayerDataProvider.h"
#include "Flow/SfxPlayer.h"
#include "Motion/Tweener.h"
#include "Pointing/MouseRaycaster.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/CubeTemplateBuilder.h"
#include "Puzzle/Fragment.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Layout/CubeLayout.h"
#include "Puzzle/Model/PuzzleModel.h"
#include "Puzzle/Player.h"
#include "Puzzle/PlayerEvents.h"
#include "Puzzle/ReplayedStates.h"
#include "Puzzle/Tile.h"
#include "Simulation/FaceCamera.h"
#include "Simulation/MoveEndWatch.h"
#include "Simulation/SimulationScript.h"

namespace rollover {
namespace {

using engine::Float3;
using engine::GameObject;
using engine::Int3;

constexpr int kFragmentPickupClipCount = 3;
// Where the orbit camera rests before the user touches it: pitch -45, yaw -225, 10 away.
constexpr float kCameraPitch = -45.0f;
constexpr float kCameraYaw = -225.0f;
constexpr float kCameraDistance = 10.0f;

// One unit along one axis. Each component is checked on its own first, so that no sum of
// arbitrary script numbers can overflow.
bool IsDirection(const Int3& v) {
    const auto unit = [](int c) { return c >= -1 && c <= 1; };
    // Each nonzero component counts one, so (0, -1, 0) gives 1 and passes, while (1, 0, 1) gives 2
    // and (0, 0, 0) gives 0.
    return unit(v.x) && unit(v.y) && unit(v.z) && (v.x != 0) + (v.y != 0) + (v.z != 0) == 1;
}

}  // namespace

// Members are set up in the order the header declares them, so the seed is read after `options`
// has been moved from; moving a plain integer copies it, which leaves it intact. The hand's
// callbacks only store `this`: camera_ is still null here and is set in MakeServices, before a
// step of the hand can run.
CubeSimulation::CubeSimulation(const CubeLayout& layout, SimulationOptions options)
    : options_(std::move(options)),
      platform_(nullptr, options.seed),
      scene_(std::make_unique<engine::Scene>("Simulation")),
      hand_([this] { RunFrame(); },
            [this](const Float3& faceNormal) { PlaceCameraFacing(*camera_, faceNormal); }) {
    // A negated comparison, so that NaN is refused too; infinity passes it and needs the second
    // test. The frame counts in FadeIn, Wait and RunUntilMoveEnd divide by this value.
    if (!(options_.frameTime > 0.0f) || !std::isfinite(options_.frameTime)) {
        throw SimulationError("the frame time must be a positive number of seconds");
    }
    MakeServices();
    // The material table is moved out here, so options_.materials is not to be read afterwards;
    // frameTime stays valid.
    templates_ = std::make_unique<CubeTemplateBuilder>(
        *scene_, CubeTemplateBuilder::Content{std::move(options_.materials), {}});
    ReplaceCube(layout);
}

CubeSimulation::~CubeSimulation() = default;

void CubeSimulation::ReplaceCube(const CubeLayout& layout) {
    // The model goes first because it was built from *layout_, which the next line destroys. If
    // the fade then fails, the exception leaves the new cube, layout and model in place, not the
    // old ones.
    model_.reset();
    layout_ = std::make_unique<CubeLayout>(layout);
    model_ = std::make_unique<PuzzleModel>(*layout_);
    cube_ = &cubeManager_->LoadCube(templates_->Build(layout));
    FadeIn();
}

void CubeSimulation::MakeServices() {
    tweener_ = &scene_->CreateObject("Tweener").AddComponent<Tweener>();
    // Before anything the pointer can pick, so that each frame's ray is cast before the
    // planes' emitters compare against it.
    scene_->CreateObject("Mouse Raycaster").AddComponent<MouseRaycaster>();
    camera_ = &scene_->CreateObject("Camera").AddComponent<engine::Camera>();
    scene_->CreateObject("Player Data Provider").AddComponent<PlayerDataProvider>();
    gameManager_ = &scene_->CreateObject("Game Manager").AddComponent<GameManager>();
    gameManager_->StateProvider().SetState(GameState::PLAYING);
    input_ = &scene_->CreateObject("Input Events").AddComponent<InputEvents>();
    playerEvents_ = &scene_->CreateObject("Player Events").AddComponent<PlayerEvents>();
    cubeManager_ = &scene_->CreateObject("Cube Manager").AddComponent<CubeManager>();

    GameObject& sfxObject = scene_->CreateObject("SFX Player");
    sfxObject.AddComponent<engine::AudioSource>();
    sfx_ = &sfxObject.AddComponent<SfxPlayer>();
    sfx_->cubeCompleteClip = engine::MakeAudioClip("cube-complete");
    for (int i = 1; i <= kFragmentPickupClipCount; ++i) {
        sfx_->fragmentPickupClips.push_back(
            engine::MakeAudioClip("fragment-pickup-" + std::to_string(i)));
    }

    GameObject& camera = scene_->CreateObject("Game Camera");
    camera.AddComponent<GameCamera>();
    // The camera lands at about (5, 7.07, -5): x is sin(-225) times cos(-45), 0.707 times 0.707,
    // times 10, and y is -sin(-45) times 10.
    const engine::Rotation orbit = engine::Rotation::Euler(kCameraPitch, kCameraYaw, 0.0f);
    camera.transform().SetPosition(orbit * Float3{0.0f, 0.0f, kCameraDistance});
    camera.transform().LookAt(Float3::Zero());
}

void CubeSimulation::FadeIn() {
    // As a cube is shown in play: fading in for the manager's fade, then present.
    auto& states = cubeManager_->StateProvider();
    states.SetState(CubeState::FADE_IN);
    bool present = false;
    tweener_->Tween().SetDuration(cubeManager_->FadeSeconds()).SetOnEnd([&states, &present] {
        states.SetState(CubeState::PRESENT);
        present = true;
    });
    // At 1/60 second a frame, 120 seconds give 7200 frames. A frame time so small that the
    // quotient does not fit an int falls back to INT_MAX.
    const int limit = engine::TruncateToInteger<int>(std::ceil(kMoveTimeLimit / options_.frameTime))
                          .value_or(INT_MAX);
    for (int frame = 0; !present && frame < limit; ++frame) {
        RunFrame();
    }
    if (!present) {
        throw SimulationError("the cube never became present");
    }
    // player() dereferences this pointer unchecked, so Roll and Outcome lean on the check made
    // here.
    if (!cube_->Player()) {
        throw SimulationError("the cube did not start");
    }
}

Cube& CubeSimulation::cube() const {
    return *cube_;
}

rollover::Player& CubeSimulation::player() const {
    return *cube_->Player();
}

void CubeSimulation::RunFrame() {
    loop_.Step(options_.frameTime);
}

void CubeSimulation::Wait(float seconds) {
    if (!(seconds >= 0.0f) || !(seconds <= kMaxWaitSeconds)) {
        throw SimulationError("wait needs a number of seconds from 0 to " +
                              std::to_string(static_cast<int>(kMaxWaitSeconds)));
    }
    // The frames that fit, counting a last partial one; a hair of float error is no frame.
    const double frames = static_cast<double>(seconds) / options_.frameTime;
    // With both as floats, 0.3 seconds at 0.1 a frame divides to about 3.00000007, which ceil
    // alone would make 4 frames; less 1e-6 it gives 3. A wait of 0.35 still gives 4, and 0 gives
    // none.
    const auto count =
        engine::TruncateToInteger<long long>(std::ceil(frames - 1e-6)).value_or(LLONG_MAX);
    for (long long i = 0; i < count; ++i) {
        RunFrame();
    }
}

void CubeSimulation::RefuseDuringMove(const char* what) const {
    // The arrows, the redo and the restart controls are hidden from a move's start to its end
    // (the undo control stays: it takes back a roll under way).
    if (playerEvents_->InAnimation() || cube_->Rewinding()) {
        throw SimulationError(std::string(what) +
                              ": a move is under way (only undo is offered until it ends)");
    }
}

void CubeSimulation::Roll(const Int3& shift) {
    if (cubeManager_->StateProvider().State() != CubeState::PRESENT) {
        throw SimulationError("roll: the cube is not present");
    }
    RefuseDuringMove("roll");
    rollover::Player& block = player();
    if (!block.Alive()) {
        throw SimulationError("roll: the player has fallen");
    }
    const CubeField* field = block.Field();
    // With no field under the player the normal is zero, which matches no one-unit step, so the
    // face test then lets each direction through.
    const Int3 normal = field ? Int3::Round(field->Normal()) : Int3::Zero();
    // IsDirection comes first so that -shift is computed only for components from -1 to 1, where
    // negating cannot overflow. For a normal of (0, 1, 0), the shifts (0, 1, 0) and (0, -1, 0) are
    // refused and (1, 0, 0) passes.
    if (!IsDirection(shift) || normal == shift || normal == -shift) {
        throw SimulationError("roll: " + ScriptPosition(shift) +
                              " is not a step along the player's face");
    }
    RunUntilMoveEnd("roll", [this, shift] { input_->RollMove(shift); });
}

void CubeSimulation::Undo() {
    if (!cube_->CanUndo()) {
        throw SimulationError("undo: nothing to undo");
    }
    RunUntilMoveEnd("undo", [this] { input_->Undo(); });
}

void CubeSimulation::Redo() {
    if (!cube_->CanRedo()) {
        throw SimulationError("redo: nothing to redo");
    }
    RefuseDuringMove("redo");
    RunUntilMoveEnd("redo", [this] { input_->Redo(); });
}

void CubeSimulation::Restart() {
    if (!cube_->CanRestart()) {
        throw SimulationError("restart: nothing to restart (the cube is at its start)");
    }
    RefuseDuringMove("restart");
    RunUntilMoveEnd("restart", [this] { input_->Restart(); });
}

rollover::Hint CubeSimulation::Hint(const SolverOptions& options) const {
    const std::vector<PuzzleState> chain =
        ReplayedStates(*model_, *cube_, std::numeric_limits<std::size_t>::max());
    return FindHint(*model_, chain, options);
}

void CubeSimulation::Drag(const std::vector<Int3>& path) {
    if (path.empty()) {
        throw SimulationError("drag: no field to press");
    }
    if (cubeManager_->StateProvider().State() != CubeState::PRESENT) {
        throw SimulationError("drag: the cube is not present");
    }
    // The whole path is checked before the pointer moves, so a wrong field late in it leaves the
    // cube untouched. Normals are rounded to whole numbers so that float error does not make two
    // fields of one face differ.
    const Int3 face = Int3::Round(FieldAt(path.front(), "drag").Normal());
    for (const Int3& position : path) {
        if (Int3::Round(FieldAt(position, "drag").Normal()) != face) {
            throw SimulationError("drag: " + ScriptPosition(position) + " is not on the face of " +
                                  ScriptPosition(path.front()));
        }
    }

    // Made before the hand acts, because press, moves and release all happen inside hand.Drag and
    // the end event can come during them.
    const MoveEndWatch watch(*input_);
    PointerHand::DragReport report;
    WithHand("drag", [&](PointerHand& hand) { report = hand.Drag(path); });

    if (!report.started) {
        throw SimulationError("drag: " + report.Problem(path.front()));
    }
    if (!watch.ended()) {
        throw SimulationError("drag: the release did not end the drag");
    }
    if (report.missed) {
        throw SimulationError("drag: " + report.Problem(path.front()));
    }
}

const CubeField& CubeSimulation::FieldAt(const Int3& position, const char* what) const {
    const CubeField* field = cube_->GetField(position);
    if (!field) {
        throw SimulationError(std::string(what) + ": no field at " + ScriptPosition(position));
    }
    return *field;
}

// Only Refused is turned into a SimulationError, with the command's name put in front; other
// exceptions pass through unchanged.
void CubeSimulation::WithHand(const char* what, const std::function<void(PointerHand&)>& step) {
    try {
        step(hand_);
    } catch (const PointerHand::Refused& refused) {
        throw SimulationError(std::string(what) + ": " + refused.what());
    }
}

void CubeSimulation::LookAtFaceOf(const Int3& field) {
    WithHand("look", [&field](PointerHand& hand) { hand.LookAtFaceOf(field); });
}

void CubeSimulation::PointAt(const Int3& field) {
    WithHand("point", [&field](PointerHand& hand) { hand.PointAt(field); });
}

void CubeSimulation::PointAway() {
    hand_.PointAway();
}

void CubeSimulation::Press() {
    hand_.Press();
}

void CubeSimulation::Release() {
    hand_.Release();
}

void CubeSimulation::RunUntilMoveEnd(const char* what, const std::function<void()>& raise) {
    const MoveEndWatch watch(*input_);
    raise();
    const int limit = engine::TruncateToInteger<int>(std::ceil(kMoveTimeLimit / options_.frameTime))
                          .value_or(INT_MAX);
    // A restart's rewind ends many moves before it is over.
    auto over = [&] { return watch.ended() && !cube_->Rewinding(); };
    // The condition is tested before each frame, so a move that ended inside raise() runs none.
    for (int frame = 0; !over() && frame < limit; ++frame) {
        RunFrame();
    }
    // Asked again instead of comparing the frame count, so a move that ends in the very last
    // allowed frame still counts.
    if (!over()) {
        throw SimulationError(std::string(what) + ": the move did not end");
    }
}

CubeOutcome CubeSimulation::Outcome() const {
    CubeOutcome outcome;
    const rollover::Player& block = player();
    if (const CubeField* field = block.Field()) {
        outcome.player = field->Position();
    }
    outcome.alive = block.Alive();
    outcome.lastDirection = block.LastDirection();
    outcome.history = cube_->MoveHistory().size();
    outcome.untaken = cube_->CalcTotalTreasuresCount();
    for (const Fragment* fragment : cube_->gameObject().GetComponentsInChildren<Fragment>()) {
        if (fragment->Taken() && fragment->Field()) {
            outcome.taken.push_back(fragment->Field()->Position());
        }
    }
    for (const Tile* tile : cube_->gameObject().GetComponentsInChildren<Tile>()) {
        if (!tile->Field()) {
            continue;
        }
        if (!tile->Exists()) {
            outcome.vanished.push_back(tile->Field()->Position());
        }
        // Compared by address, so another tile on the same field is not taken for the movable one.
        // This test stands apart from Exists(), so one field can be in both lists.
        if (tile->Field()->FloatingTile() == tile) {
            outcome.floating.push_back(tile->Field()->Position());
        }
    }
    // Sorting lets two outcomes compare equal whatever order the components were found in: (2, 0,
    // 1) followed by (0, 3, 1) becomes (0, 3, 1), (2, 0, 1).
    std::sort(outcome.taken.begin(), outcome.taken.end());
    std::sort(outcome.vanished.begin(), outcome.vanished.end());
    std::sort(outcome.floating.begin(), outcome.floating.end());
    return outcome;
}

}  // namespace rollover
