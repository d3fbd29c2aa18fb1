/*
 * Checks a global event whose callbacks are member functions bound to objects. Listeners write to
 * a shared list of calls, and some change the subscriptions while a raise is still running. The
 * event and the list outlive each test, so the fixture empties both beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/StaticEvent.h"
#include "tests/support/AllocCounter.h"

using engine::StaticEvent;

namespace {

StaticEvent<int> onValue;
std::vector<std::string> calls;

struct Listener {
    std::string name;
    bool unsubscribeWhenCalled = false;
    Listener* subscribeOnCall = nullptr;
    void OnValue(int v) {
        calls.push_back(name + std::to_string(v));
        if (unsubscribeWhenCalled) onValue.Unsubscribe<&Listener::OnValue>(this);
        if (subscribeOnCall) onValue.Subscribe<&Listener::OnValue>(subscribeOnCall);
    }
    void Other(int v) { calls.push_back(name + "other" + std::to_string(v)); }
};

class StaticEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests leave their local listeners subscribed. Their addresses are dead by the next test,
        // so a raise must not reach them.
        onValue.Clear();
        calls.clear();
    }
};

} // namespace

TEST_F(StaticEvents, RaiseOnAnEmptyListDoesNothing) {
    onValue.Raise(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(onValue.empty());
}

TEST_F(StaticEvents, CallbacksRunInSubscriptionOrderWithTheSameArguments) {
    Listener a{"a"}, b{"b"};
    onValue.Subscribe<&Listener::OnValue>(&a);
    onValue.Subscribe<&Listener::OnValue>(&b);
    onValue.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST_F(StaticEvents, ARaiseWorksOnTheListAsItStoodWhenItBegan) {
    Listener late{"late"};
    // When called, a removes itself and adds late, while b only removes itself.
    Listener a{"a", true, &late};
    Listener b{"b", true};
    onValue.Subscribe<&Listener::OnValue>(&a);
    onValue.Subscribe<&Listener::OnValue>(&b);
    onValue.Raise(1);
    // b is still called although a left the list before it, and late has to wait for the next
    // raise.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
    calls.clear();
    onValue.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late2"}));
}

TEST_F(StaticEvents, UnsubscribeRemovesTheLastEqualCallbackOnly) {
    Listener a{"a"}, b{"b"};
    onValue.Subscribe<&Listener::OnValue>(&a);
    onValue.Subscribe<&Listener::OnValue>(&b);
    onValue.Subscribe<&Listener::OnValue>(&a);
    onValue.Subscribe<&Listener::Other>(&a);
    onValue.Unsubscribe<&Listener::OnValue>(&a);
    onValue.Raise(3);
    // The list was a, b, a, a's Other. Removing the later a keeps the first in front; removing the
    // first would give b3, a3, aother3.
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3", "aother3"}));
    // Unknown callbacks are ignored.
    Listener c{"c"};
    onValue.Unsubscribe<&Listener::OnValue>(&c);
    EXPECT_EQ(onValue.count(), 3);
}

TEST_F(StaticEvents, ResetAllClearsEveryEvent) {
    Listener a{"a"};
    onValue.Subscribe<&Listener::OnValue>(&a);
    engine::StaticReset::ResetAll();
    EXPECT_TRUE(onValue.empty());
}

TEST_F(StaticEvents, SubscribingAndUnsubscribingOnceWarmTakesNothingFromTheHeap) {
    // Sized once and not grown, so the addresses handed to the event stay valid.
    std::vector<Listener> listeners(40);
    auto churn = [&] {
        for (Listener& l : listeners) onValue.Subscribe<&Listener::OnValue>(&l);
        for (Listener& l : listeners) onValue.Unsubscribe<&Listener::OnValue>(&l);
    };
    churn(); // the pool meets the peak once
    voltrun::AllocCounter::Start();
    churn();
    // Read before the checks, so that nothing they allocate is counted.
    const std::int64_t allocations = voltrun::AllocCounter::Stop();
    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(onValue.empty());
}
