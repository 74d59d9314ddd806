/*
 * Plays a cube without a user: it builds the services the game logic needs in a scene of its own,
 * loads the cube, and advances time in frames of fixed length. Rolls and undos are raised as input
 * events, while drags go through a simulated pointer aimed with the camera. Each of these actions
 * checks its preconditions, then runs frames until the move ends or throws a SimulationError. The
 * constructor returns only once the cube is present and has a player, which the actions rely on.
 * Outcome then reads the result from the live objects.
 */
#include "Puzzle/Simulation/CubeSimulation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Math/Float3.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/PlayerDataProvider.h"
#include "Flow/SfxPlayer.h"
#include "Presentation/GameCamera.h"
#include "Presentation/InputEvents.h"
#include "Presentation/MouseRaycaster.h"
#include "Presentation/PlayerEvents.h"
#include "Presentation/Tweener.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/CubeFieldPlane.h"
#include "Puzzle/CubeTemplateBuilder.h"
#include "Puzzle/Fragment.h"
#include "Puzzle/Layout/CubeLayout.h"
#include "Puzzle/Player.h"
#include "Puzzle/Simulation/FaceCamera.h"
#include "Puzzle/Tile.h"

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
    // Exactly one component may be non-zero: (0, -1, 0) passes, while (1, 1, 0) and (0, 0, 0) do
    // not.
    return unit(v.x) && unit(v.y) && unit(v.z) && (v.x != 0) + (v.y != 0) + (v.z != 0) == 1;
}

std::string Describe(const Int3& v) {
    return std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z);
}

}  // namespace

CubeSimulation::CubeSimulation(const CubeLayout& layout, SimulationOptions options)
    : options_(options),
      platform_(nullptr, options.seed),
      scene_(std::make_unique<engine::Scene>("Simulation")) {
    // Written as a negated comparison so that NaN is refused too. The frame time is a divisor
    // wherever seconds are turned into frames, so it must be checked before FadeIn runs.
    if (!(options_.frameTime > 0.0f) || !std::isfinite(options_.frameTime)) {
        throw SimulationError("the frame time must be a positive number of seconds");
    }
    MakeServices();
    templates_ = std::make_unique<CubeTemplateBuilder>(*scene_);
    const GameObject& cubeTemplate = templates_->Build(layout);
    cube_ = &cubeManager_->LoadCube(cubeTemplate);
    FadeIn();
}

CubeSimulation::~CubeSimulation() = default;

// Creates the objects in a deliberate order and keeps pointers to the ones used later. It must run
// before the cube is loaded, since loading goes through the cube manager made here.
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
    // Clip names count from 1, so they end in 1, 2 and 3.
    for (int i = 1; i <= kFragmentPickupClipCount; ++i) {
        sfx_->fragmentPickupClips.push_back(
            engine::MakeAudioClip("fragment-pickup-" + std::to_string(i)));
    }

    GameObject& camera = scene_->CreateObject("Game Camera");
    camera.AddComponent<GameCamera>();
    const engine::Rotation orbit = engine::Rotation::Euler(kCameraPitch, kCameraYaw, 0.0f);
    // Turning a vector of length 10 keeps its length, so the camera lands 10 units from the
    // origin, where it is then aimed.
    camera.transform().SetPosition(orbit * Float3{0.0f, 0.0f, kCameraDistance});
    camera.transform().LookAt(Float3::Zero());
}

void CubeSimulation::FadeIn() {
    // As a cube is shown in play: fading in for the manager's fade, then present.
    auto& states = cubeManager_->StateProvider();
    states.SetState(CubeState::FADE_IN);
    bool present = false;
    // The callback writes to locals of this function, and the loop below is what drives the tween
    // to its end within their lifetime.
    tweener_->Tween().SetDuration(cubeManager_->fadeDuration).SetOnEnd([&states, &present] {
        states.SetState(CubeState::PRESENT);
        present = true;
    });
    // Turns simulated seconds into a frame count, rounded up: a limit of 1 second at 0.3 seconds a
    // frame would allow 4 frames. The cap keeps a fade that never ends from looping forever.
    const int limit = static_cast<int>(std::ceil(kMoveTimeLimit / options_.frameTime));
    for (int frame = 0; !present && frame < limit; ++frame) {
        RunFrame();
    }
    if (!present) {
        throw SimulationError("the cube never became present");
    }
    // The player accessor dereferences this pointer without a check, so a cube without a player
    // must be turned away here.
    if (!cube_->Player()) {
        throw SimulationError("the cube did not start");
    }
}

Cube& CubeSimulation::cube() const {
    return *cube_;
}

// Relies on the check at the end of FadeIn that the cube has a player.
rollover::Player& CubeSimulation::player() const {
    return *cube_->Player();
}

void CubeSimulation::RunFrame() {
    loop_.Step(options_.frameTime);
}

void CubeSimulation::Wait(float seconds) {
    // Both comparisons are negated so that NaN fails them and is refused along with negative and
    // overlong waits.
    if (!(seconds >= 0.0f) || !(seconds <= kMaxWaitSeconds)) {
        throw SimulationError("wait needs a number of seconds from 0 to " +
                              std::to_string(static_cast<int>(kMaxWaitSeconds)));
    }
    // The frames that fit, counting a last partial one; a hair of float error is no frame.
    const double frames = static_cast<double>(seconds) / options_.frameTime;
    // At 0.1 seconds a frame, 0.25 seconds is 2.5 frames and runs 3. A wait of 0.3 seconds divides
    // to about 3.00000007 in floats; without the small subtraction it would round up to 4 frames
    // instead of 3.
    const auto count = static_cast<long long>(std::ceil(frames - 1e-6));
    for (long long i = 0; i < count; ++i) {
        RunFrame();
    }
}

// Checks everything up front, so that a step that cannot be made is reported with its reason
// rather than as a move that did not end.
void CubeSimulation::Roll(const Int3& shift) {
    if (cubeManager_->StateProvider().State() != CubeState::PRESENT) {
        throw SimulationError("roll: the cube is not present");
    }
    rollover::Player& block = player();
    if (!block.Alive()) {
        throw SimulationError("roll: the player has fallen");
    }
    const CubeField* field = block.Field();
    // Without a field the normal counts as zero, which equals no unit step, so only the direction
    // check then applies.
    const Int3 normal = field ? Int3::Round(field->Normal()) : Int3::Zero();
    // On a face with normal (0, 1, 0), the step (1, 0, 0) is accepted, while (0, 1, 0) and (0, -1,
    // 0) would leave the face and are refused.
    if (!IsDirection(shift) || normal == shift || normal == -shift) {
        throw SimulationError("roll: " + Describe(shift) +
                              " is not a step along the player's face");
    }
    RunUntilMoveEnd("roll", [this, shift] { input_->RollMove(shift); });
}

// Unlike Roll, this does not ask whether the player is alive, only whether the cube has something
// to undo.
void CubeSimulation::Undo() {
    if (!cube_->CanUndo()) {
        throw SimulationError("undo: nothing to undo");
    }
    RunUntilMoveEnd("undo", [this] { input_->Undo(); });
}

// Drags a tile by pressing on the first position, moving over the others in turn and releasing on
// the last. A path of one position is a press and release on the same field.
void CubeSimulation::Drag(const std::vector<Int3>& path) {
    if (path.empty()) {
        throw SimulationError("drag: no field to press");
    }
    if (cubeManager_->StateProvider().State() != CubeState::PRESENT) {
        throw SimulationError("drag: the cube is not present");
    }
    // The whole path is checked before the pointer does anything, so a bad position cannot leave a
    // drag half done. All fields must share one face because the camera is placed just once, for
    // the first of them.
    const Int3 face = Int3::Round(FieldAt(path.front(), "drag").Normal());
    for (const Int3& position : path) {
        if (Int3::Round(FieldAt(position, "drag").Normal()) != face) {
            throw SimulationError("drag: " + Describe(position) + " is not on the face of " +
                                  Describe(path.front()));
        }
    }

    bool ended = false;
    const engine::HandlerKey key = input_->OnMoveEnd.Subscribe([&ended] { ended = true; });
    const TileMoveState& drag = input_->TileMoveState();
    // The camera moves first, because the pixel to point at is computed from where it stands. The
    // pointer must then rest on the field before the press, which happens wherever the pointer is.
    LookAtFaceOf(path.front());
    PointAt(path.front());
    Press();
    // Read while the button is still down; the state belongs to the input hub and may change with
    // the release.
    const bool started = drag.IsMoving();
    std::optional<Int3> missed;
    for (std::size_t i = 1; i < path.size(); ++i) {
        PointAt(path[i]);
        const CubeField* current = drag.CurrentField();
        // Only the first missed position is kept. The walk goes on regardless, so that the button
        // is always let go after a miss and the error is raised from a finished drag.
        if (started && !missed && (!current || current->Position() != path[i])) {
            missed = path[i];
        }
    }
    Release();
    // The handler refers to a local variable, so it is removed before the checks below can throw.
    input_->OnMoveEnd.Unsubscribe(key);

    // The checks run from cause to effect: a press that started nothing is reported as such, not
    // as a drag that failed to end.
    if (!started) {
        throw SimulationError("drag: pressing " + Describe(path.front()) + " started no drag");
    }
    if (!ended) {
        throw SimulationError("drag: the release did not end the drag");
    }
    // The tile has already been dropped by now, so this error does not take back what the drag did
    // to the cube.
    if (missed) {
        throw SimulationError("drag: the tile did not follow the pointer onto " +
                              Describe(*missed));
    }
}

// Looks up a field that must exist; `what` names the calling action at the start of the error
// message.
const CubeField& CubeSimulation::FieldAt(const Int3& position, const char* what) const {
    const CubeField* field = cube_->GetField(position);
    if (!field) {
        throw SimulationError(std::string(what) + ": no field at " + Describe(position));
    }
    return *field;
}

void CubeSimulation::LookAtFaceOf(const Int3& field) {
    PlaceCameraFacing(*camera_, FieldAt(field, "look").Normal());
}

void CubeSimulation::PointAt(const Int3& position) {
    const CubeField& field = FieldAt(position, "point");
    const CubeFieldPlane* plane = field.Plane();
    // Aims at the field's plane when it has one, and otherwise at the field's own position.
    const Float3 target = plane ? plane->transform().position() : field.transform().position();
    const Float3 pixel = camera_->WorldToScreenPoint(target);
    // The z component is the depth in front of the camera. A point behind it would still give x
    // and y, but they would not be a place the pointer could pick.
    if (!(pixel.z > 0.0f)) {
        throw SimulationError("point: " + Describe(position) + " is behind the camera");
    }
    MovePointer({pixel.x, pixel.y});
}

void CubeSimulation::PointAway() {
    // A corner of the screen: the cube stands in the middle, well clear of it.
    MovePointer({1.0f, 1.0f});
}

void CubeSimulation::MovePointer(engine::Float2 pixel) {
    engine::Platform::Current().input().PointerMove(pixel);
    // Two frames: the emitters see this ray whichever of them runs first in a frame.
    RunFrame();
    RunFrame();
}

// Presses at the pointer's current place, so a PointAt has to come first. The frame that follows
// lets the scene's components react before the caller reads any state.
void CubeSimulation::Press() {
    engine::Input& pointer = engine::Platform::Current().input();
    pointer.PointerDown(pointer.mousePosition());
    RunFrame();
}

void CubeSimulation::Release() {
    engine::Input& pointer = engine::Platform::Current().input();
    pointer.PointerUp(pointer.mousePosition());
    RunFrame();
}

// Raises an input event and runs frames until the hub reports the end of a move. If the end comes
// within the raising call, no frame is run at all.
void CubeSimulation::RunUntilMoveEnd(const char* what, const std::function<void()>& raise) {
    // Listening first: a tile move's undo ends within the raising call.
    bool ended = false;
    const engine::HandlerKey key = input_->OnMoveEnd.Subscribe([&ended] { ended = true; });
    raise();
    const int limit = static_cast<int>(std::ceil(kMoveTimeLimit / options_.frameTime));
    for (int frame = 0; !ended && frame < limit; ++frame) {
        RunFrame();
    }
    // Removed before the throw below, since the handler refers to a local of this call.
    input_->OnMoveEnd.Unsubscribe(key);
    if (!ended) {
        throw SimulationError(std::string(what) + ": the move did not end");
    }
}

CubeOutcome CubeSimulation::Outcome() const {
    CubeOutcome outcome;
    const rollover::Player& block = player();
    // Without a field the outcome keeps its default player position.
    if (const CubeField* field = block.Field()) {
        outcome.player = field->Position();
    }
    outcome.alive = block.Alive();
    outcome.lastDirection = block.LastDirection();
    outcome.history = cube_->MoveHistory().size();
    outcome.untaken = cube_->CalcTotalTreasuresCount();
    for (const Fragment* fragment : cube_->gameObject().GetComponentsInChildren<Fragment>()) {
        // A taken fragment with no field has no position to report and is left out.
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
        // Checked separately from existence, so one tile can be listed as both vanished and
        // floating. It counts as floating only while its field names this very tile as the
        // floating one.
        if (tile->Field()->FloatingTile() == tile) {
            outcome.floating.push_back(tile->Field()->Position());
        }
    }
    // Sorting makes the lists independent of the order in which the components were found, so
    // outcomes can be compared directly.
    std::sort(outcome.taken.begin(), outcome.taken.end());
    std::sort(outcome.vanished.begin(), outcome.vanished.end());
    std::sort(outcome.floating.begin(), outcome.floating.end());
    return outcome;
}

}  // namespace rollover
