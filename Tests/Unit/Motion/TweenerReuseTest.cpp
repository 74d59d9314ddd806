// The Tweener hands out the objects of removed tweens again: a tween made that way must be
// indistinguishable from a new one, and nothing of the ended tween may linger.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/Scene/Scene.h"
#include "Motion/Tweener.h"

namespace rollover {
namespace {

class TweenerReuseTest : public ::testing::Test {
protected:
    // The tests advance the Tweener themselves; scene frames only carry out destructions.
    void SetUp() override { tweener.SetEnabled(false); }

    // Runs every tween made so far to its end and removal.
    void RunOut() {
        for (int frame = 0; frame < 20 && tweener.RunningCount() > 0; ++frame) {
            tweener.Advance(0.5f);
        }
        ASSERT_EQ(tweener.RunningCount(), 0u);
    }

    engine::Scene scene;
    Tweener& tweener = scene.CreateObject("Tweener").AddComponent<Tweener>();
};

TEST_F(TweenerReuseTest, ATweenMadeAfterOthersEndedStartsAsANewOne) {
    engine::GameObject& watched = scene.CreateObject("Watched");
    int oldCalls = 0;
    // One ends, one leaves by its exit condition; both with every setting changed.
    for (bool byExit : {false, true}) {
        Tween& old = tweener.Tween([&](float) { ++oldCalls; });
        old.SetDuration(0.5f).SetDelay(0.25f).SetEasing(Easing::CUBIC_IN).SetFromTo(5, 7);
        old.SetOnStart([&] { ++oldCalls; }).SetOnEnd([&] { ++oldCalls; });
        old.OnUpdate.Subscribe([&] { ++oldCalls; });
        if (byExit) {
            old.SetExitCondition([] { return true; });
        } else {
            old.ExitAfterDestroy(&watched);
        }
    }
    RunOut();
    oldCalls = 0;

    std::vector<float> values;
    int ends = 0;
    for (int i = 0; i < 2; ++i) {
        Tween& fresh = tweener.Tween([&](float v) { values.push_back(v); });
        EXPECT_EQ(fresh.delay, 0.0f);
        EXPECT_EQ(fresh.duration, 1.0f);
        EXPECT_EQ(fresh.time, 0.0f);
        EXPECT_EQ(fresh.from, 0.0f);
        EXPECT_EQ(fresh.to, 1.0f);
        EXPECT_EQ(fresh.easing, Easing::LINEAR);
        EXPECT_FALSE(fresh.startInvoked);
        EXPECT_FALSE(fresh.ExitCondition());
        EXPECT_TRUE(fresh.OnStart.Empty());
        EXPECT_TRUE(fresh.OnUpdate.Empty());
        EXPECT_EQ(fresh.OnEnd.Count(), 1u) << "only the Tweener's own";
        fresh.SetOnEnd([&] { ++ends; });
    }
    scene.Destroy(watched);
    scene.RunFrame(0.0f);
    RunOut();
    EXPECT_EQ(values, (std::vector<float>{0.5f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(oldCalls, 0);
}

TEST_F(TweenerReuseTest, AnEndedTweensCallbacksAreReleasedWhenItIsRemoved) {
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = held;
    tweener.Tween([held](float) {}).SetOnEnd([held] {}).SetExitCondition([held] { return false; });
    held.reset();
    EXPECT_FALSE(watch.expired());
    RunOut();
    EXPECT_TRUE(watch.expired());
}

TEST_F(TweenerReuseTest, ExitAfterDestroyWatchesOnlyTheLatestObject) {
    engine::GameObject& first = scene.CreateObject("First");
    engine::GameObject& second = scene.CreateObject("Second");
    int updates = 0;
    tweener.Tween([&](float) { ++updates; }).ExitAfterDestroy(&first).ExitAfterDestroy(&second);
    tweener.Tween([&](float) { ++updates; }).ExitAfterDestroy(&second).SetExitCondition([] {
        return false;
    });
    scene.Destroy(first);
    scene.RunFrame(0.0f);
    tweener.Advance(0.25f);
    EXPECT_EQ(updates, 2) << "the first object no longer matters";
    scene.Destroy(second);
    scene.RunFrame(0.0f);
    tweener.Advance(0.25f);
    EXPECT_EQ(updates, 3) << "the replaced condition no longer watches the second";
    EXPECT_TRUE(tweener.Tween().ExitAfterDestroy(nullptr).ExitCondition()());
}

}  // namespace
}  // namespace rollover
