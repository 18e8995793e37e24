/*
 * Pins down how an event treats its listeners: they run in subscription order, and a raise works
 * on the listeners it began with, so changes made from inside a listener show from the next raise.
 * Listeners are removed by the id that subscribing returned, or by object and method for member
 * functions. The tests write calls into a list and compare it as a whole, order included.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/Event.hpp"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Journal is borrowed, and the name goes into the entry so that two objects sharing one method can
// be told apart.
struct Listener {
    std::vector<std::string>* Journal;
    std::string               Name;
    void OnHit(int damage) { Journal->push_back(Name + ":" + std::to_string(damage)); }
    void OnOther(int) { Journal->push_back(Name + ":other"); }
};

} // namespace

TEST(Event, ListenersAreCalledInSubscriptionOrderWithTheArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string>       calls;
    event.Subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    event.Subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    EXPECT_TRUE(event.HasListeners());
    event.Raise(1, "x");
    event(2, "y");
    EXPECT_THAT(calls, ElementsAre("a1x", "b1x", "a2y", "b2y"));
}

TEST(Event, SubscribingDuringARaiseTakesEffectFromTheNextRaise) {
    Event<>          event;
    std::vector<int> calls;
    event.Subscribe([&] {
        calls.push_back(1);
        // Runs on each raise, so the second raise adds another listener of its own; that one is
        // not called yet, which is why 2 appears once and not twice.
        event.Subscribe([&] { calls.push_back(2); });
    });
    event.Raise();
    EXPECT_THAT(calls, ElementsAre(1));
    event.Raise();
    EXPECT_THAT(calls, ElementsAre(1, 1, 2));
}

TEST(Event, UnsubscribingDuringARaiseTakesEffectFromTheNextRaise) {
    Event<>          event;
    std::vector<int> calls;
    // Declared ahead of the lambda and captured by reference, because the ids are assigned after
    // the lambda has been created.
    SubscriptionId   self = 0, later = 0;
    self  = event.Subscribe([&] {
        calls.push_back(1);
        event.Unsubscribe(self);
        event.Unsubscribe(later);
    });
    event.Subscribe([&] { calls.push_back(2); });
    later = event.Subscribe([&] { calls.push_back(3); });
    event.Raise();
    EXPECT_THAT(calls, ElementsAre(1, 2, 3)) << "the raise keeps the listeners it began with";
    calls.clear();
    event.Raise();
    EXPECT_THAT(calls, ElementsAre(2));
}

TEST(Event, ListenerMayClearTheEventWhileItIsRaised) {
    Event<>          event;
    std::vector<int> calls;
    event.Subscribe([&] {
        calls.push_back(1);
        event.Clear();
    });
    event.Subscribe([&] { calls.push_back(2); });
    event.Raise();
    event.Raise();
    EXPECT_THAT(calls, ElementsAre(1, 2));
    EXPECT_FALSE(event.HasListeners());
}

TEST(Event, MemberFunctionsUnsubscribeByObjectAndMethod) {
    Event<int>               event;
    std::vector<std::string> calls;
    Listener                 a{&calls, "a"}, b{&calls, "b"};
    event.Subscribe(&a, &Listener::OnHit);
    event.Subscribe(&a, &Listener::OnOther);
    event.Subscribe(&b, &Listener::OnHit);

    event.Unsubscribe(&a, &Listener::OnHit);
    event.Raise(5);
    EXPECT_THAT(calls, ElementsAre("a:other", "b:5"));

    calls.clear();
    event.Unsubscribe(&b, &Listener::OnOther); // never subscribed: nothing changes
    event.Unsubscribe(&a, &Listener::OnHit);   // already gone
    event.Raise(6);
    EXPECT_THAT(calls, ElementsAre("a:other", "b:6"));
}

TEST(Event, RepeatedMemberSubscriptionIsRemovedOneAtATimeFromTheEnd) {
    Event<int>               event;
    std::vector<std::string> calls;
    Listener                 a{&calls, "a"}, b{&calls, "b"};
    event.Subscribe(&a, &Listener::OnHit);
    event.Subscribe(&b, &Listener::OnHit);
    event.Subscribe(&a, &Listener::OnHit);
    // The list is a, b, a. Removing the last a leaves a, b; removing the first would leave b, a,
    // and the order of the entries below tells the two apart.
    event.Unsubscribe(&a, &Listener::OnHit);
    event.Raise(1);
    EXPECT_THAT(calls, ElementsAre("a:1", "b:1"));

    calls.clear();
    event.UnsubscribeAll(&a);
    event.Unsubscribe(&b, &Listener::OnHit);
    event.Raise(2);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_FALSE(event.HasListeners());
}
