#include "Engine/Core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rollover::engine {
namespace {

struct Recorder {
    std::vector<std::string>* log;
    void A(int v) { log->push_back("A" + std::to_string(v)); }
    void B(int v) { log->push_back("B" + std::to_string(v)); }
};

TEST(Event, RaisesInSubscriptionOrderAndDuplicatesRunTwice) {
    std::vector<std::string> log;
    Recorder r{&log};
    Event<int> event;
    event.Subscribe(Bind<&Recorder::A>(&r));
    event.Subscribe(Bind<&Recorder::B>(&r));
    event.Subscribe(Bind<&Recorder::A>(&r));
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A1", "B1", "A1"}));
}

TEST(Event, UnsubscribeRemovesTheMostRecentMatch) {
    std::vector<std::string> log;
    Recorder r{&log};
    Event<int> event;
    event.Subscribe(Bind<&Recorder::A>(&r));
    event.Subscribe(Bind<&Recorder::B>(&r));
    event.Subscribe(Bind<&Recorder::A>(&r));
    event.Unsubscribe(Bind<&Recorder::A>(&r));
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"A2", "B2"}));
}

TEST(Event, BindingsOfOtherObjectsOrMethodsDoNotMatch) {
    std::vector<std::string> log;
    Recorder first{&log};
    Recorder second{&log};
    Event<int> event;
    event.Subscribe(Bind<&Recorder::A>(&first));
    event.Unsubscribe(Bind<&Recorder::A>(&second));
    event.Unsubscribe(Bind<&Recorder::B>(&first));
    event.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"A3"}));
}

TEST(Event, UnsubscribingWhatIsNotThereDoesNothing) {
    Event<> event;
    event.Unsubscribe(HandlerKey{});
    event.Raise();
    EXPECT_EQ(event.Count(), 0u);
}

TEST(Event, LambdaUnsubscribesByItsKey) {
    int calls = 0;
    Event<> event;
    const HandlerKey key = event.Subscribe([&] { ++calls; });
    event.Subscribe([&] { calls += 10; });
    event.Unsubscribe(key);
    event.Raise();
    EXPECT_EQ(calls, 10);
}

TEST(Event, RaisingWalksTheListAsItWasWhenRaisingBegan) {
    std::vector<std::string> log;
    Event<> event;
    HandlerKey second;
    event.Subscribe([&] {
        log.push_back("first");
        event.Subscribe([&] { log.push_back("added"); });
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&] { log.push_back("second"); });
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

// Changes are made in place when nothing walks the list; a raise in progress, a nested raise and
// a copy of the event each keep the list they saw.
TEST(Event, NestedRaisesAndCopiesKeepTheListTheySaw) {
    std::vector<std::string> log;
    Event<int> event;
    bool nested = false;
    event.Subscribe([&](int depth) {
        log.push_back("outer" + std::to_string(depth));
        if (!nested) {
            nested = true;
            event.Subscribe([&](int d) { log.push_back("late" + std::to_string(d)); });
            event.Raise(2);
            event.Clear();
        }
    });
    event.Subscribe([&](int depth) { log.push_back("second" + std::to_string(depth)); });
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer1", "outer2", "second2", "late2", "second1"}));
    EXPECT_EQ(event.Count(), 0u);

    log.clear();
    event.Subscribe([&](int) { log.push_back("kept"); });
    Event<int> copy = event;
    copy.Subscribe([&](int) { log.push_back("copy only"); });
    event.Unsubscribe(HandlerKey{});
    event.Raise(0);
    copy.Raise(0);
    EXPECT_EQ(log, (std::vector<std::string>{"kept", "kept", "copy only"}));
}

TEST(Event, AnEventEmptiedByUnsubscribingOrClearingTakesNewSubscribers) {
    int calls = 0;
    Event<> event;
    const HandlerKey key = event.Subscribe([&] { calls += 1; });
    event.Unsubscribe(key);
    event.Raise();
    EXPECT_TRUE(event.Empty());
    event.Subscribe([&] { calls += 10; });
    event.Clear();
    event.Subscribe([&] { calls += 100; });
    event.Raise();
    EXPECT_EQ(calls, 100);
}

// A handle ends the very subscription it was given, even among equal handlers, and only once.
TEST(Subscription, EndsItsOwnSubscriptionAmongDuplicates) {
    std::vector<std::string> log;
    Recorder r{&log};
    Event<int> event;
    Subscription first = event.SubscribeScoped(Bind<&Recorder::A>(&r));
    event.Subscribe(Bind<&Recorder::B>(&r));
    Subscription last = event.SubscribeScoped(Bind<&Recorder::A>(&r));
    first.Reset();  // by handler this would have removed the last A
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"B1", "A1"}));

    // A subscription removed another way leaves the handle nothing to remove: resetting it
    // must not take an equal subscription made since.
    event.Unsubscribe(Bind<&Recorder::A>(&r));
    event.Subscribe(Bind<&Recorder::A>(&r));
    last.Reset();
    EXPECT_FALSE(last.Active());
    log.clear();
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"B2", "A2"}));
}

TEST(Subscription, DestroyedOrMovedHandles) {
    int calls = 0;
    Event<> event;
    {
        Subscription scoped = event.SubscribeScoped([&] { calls += 1; });
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);

    Subscription moved = event.SubscribeScoped([&] { calls += 10; });
    Subscription target = std::move(moved);
    moved.Reset();  // the moved-from handle owns nothing
    EXPECT_FALSE(moved.Active());
    EXPECT_TRUE(target.Active());
    event.Raise();
    EXPECT_EQ(calls, 11);

    // Assigning over a handle ends the subscription it held.
    target = event.SubscribeScoped([&] { calls += 100; });
    event.Raise();
    EXPECT_EQ(calls, 111);
    EXPECT_EQ(event.Count(), 1u);
}

// Events live on components that may go before their subscribers: the handle must not reach
// into a dead event. A moved event takes its subscriptions and their handles along; a copy's
// callbacks belong to no handle.
TEST(Subscription, OutlivesItsEventAndFollowsItWhenMoved) {
    int calls = 0;
    Subscription handle;
    {
        auto event = std::make_unique<Event<>>();
        handle = event->SubscribeScoped([&] { ++calls; });
    }
    EXPECT_FALSE(handle.Active());
    handle.Reset();

    Event<> original;
    handle = original.SubscribeScoped([&] { ++calls; });
    Event<> copy = original;
    Event<> moved = std::move(original);
    EXPECT_EQ(original.Count(), 0u);  // NOLINT(bugprone-use-after-move): defined as empty
    handle.Reset();
    moved.Raise();
    copy.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(moved.Count(), 0u);
    EXPECT_EQ(copy.Count(), 1u);

    // Assigning over an event ends its subscriptions; their handles go quiet.
    handle = moved.SubscribeScoped([&] { ++calls; });
    moved = Event<>();
    EXPECT_FALSE(handle.Active());
}

// A handle reset during a raise takes effect from the next raise, like any unsubscription,
// also when a handler ends its own subscription.
TEST(Subscription, ResetDuringARaise) {
    std::vector<std::string> log;
    Event<> event;
    Subscription self;
    Subscription later;
    self = event.SubscribeScoped([&] {
        log.push_back("self");
        self.Reset();
        later.Reset();
    });
    later = event.SubscribeScoped([&] { log.push_back("later"); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "later"}));
    EXPECT_TRUE(event.Empty());
}

}  // namespace
}  // namespace rollover::engine
