/*
 * Drives a Tweener by hand through Advance and checks what comes out: the values given to
 * modifiers, the order of callbacks, and what removes a tween. Each test gets its own scene with
 * one Tweener, and tweens made through Recorded append to one shared vector, so its order shows
 * which tween advanced first. Times are mostly multiples of a quarter, which floats hold exactly,
 * because several checks depend on time being equal to a limit and not yet past it. The easing
 * suite at the end runs on the same fixture, one curve point per case.
 */
#include "Motion/Tweener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Scene/Scene.h"

namespace rollover {
namespace {

// The scene must be declared before the reference, since members are initialised in that order and
// the Tweener is a component of an object in the scene.
class TweenerTest : public ::testing::Test {
protected:
    engine::Scene scene;
    Tweener& tweener = scene.CreateObject("Tweener").AddComponent<Tweener>();
    std::vector<float> values;

    // The modifier captures the fixture, so two recorded tweens interleave in one vector, in the
    // order they were made.
    Tween& Recorded() {
        return tweener.Tween([this](float v) { values.push_back(v); });
    }
};

TEST_F(TweenerTest, DefaultTweenRunsZeroToOneOverASecondAndEndsOnceItPassesTheEnd) {
    int ends = 0;
    Recorded().SetOnEnd([&] { ++ends; });
    for (int frame = 0; frame < 4; ++frame) {
        tweener.Advance(0.25f);
    }
    // Four quarters bring the time to exactly 1.0: the value has reached the end, but the tween
    // goes on until its time is greater than the duration.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(ends, 0) << "time 1.0 has not passed the end yet";
    tweener.Advance(0.25f);
    // The fifth step takes the time to 1.25, and the value is held at 1.0 instead of running past
    // it.
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(tweener.RunningCount(), 0u);
}

TEST_F(TweenerTest, DelayHoldsEverythingUntilTimePassesIt) {
    int starts = 0;
    Recorded().SetDelay(0.5f).SetOnStart([&] { ++starts; });
    tweener.Advance(0.25f);
    tweener.Advance(0.25f);
    // Two steps reach 0.5, equal to the delay, and that still counts as waiting: neither the
    // modifier nor the start callback has run.
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(starts, 0);
    tweener.Advance(0.25f);
    // Progress counts from the end of the delay: (0.75 - 0.5) / 1 = 0.25.
    EXPECT_EQ(values, (std::vector<float>{0.25f}));
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenerTest, OneAdvanceCallsModifierStartUpdateEndInThatOrder) {
    std::vector<std::string> order;
    Tween& tween = tweener.Tween([&](float) { order.push_back("modifier"); });
    // A duration of zero lets a single step pass both the start and the end, so all four callbacks
    // fall into one Advance.
    tween.SetDuration(0.0f).SetOnStart([&] { order.push_back("start"); }).SetOnEnd([&] {
        order.push_back("end");
    });
    tween.OnUpdate.Subscribe([&] { order.push_back("update"); });
    tweener.Advance(0.016f);
    EXPECT_EQ(order, (std::vector<std::string>{"modifier", "start", "update", "end"}));
}

TEST_F(TweenerTest, InstantEndsOnItsFirstAdvancePastTheDelay) {
    int ends = 0;
    tweener.Instant().SetDelay(0.1f).SetOnEnd([&] { ++ends; });
    tweener.Advance(0.1f);
    EXPECT_EQ(ends, 0);
    tweener.Advance(0.01f);
    EXPECT_EQ(ends, 1);
}

TEST_F(TweenerTest, TweenMadeDuringTheWalkFirstAdvancesNextFrame) {
    // The end callback adds a tween while Advance is still walking the list. With a duration of
    // zero it would record 1.0 at once if the same walk reached it.
    tweener.Instant().SetOnEnd([this] { Recorded().SetDuration(0.0f); });
    tweener.Advance(0.1f);
    EXPECT_TRUE(values.empty());
    tweener.Advance(0.1f);
    EXPECT_EQ(values, (std::vector<float>{1.0f}));
}

TEST_F(TweenerTest, ExitConditionDropsTheTweenWithoutItsEnd) {
    bool exit = false;
    int ends = 0;
    Recorded().SetExitCondition([&] { return exit; }).SetOnEnd([&] { ++ends; });
    tweener.Advance(0.5f);
    exit = true;
    // This step would take the time to 1.25, past the end. That neither a value nor an end follows
    // shows that the condition is asked before the modifier runs.
    tweener.Advance(0.75f);
    EXPECT_EQ(values, (std::vector<float>{0.5f}));
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(tweener.RunningCount(), 0u);
}

TEST_F(TweenerTest, MoveOnADestroyedObjectStopsWithoutTouchingIt) {
    engine::GameObject& moved = scene.CreateObject("Moved");
    tweener.Move(moved, {0, 0, 0}, {10, 0, 0});
    tweener.Advance(0.5f);
    EXPECT_FLOAT_EQ(moved.transform().localPosition().x, 5.0f);
    scene.Destroy(moved);
    // The frame carries out the destruction; its length of zero adds no time to the tween. From
    // here on the reference must not be used.
    scene.RunFrame(0.0f);
    tweener.Advance(0.25f);
    EXPECT_EQ(tweener.RunningCount(), 0u);
}

TEST_F(TweenerTest, MoveToReadsTheStartWhenCreated) {
    engine::GameObject& moved = scene.CreateObject("Moved");
    moved.transform().SetLocalPosition({1, 0, 0});
    tweener.Move(moved, {3, 0, 0});
    // Moving the object after the tween was made must not count. Halfway from 1 to 3 is 2; a start
    // read at the first advance would give 51.5.
    moved.transform().SetLocalPosition({100, 0, 0});
    tweener.Advance(0.5f);
    EXPECT_FLOAT_EQ(moved.transform().localPosition().x, 2.0f);
}

TEST_F(TweenerTest, MoveYKeepsXAndZ) {
    engine::GameObject& moved = scene.CreateObject("Moved");
    moved.transform().SetLocalPosition({4, 0, 6});
    // Halfway from 1 to 3 puts y at 2, while x and z keep the 4 and 6 set above.
    tweener.MoveY(moved).SetFromTo(1, 3);
    tweener.Advance(0.5f);
    const engine::Float3 position = moved.transform().localPosition();
    EXPECT_EQ(position, (engine::Float3{4, 2, 6}));
}

TEST_F(TweenerTest, ReverseSwapsTheEnds) {
    Recorded().Reverse();
    // Reversing twice restores the original direction, so at a quarter the first tween gives 0.75
    // and this one 0.25.
    Recorded().Reverse().Reverse();
    tweener.Advance(0.25f);
    EXPECT_EQ(values, (std::vector<float>{0.75f, 0.25f}));
}

TEST_F(TweenerTest, UnknownEasingFailsOnTheNextAdvance) {
    // SetEasing takes the value without complaint; the exception comes when the curve is needed.
    Recorded().SetEasing(static_cast<Easing>(22));
    EXPECT_THROW(tweener.Advance(0.1f), NotImplementedException);
}

TEST_F(TweenerTest, AFailingCallbackEndsTheAdvanceAndTheEndedTweenIsNotRunAgain) {
    int failingEnds = 0;
    // Made first, so it is walked first: its exception leaves Advance before the recorded tween
    // gets its turn.
    tweener.Instant().SetOnEnd([&] {
        ++failingEnds;
        throw std::runtime_error("boom");
    });
    Recorded();
    EXPECT_THROW(tweener.Advance(0.25f), std::runtime_error);
    EXPECT_TRUE(values.empty()) << "the advance stopped at the failure";
    EXPECT_NO_THROW(tweener.Advance(0.25f));
    EXPECT_EQ(failingEnds, 1) << "an ended tween ends once";
    // A value of 0.25 and not 0.5 shows that the failed advance gave the second tween no time.
    EXPECT_EQ(values, (std::vector<float>{0.25f}));
}

// The default tween lasts one second without delay, so progress is also the time to advance by.
// The expected value is 2 + 4 * curve, for the range from 2 to 6.
struct EasingCase {
    Easing easing;
    float progress;
    double expected;
};

class EasingTest : public TweenerTest, public ::testing::WithParamInterface<EasingCase> {};

TEST_P(EasingTest, CurveValueAtProgress) {
    const EasingCase& c = GetParam();
    // A range that neither starts at 0 nor spans 1 tests both the offset and the scaling: CUBIC_IN
    // at 0.5 is 0.125, giving 2 + 4 * 0.125 = 2.5.
    Recorded().SetEasing(c.easing).SetFromTo(2.0f, 6.0f);
    tweener.Advance(c.progress);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], c.expected, 1e-6);
}

// The outgoing exponential curve stops just short of 1, at 0.9990234375, so a tween from 2 to 6
// ends near 5.996.
const double kExpEnd = 1.0 - std::pow(2.0, -10.0);
// Curves that ease at both ends are built from two halves, so some are sampled off the middle:
// CUBIC_IN_OUT at 0.75 is 1 - 4 * 0.25^3 = 0.9375, giving 5.75.
INSTANTIATE_TEST_SUITE_P(
    Curves, EasingTest,
    ::testing::Values(
        EasingCase{Easing::LINEAR, 0.25f, 3.0}, EasingCase{Easing::QUADRATIC_IN, 0.5f, 3.0},
        EasingCase{Easing::QUADRATIC_OUT, 0.5f, 5.0},
        EasingCase{Easing::QUADRATIC_IN_OUT, 0.5f, 4.0},
        EasingCase{Easing::QUADRATIC_IN_OUT, 0.25f, 2.5}, EasingCase{Easing::CUBIC_IN, 0.5f, 2.5},
        EasingCase{Easing::CUBIC_OUT, 0.5f, 5.5}, EasingCase{Easing::CUBIC_IN_OUT, 0.75f, 5.75},
        EasingCase{Easing::QUARTIC_IN, 0.5f, 2.25}, EasingCase{Easing::QUARTIC_OUT, 0.5f, 5.75},
        EasingCase{Easing::QUARTIC_IN_OUT, 0.75f, 5.875},
        EasingCase{Easing::QUINTIC_IN, 0.5f, 2.125}, EasingCase{Easing::QUINTIC_OUT, 0.5f, 5.875},
        EasingCase{Easing::QUINTIC_IN_OUT, 0.75f, 5.9375},
        EasingCase{Easing::SINUSOIDAL_IN, 1.0f, 6.0},
        EasingCase{Easing::SINUSOIDAL_OUT, 0.5f, 2.0 + 4.0 * std::sin(M_PI / 4)},
        EasingCase{Easing::SINUSOIDAL_IN_OUT, 0.5f, 4.0},
        EasingCase{Easing::EXPONENCIAL_IN, 0.0001f,
                   2.0 + 4.0 * std::pow(2.0, 10.0 * (0.0001f - 1.0f))},
        EasingCase{Easing::EXPONENCIAL_OUT, 1.0f, 2.0 + 4.0 * kExpEnd},
        EasingCase{Easing::EXPONENCIAL_IN_OUT, 1.0f, 2.0 + 4.0 * (1.0 - std::pow(2.0, -11.0))},
        EasingCase{Easing::CIRCLUAR_IN, 1.0f, 6.0},
        EasingCase{Easing::CIRCLUAR_OUT, 0.5f, 2.0 + 4.0 * std::sqrt(0.75)},
        EasingCase{Easing::CIRCLUAR_IN_OUT, 0.5f, 4.0}));

TEST_F(TweenerTest, ExponentialInStartsSlightlyAboveItsStart) {
    // At progress 0 the curve gives from + change * 2^-10; a zero-length first frame shows it.
    Recorded().SetEasing(Easing::EXPONENCIAL_IN).SetFromTo(0.0f, 1.0f).SetDelay(0.0f);
    // The time must be greater than the delay before anything runs, so a step of exactly 0 would
    // record nothing. This one is tiny but positive.
    tweener.Advance(1e-9f);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], std::pow(2.0, -10.0), 1e-6);
}

}  // namespace
}  // namespace rollover
