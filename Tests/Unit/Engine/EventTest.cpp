#include "Engine/Core/Event.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace rollover::engine
