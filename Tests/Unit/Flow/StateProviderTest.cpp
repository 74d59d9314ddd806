/*
 * Drives StateProvider<Phase> through its events and its timeouts and compares what handlers saw
 * with a fixed expected order. The fixture owns a scene holding a Tweener and a provider starting
 * in A; Listen makes handlers append to the shared log, so one vector shows how events from
 * several subscribers interleave. A write stores the new value first, then raises leave, change
 * and enter in that order. Timeouts run on the tweener's time, so a test moves them only by
 * calling Advance.
 */
#include "Flow/StateProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Scene/Scene.h"
#include "Presentation/Tweener.h"

namespace rollover {
namespace {

enum class Phase : std::int32_t { A, B, C, D };

std::string Name(Phase p) {
    return std::string(1, static_cast<char>('A' + static_cast<int>(p)));
}

class StateProviderTest : public ::testing::Test {
protected:
    engine::Scene scene;
    // Initialised from the scene, so the scene must stay declared above it. The tests never pass
    // the tweener to the provider; they only advance its time.
    Tweener& tweener = scene.CreateObject("Tweener").AddComponent<Tweener>();
    StateProvider<Phase> states{Phase::A};
    std::vector<std::string> log;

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
    // A write of the value already held is a full transition, so no caller may count on
    // SetState(A) in A being silent.
    states.SetState(Phase::A);
    EXPECT_EQ(log, (std::vector<std::string>{"x leave A", "x change AA", "x enter A"}));
}

TEST_F(StateProviderTest, HandlersReadTheNewValueEvenWhileLeaving) {
    std::vector<Phase> seen;
    states.OnStateLeave.Subscribe([&](Phase) { seen.push_back(states.State()); });
    states.OnStateEnter.Subscribe([&](Phase) { seen.push_back(states.State()); });
    states.SetState(Phase::B);
    EXPECT_EQ(seen, (std::vector<Phase>{Phase::B, Phase::B}));
}

TEST_F(StateProviderTest, OnStateCallsAtOnceThenOnEveryEntryAndUnsubscribesFromEnter) {
    std::vector<Phase> seen;
    // The subscription itself calls the handler with A. C arrives as an entry, and D comes after
    // the key was given back, so it is not seen.
    const auto key = states.OnState.Subscribe([&](Phase p) { seen.push_back(p); });
    states.SetState(Phase::C);
    states.OnState.Unsubscribe(key);
    states.SetState(Phase::D);
    EXPECT_EQ(seen, (std::vector<Phase>{Phase::A, Phase::C}));
}

TEST_F(StateProviderTest, NestedWriteRunsCompletelyInsideTheOuterHandler) {
    // The outro case: leaving B writes D from inside the leave handler.
    states.SetState(Phase::B);
    Listen("before");
    // The nested write leaves C, not B, so the condition is false the second time and the
    // recursion ends.
    states.OnStateLeave.Subscribe([this](Phase left) {
        if (left == Phase::B) {
            states.SetState(Phase::D);
        }
    });
    Listen("after");
    states.SetState(Phase::C);
    // The outer write already stored C, so the nested one reports leave C and change CD. When it
    // returns, the outer one goes on with its own B and C, raising enter C although the state is D
    // by then.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "before leave B", "before leave C", "after leave C", "before change CD",
                       "after change CD", "before enter D", "after enter D", "after leave B",
                       "before change BC", "after change BC", "before enter C", "after enter C"}));
    EXPECT_EQ(states.State(), Phase::D);
}

TEST_F(StateProviderTest, HandlerSubscribedDuringLeaveGetsThisTransitionsEnter) {
    std::vector<Phase> entered;
    states.OnStateLeave.Subscribe(
        [&](Phase) { states.OnStateEnter.Subscribe([&](Phase p) { entered.push_back(p); }); });
    states.SetState(Phase::B);
    EXPECT_EQ(entered, (std::vector<Phase>{Phase::B}));
}

TEST_F(StateProviderTest, TimeoutFiresAfterItsDurationWhateverTheStateIsThen) {
    states.SetStateTimeout(Phase::B, Phase::D, 2.0f);
    states.SetState(Phase::B);
    states.SetState(Phase::C);
    // Eight steps of 0.25 make exactly 2.0, without rounding, which is not yet past the duration;
    // the ninth makes 2.25 and fires.
    for (int frame = 0; frame < 8; ++frame) {
        tweener.Advance(0.25f);
    }
    EXPECT_EQ(states.State(), Phase::C) << "time 2.0 has not passed the timeout";
    tweener.Advance(0.25f);
    EXPECT_EQ(states.State(), Phase::D);
}

TEST_F(StateProviderTest, EveryEntryArmsItsOwnTimerAndArmingLooksNotAtTheCurrentValue) {
    states.SetStateTimeout(Phase::A, Phase::D, 1.0f);
    int writes = 0;
    states.OnStateEnter.Subscribe([&](Phase p) { writes += p == Phase::D; });
    tweener.Advance(2.0f);
    EXPECT_EQ(writes, 0) << "armed while already in A: nothing starts";
    // Two entries into A start two separate timers of 1.0. The second does not replace the first,
    // so D is written twice.
    states.SetState(Phase::A);
    states.SetState(Phase::A);
    tweener.Advance(2.0f);
    tweener.Advance(2.0f);
    EXPECT_EQ(writes, 2);
}

}  // namespace
}  // namespace rollover
