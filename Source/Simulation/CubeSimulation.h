#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Math/Int3.h"
#include "Engine/Render/MaterialsFile.h"
#include "Engine/Runtime/FrameLoop.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/Scene.h"
#include "Puzzle/Model/Hint.h"
#include "Simulation/PointerHand.h"

namespace rollover::engine {
class Camera;
}

namespace rollover {

class Cube;
class CubeField;
class CubeLayout;
class PuzzleModel;
class CubeManager;
class CubeTemplateBuilder;
class GameManager;
class InputEvents;
class Player;
class PlayerEvents;
class SfxPlayer;
class Tweener;

// A command the game's own controls would not have offered, or a move that never ended.
class SimulationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the puzzle looks like between moves: what a user can see of it.
struct CubeOutcome {
    std::optional<engine::Int3> player;  // the player's field; none over an edge
    bool alive = true;
    engine::Int3 lastDirection;
    std::size_t history = 0;
    int untaken = 0;
    // Sorted by x, then y, then z.
    std::vector<engine::Int3> taken;     // fields of taken fragments
    std::vector<engine::Int3> vanished;  // fields of tiles that do not exist
    std::vector<engine::Int3> floating;  // fields holding a movable tile

    friend bool operator==(const CubeOutcome&, const CubeOutcome&) = default;
};

struct SimulationOptions {
    float frameTime = 1.0f / 60.0f;  // seconds per frame
    std::uint32_t seed = 0;          // of the game's random draws
    // The meshes' materials, as the content's materials file has them; none: plain white.
    engine::MaterialTable materials = {};
};

// One cube played headless by the game's real components: the scene services a cube needs
// (tweener, event hubs, game and cube managers, effects player, cameras, the pointer ray), the
// game playing, the cube cloned from a template of the layout and faded in until present, and
// commands that run frames until their move has ended. Sounds go to a recording back end, and
// the game's random draws come from a platform seeded with the options, for as long as the
// simulation lives. The services are found by name through the current scene, so only one
// simulation should live at a time.
class CubeSimulation {
public:
    explicit CubeSimulation(const CubeLayout& layout, SimulationOptions options = {});
    ~CubeSimulation();
    CubeSimulation(const CubeSimulation&) = delete;
    CubeSimulation& operator=(const CubeSimulation&) = delete;

    // A new cube of this layout in place of the one played, as the next cube, a preview or the
    // developer's win key brings one, whatever the old one was doing; faded in until present.
    void ReplaceCube(const CubeLayout& layout);
    // A roll as the arrows raise it: only while the cube is present, no move is under way (a
    // slide that never ended) and the player alive, and only along the player's face. Runs
    // until the move has ended.
    void Roll(const engine::Int3& shift);
    // As the undo control raises it: only while there is a move to undo.
    void Undo();
    void Redo();
    // Rewinds to the cube's start as one move, and waits for the rewind's end.
    void Restart();
    // The next move of a shortest win from where the play stands, found on the model of the
    // cube's layout; changes nothing.
    rollover::Hint Hint(const SolverOptions& options = {}) const;
    // A drag as the user makes it, through the camera, the pointer ray and the planes' pointer
    // events: press on the first field's plane, move the held pointer onto each next field's,
    // release. All fields must be on one face, which the camera is turned to face. Whatever the
    // game makes of it stands; a press that started no drag and a field the tile did not
    // follow the pointer onto are reported afterwards as errors.
    void Drag(const std::vector<engine::Int3>& path);
    // The longest wait a script may ask for: an hour of game time is far beyond any move, and
    // a bound keeps a mistyped number from running for days.
    static constexpr float kMaxWaitSeconds = 3600.0f;
    void Wait(float seconds);
    void RunFrame();

    // The pointer as a hand moves it, for drags made piece by piece (PointerHand). The camera
    // looks straight at the face of the field.
    void LookAtFaceOf(const engine::Int3& field);
    void PointAt(const engine::Int3& field);
    void PointAway();
    void Press();
    void Release();

    CubeOutcome Outcome() const;

    float FrameTime() const { return options_.frameTime; }
    double ElapsedTime() const { return loop_.time(); }

    engine::Scene& scene() { return *scene_; }
    Cube& cube() const;
    rollover::Player& player() const;
    CubeManager& cubeManager() const { return *cubeManager_; }
    InputEvents& input() const { return *input_; }
    PlayerEvents& playerEvents() const { return *playerEvents_; }
    SfxPlayer& sfx() const { return *sfx_; }
    engine::RecordingAudioBackend& audio() { return audio_; }
    const CubeTemplateBuilder& templates() const { return *templates_; }

    // Longest a move may take before it counts as never ending.
    static constexpr float kMoveTimeLimit = 120.0f;

private:
    void MakeServices();
    void FadeIn();
    const CubeField& FieldAt(const engine::Int3& position, const char* what) const;
    // Refuses the command `what` while a move (or a restart's rewind) is under way, as the game
    // hides its controls then.
    void RefuseDuringMove(const char* what) const;
    // A step of the hand, its refusal reported as a failed command of this name.
    void WithHand(const char* what, const std::function<void(PointerHand&)>& step);
    void RunUntilMoveEnd(const char* what, const std::function<void()>& raise);

    SimulationOptions options_;
    // Declared before the scene: whatever the scene's teardown plays still finds them.
    engine::RecordingAudioBackend audio_;
    engine::ScopedAudioBackend installedAudio_{audio_};
    engine::ScopedPlatform platform_;
    std::unique_ptr<engine::Scene> scene_;
    engine::FrameLoop loop_{*scene_};
    std::unique_ptr<CubeTemplateBuilder> templates_;
    Tweener* tweener_ = nullptr;
    GameManager* gameManager_ = nullptr;
    engine::Camera* camera_ = nullptr;
    InputEvents* input_ = nullptr;
    PlayerEvents* playerEvents_ = nullptr;
    CubeManager* cubeManager_ = nullptr;
    SfxPlayer* sfx_ = nullptr;
    Cube* cube_ = nullptr;
    // The layout of the cube played and its model, for hints.
    std::unique_ptr<CubeLayout> layout_;
    std::unique_ptr<PuzzleModel> model_;
    PointerHand hand_;
};

}  // namespace rollover
