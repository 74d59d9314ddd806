#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Flow/CubeIdentifier.h"
#include "Flow/GameState.h"
#include "Platform/Shared/ScreenWidgets.h"

namespace rollover::engine {
class Scene;
}

namespace rollover {
class Cube;
class CubeManager;
}  // namespace rollover

namespace rollover::headless {

// The check that the game offers a way on: when it fails, the game has nothing more to offer.
inline constexpr std::string_view kAWayOn = "a way on";

// The widgets a press on the screen reaches now: pressable, with their middle on the screen.
std::vector<frontend::ShownWidget> WidgetsToPress(const engine::Scene& scene);

// A rule of the game's flow that did not hold, named by the check that saw it.
struct ScreenFault {
    std::string check;
    std::string message;
};

// What must hold however a person presses the screens, checked as the game goes: the game's own
// events are watched as they happen, and the scene is looked at after each of the player's
// actions. Each rule is one small function below; Check hands over what went wrong since the
// last call.
class ScreenChecks {
public:
    // Game seconds in which the game must offer a way on: a widget to press, or a change of
    // state that some timer of its own brings.
    static constexpr double kWayOnSeconds = 5.0;

    using Clock = std::function<double()>;

    explicit ScreenChecks(Clock clock);
    ScreenChecks(const ScreenChecks&) = delete;
    ScreenChecks& operator=(const ScreenChecks&) = delete;

    // Starts watching the main scene's game; its services must be there. Attached again
    // after a new launch, it goes on from the progress seen so far.
    void Attach();
    // Stops watching, before the scene goes.
    void Detach();

    // A line of the game's log.
    void NoteError(std::string_view message);
    // Whether the player's input reaches the game in the frame about to run; a screen that
    // waits for the player may be left only in such a frame.
    void SetPlayerActing(bool acting) { playerActing_ = acting; }

    // After each of the player's actions: the scene as it is now. Returns the faults found
    // since the last call, the events' and the scene's.
    std::vector<ScreenFault> Check(const engine::Scene& scene);

    // Wins the game counted so far.
    long long WinsCounted() const { return winsCounted_; }
    // The furthest cube the stored progress reached.
    const CubeIdentifier& HighestProgress() const { return highestProgress_; }

private:
    // A cube the game counted as won, until the game moves on from it.
    struct Win {
        engine::Ref<Cube> cube;
        CubeIdentifier id;
        bool takenBack = false;  // told once
        bool fadedOut = false;   // its cube has begun to leave
    };

    void Fault(std::string_view check, std::string message);

    // The events, as they come.
    void OnCubeWon();
    void OnCubeFadeOut();
    void OnGameStateChange(GameState left, GameState entered);
    void OnCubeLoaded();
    void OnProgressStored();

    // The scene, after each action.
    void CheckWinsStillStand();
    void CheckNoWinMissed();
    void CheckProgressNeverLowered();
    void CheckElementsFollowTheState(const engine::Scene& scene);
    void CheckAtMostOneScreen(const engine::Scene& scene);
    void CheckPressedOnlyWhenShown(const engine::Scene& scene);
    void CheckAWayOn(const engine::Scene& scene);

    // The cube that comes after `id`, as the game counts: the first one after the last.
    CubeIdentifier Successor(const CubeIdentifier& id) const;
    // The win still waiting for the game to move on from the cube that comes before `id`.
    std::optional<std::size_t> WinBefore(const CubeIdentifier& id) const;

    Clock clock_;
    std::vector<ScreenFault> faults_;
    std::vector<engine::Subscription> subscriptions_;
    engine::Ref<CubeManager> cubes_;

    bool playerActing_ = false;
    bool attachedBefore_ = false;
    std::vector<Win> wins_;
    long long winsCounted_ = 0;
    std::optional<CubeIdentifier> loadedCube_;
    CubeIdentifier highestProgress_{0, 0};
    double wayOnSince_ = 0.0;
};

}  // namespace rollover::headless
