/*
 * Checks the order in which a StateProvider raises its events, what handlers see when they write
 * or subscribe while being called, and when timed transitions fire. SetState stores the new value
 * first, then raises leave with the old one, change with both and enter with the new one. Listen
 * turns these into log lines, so a test can compare a whole sequence at once. Timeouts pass only
 * as a test advances the Tweener by hand.
 */
#include "Flow/StateProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Scene/Scene.h"
#include "Motion/Tweener.h"

namespace rollover {
namespace {

enum class Phase : std::int32_t { A, B, C, D };

std::string Name(Phase p) {
    // Counts on Phase starting at 0 without gaps: C is 2, and 'A' + 2 is 'C'.
    return std::string(1, static_cast<char>('A' + static_cast<int>(p)));
}

class StateProviderTest : public ::testing::Test {
protected:
    engine::Scene scene;
    // Declared after the scene because its initialiser creates the object there; the reference
    // lasts as long as the scene does.
    Tweener& tweener = scene.CreateObject("Tweener").AddComponent<Tweener>();
    StateProvider<Phase> states{Phase::A};
    std::vector<std::string> log;

    // The handlers outlive this call, so they hold who by value.
    void Listen(const std::string& who) {
        states.OnStateLeave.Subscribe(
            [this, who](Phase p) { log.push_back(who + " leave " + Name(p)); });
        states.OnStateChange.Subscribe(
            [this, who](Phase o, Phase n) { log.push_back(who + " change " + Name(o) + Name(n)); });
        states.OnStateEnter.Subscribe(
            [this, who](Phase p) { log.push_back(who + " enter " + Name(p)); });
    }
};

TEST_F(StateProviderTest, NewHolderHasItsValueAndRaisedNothing) {
    Listen("x");
    EXPECT_EQ(states.State(), Phase::A);
    EXPECT_TRUE(log.empty());
}

TEST_F(StateProviderTest, WritingRunsLeaveChangeEnterAlsoForTheSameValue) {
    Listen("x");
    states.SetState(Phase::A);
    EXPECT_EQ(log, (std::vector<std::string>{"x leave A", "x change AA", "x enter A"}));
}

TEST_F(StateProviderTest, HandlersReadTheNewValueEvenWhileLeaving) {
    std::vector<Phase> seen;
    // The argument, ignored here, is the phase being left; State() already gives B.
    states.OnStateLeave.Subscribe([&](Phase) { seen.push_back(states.State()); });
    states.OnStateEnter.Subscribe([&](Phase) { seen.push_back(states.State()); });
    states.SetState(Phase::B);
    EXPECT_EQ(seen, (std::vector<Phase>{Phase::B, Phase::B}));
}

TEST_F(StateProviderTest, OnStateCallsAtOnceThenOnEveryEntryAndUnsubscribesFromEnter) {
    std::vector<Phase> seen;
    // The handler runs with A before Subscribe returns. C comes from the enter event, and D is
    // missed because the key has been given back by then.
    const auto key = states.OnState.Subscribe([&](Phase p) { seen.push_back(p); });
    states.SetState(Phase::C);
    states.OnState.Unsubscribe(key);
    states.SetState(Phase::D);
    EXPECT_EQ(seen, (std::vector<Phase>{Phase::A, Phase::C}));
}

// The outro case: leaving B writes D from inside the leave handler. D is what everyone is told
// was entered last, as it is the value now; C, superseded, is never announced as entered.
TEST_F(StateProviderTest, NestedWriteRunsInsideTheOuterHandlerAndSupersedesItsLaterEvents) {
    states.SetState(Phase::B);
    Listen("before");
    states.OnStateLeave.Subscribe([this](Phase left) {
        // The nested write raises leave again, this time for C. Without this test the handler
        // would write D again at each leave and never come to an end.
        if (left == Phase::B) {
            states.SetState(Phase::D);
        }
    });
    Listen("after");
    states.SetState(Phase::C);
    // The whole move from C to D runs while B's leave event is still being raised, so "after"
    // hears of leaving B last. The outer write's change BC and enter C are dropped.
    EXPECT_EQ(log, (std::vector<std::string>{"before leave B", "before leave C", "after leave C",
                                             "before change CD", "after change CD",
                                             "before enter D", "after enter D", "after leave B"}));
    EXPECT_EQ(states.State(), Phase::D);
}

TEST_F(StateProviderTest, HandlerSubscribedDuringLeaveGetsThisTransitionsEnter) {
    std::vector<Phase> entered;
    // The enter handler is added while leave is being raised, and is still in time for the enter
    // event of the same SetState.
    states.OnStateLeave.Subscribe(
        [&](Phase) { states.OnStateEnter.Subscribe([&](Phase p) { entered.push_back(p); }); });
    states.SetState(Phase::B);
    EXPECT_EQ(entered, (std::vector<Phase>{Phase::B}));
}

TEST_F(StateProviderTest, TimeoutFiresAfterItsDurationWhileItsStateLasts) {
    states.SetStateTimeout(Phase::B, Phase::D, 2.0f);
    states.SetState(Phase::B);
    // Eight steps of 0.25 add up to exactly 2.0. The timeout fires only once the time is greater
    // than its duration, hence the ninth step.
    for (int frame = 0; frame < 8; ++frame) {
        tweener.Advance(0.25f);
    }
    EXPECT_EQ(states.State(), Phase::B) << "time 2.0 has not passed the timeout";
    tweener.Advance(0.25f);
    EXPECT_EQ(states.State(), Phase::D);
}

// A timer outlived by its state would write over whatever came next (the menu, the book).
TEST_F(StateProviderTest, ATimerWhoseStateWasLeftOrEnteredAnewDoesNothing) {
    states.SetStateTimeout(Phase::A, Phase::D, 1.0f);
    std::vector<Phase> entered;
    states.OnStateEnter.Subscribe([&](Phase p) { entered.push_back(p); });
    tweener.Advance(2.0f);
    EXPECT_TRUE(entered.empty()) << "armed while already in A: nothing starts";

    // Entering A starts its timer even though A was already the state. C is written before any
    // time passes, so the two seconds below find the timer outdated.
    states.SetState(Phase::A);
    states.SetState(Phase::C);
    tweener.Advance(2.0f);
    EXPECT_EQ(states.State(), Phase::C) << "left before its time";
    states.SetState(Phase::A);
    states.SetState(Phase::B);
    // A has now been entered twice since C, with a timer for each entry. Only the second may
    // write, so D appears once; the extra Advance would bring out a late write.
    states.SetState(Phase::A);
    tweener.Advance(2.0f);
    tweener.Advance(2.0f);
    EXPECT_EQ(entered,
              (std::vector<Phase>{Phase::A, Phase::C, Phase::A, Phase::B, Phase::A, Phase::D}))
        << "only the timer of the entry still current writes";
}

}  // namespace
}  // namespace rollover
