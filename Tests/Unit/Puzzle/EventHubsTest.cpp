/*
 * Checks how commands on the input and player hubs turn into events, and in which order state
 * changes and listeners run. Each test starts with a fresh scene holding both hubs, subscribes
 * listeners that append to a log or a local list, calls commands and compares the whole record.
 * The hubs are linked: ending an animation on the player hub also ends the move on the input hub.
 * State is changed before the event is raised, so a listener that reads it sees the new value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Math/Int3.h"
#include "Engine/Scene/Scene.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/PlayerEvents.h"

namespace rollover {
namespace {

using engine::Int3;
using engine::Scene;

// Both hubs on their named objects, with a log of what listeners saw.
class EventHubsTest : public ::testing::Test {
protected:
    // Both objects are needed even where a test names one hub, because ending an animation reaches
    // across to the input hub. The object names matter too, since the hubs are looked up as named
    // services.
    void SetUp() override {
        scene.CreateObject("Input Events").AddComponent<InputEvents>();
        scene.CreateObject("Player Events").AddComponent<PlayerEvents>();
    }

    // Subscribes a listener that logs the event's name.
    void Listen(engine::Event<>& event, std::string name) {
        // The name is captured by value because the listener outlives this call and its parameter.
        event.Subscribe([this, name] { log.push_back(name); });
    }

    Scene scene;
    std::vector<std::string> log;
};

TEST_F(EventHubsTest, TheHubsAreTheNamedServices) {
    EXPECT_EQ(&InputEvents::Get(), scene.Find("Input Events")->GetComponent<InputEvents>());
    EXPECT_EQ(&PlayerEvents::Get(), scene.Find("Player Events")->GetComponent<PlayerEvents>());
}

struct RaiseCase {
    // Serves both as the trace label and as the complete log entry expected, which is why the roll
    // case includes its digits.
    const char* name;
    std::function<void(InputEvents&)> raise;
};

TEST_F(EventHubsTest, EachCommandRaisesExactlyItsOwnEvent) {
    InputEvents& hub = InputEvents::Get();
    // Events are held by pointer so that the listeners attach to the hub's own members. The start
    // of a tile move has no case below; listening to it still shows any command that raises it by
    // mistake.
    const std::vector<std::pair<const char*, engine::Event<>*>> events = {
        {"OnArrowPlaneCube", &hub.OnArrowPlaneCube},
        {"OnMoveEnd", &hub.OnMoveEnd},
        {"OnUndo", &hub.OnUndo},
        {"OnPreviousPage", &hub.OnPreviousPage},
        {"OnNextPage", &hub.OnNextPage},
        {"OnTileMoveStep", &hub.OnTileMoveStep},
        {"OnTileMoveEnd", &hub.OnTileMoveEnd},
        {"OnTileMoveStart", &hub.OnTileMoveStart},
    };
    for (const auto& [name, event] : events) {
        Listen(*event, name);
    }
    hub.OnRollMove.Subscribe([this](Int3 shift) {
        // The three components are written without separators, so a shift of (0, 0, 1) is logged
        // as "OnRollMove 001".
        log.push_back("OnRollMove " + std::to_string(shift.x) + std::to_string(shift.y) +
                      std::to_string(shift.z));
    });

    const RaiseCase cases[] = {
        {"OnArrowPlaneCube", [](InputEvents& h) { h.ArrowPlaneCube(); }},
        {"OnMoveEnd", [](InputEvents& h) { h.MoveEnd(); }},
        {"OnUndo", [](InputEvents& h) { h.Undo(); }},
        {"OnPreviousPage", [](InputEvents& h) { h.PreviousPage(); }},
        {"OnNextPage", [](InputEvents& h) { h.NextPage(); }},
        {"OnTileMoveStep", [](InputEvents& h) { h.TileMoveStep(); }},
        {"OnTileMoveEnd", [](InputEvents& h) { h.TileMoveEnd(); }},
        {"OnRollMove 001",
         [](InputEvents& h) {
             h.RollMove(Int3{0, 0, 1});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The listeners stay subscribed across the cases, so only the record is reset.
        log.clear();
        c.raise(hub);
        // Comparing the whole log catches a missing event, a second one and a repeated one alike.
        EXPECT_EQ(log, (std::vector<std::string>{c.name}));
    }
}

TEST_F(EventHubsTest, RepeatedRollsAllReachTheListener) {
    std::vector<Int3> shifts;
    InputEvents::Get().OnRollMove.Subscribe([&shifts](Int3 shift) { shifts.push_back(shift); });
    InputEvents::Get().RollMove(Int3::Left());
    InputEvents::Get().RollMove(Int3::Left());
    // Two equal shifts in a row must arrive as two events; neither may be merged or dropped as a
    // duplicate.
    EXPECT_EQ(shifts, (std::vector<Int3>{Int3::Left(), Int3::Left()}));
}

TEST_F(EventHubsTest, TileMoveEndClearsIsMovingBeforeRaisingAndKeepsTheRest) {
    InputEvents& hub = InputEvents::Get();
    hub.TileMoveState().SetIsMoving(true);
    // Starts as true so that the check below also fails if the listener is never called.
    bool movingSeen = true;
    hub.OnTileMoveEnd.Subscribe([&] { movingSeen = hub.TileMoveState().IsMoving(); });
    // The address is taken before the move ends, to show that the state is changed in place and
    // pointers to it stay good.
    const rollover::TileMoveState* const state = &hub.TileMoveState();
    hub.TileMoveEnd();
    EXPECT_FALSE(movingSeen);
    EXPECT_EQ(&hub.TileMoveState(), state) << "one state object for the hub's life";
    EXPECT_EQ(state->StartField(), nullptr);
    EXPECT_EQ(state->Tile(), nullptr);
}

TEST_F(EventHubsTest, AnimationFlagChangesBeforeTheListenersRun) {
    PlayerEvents& player = PlayerEvents::Get();
    EXPECT_FALSE(player.InAnimation());
    std::vector<bool> seen;
    player.OnAnimationStart.Subscribe([&] { seen.push_back(player.InAnimation()); });
    player.OnAnimationEnd.Subscribe([&] { seen.push_back(player.InAnimation()); });
    InputEvents::Get().OnMoveEnd.Subscribe([&] { seen.push_back(player.InAnimation()); });

    player.AnimationStart();
    player.AnimationStart();  // a further step of the same chain
    EXPECT_TRUE(player.InAnimation());
    // A single end follows two starts and still clears the flag: it is a plain flag, not a counter
    // of nested animations.
    player.AnimationEnd();
    EXPECT_FALSE(player.InAnimation());
    // The two starts give true twice. The end clears the flag first, so the animation listener and
    // then the move listener both see false.
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false, false}));
}

TEST_F(EventHubsTest, AnimationEndTellsAllAnimationListenersBeforeTheMoveEnds) {
    PlayerEvents& player = PlayerEvents::Get();
    Listen(player.OnAnimationEnd, "animation end 1");
    // Subscribed between the two animation listeners, so the order in the log can only come from
    // the order in which the events are raised.
    Listen(InputEvents::Get().OnMoveEnd, "move end");
    Listen(player.OnAnimationEnd, "animation end 2");
    player.AnimationStart();
    player.AnimationEnd();
    EXPECT_EQ(log, (std::vector<std::string>{"animation end 1", "animation end 2", "move end"}));
}

TEST_F(EventHubsTest, AnimationEndWithoutAnimationListenersStillEndsTheMove) {
    PlayerEvents& player = PlayerEvents::Get();
    Listen(InputEvents::Get().OnMoveEnd, "move end");
    player.AnimationStart();
    // Ending the move does not hang on someone listening to the animation; otherwise the move
    // would never finish in a scene without such listeners.
    player.AnimationEnd();
    EXPECT_FALSE(player.InAnimation());
    EXPECT_EQ(log, (std::vector<std::string>{"move end"}));
}

}  // namespace
}  // namespace rollover
