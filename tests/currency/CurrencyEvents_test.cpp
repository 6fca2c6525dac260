/*
 * Checks an event that calls its subscribers in the order they joined, and the currency events
 * built as two such lists, one for gains and one for spending. Adding returns an id, and that id
 * is needed to leave again. The currency lists are static and outlive a test, so each test removes
 * what it added. The last test changes one list from several threads while another thread fires
 * it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "NeedsThreads.hpp"
#include "core/MulticastEvent.hpp"
#include "currency/CurrencyEvents.hpp"

using Velto::Core::MulticastEvent;
using Velto::Currency::CurrencyEvents;
using Velto::Currency::CurrencyType;

TEST(MulticastEvent, CallsSubscribersInOrderUntilTheyLeave) {
    MulticastEvent<int> event;
    std::string calls;
    event.Invoke(1); // nobody listens yet
    EXPECT_FALSE(event.HasSubscribers());

    const auto a = event.Add([&](int value) { calls += "a" + std::to_string(value); });
    const auto b = event.Add([&](int value) { calls += "b" + std::to_string(value); });
    const auto c = event.Add([&](int value) { calls += "c" + std::to_string(value); });
    // Ids handed out are not 0, so 0 can stand for no subscription.
    EXPECT_NE(a, 0u);
    event.Invoke(1);
    EXPECT_EQ(calls, "a1b1c1");

    EXPECT_TRUE(event.Remove(b));
    EXPECT_FALSE(event.Remove(b));
    EXPECT_FALSE(event.Remove(999));
    event.Invoke(2);
    EXPECT_EQ(calls, "a1b1c1a2c2");

    EXPECT_TRUE(event.Remove(a));
    EXPECT_TRUE(event.Remove(c));
    EXPECT_FALSE(event.HasSubscribers());
    event.Invoke(3);
    EXPECT_EQ(calls, "a1b1c1a2c2");
}

TEST(MulticastEvent, ChangesMadeWhileFiringApplyFromTheNextFiring) {
    MulticastEvent<> event;
    std::string calls;
    MulticastEvent<>::SubscriptionId self = 0;
    // The callback captures these by reference, because its own id is known only after Add has
    // returned.
    MulticastEvent<>::SubscriptionId later = 0;
    const auto other = event.Add([&] { calls += "o"; });
    self = event.Add([&] {
        calls += "s";
        event.Remove(self);
        event.Remove(other);
        later = event.Add([&] { calls += "l"; });
    });

    event.Invoke();
    // The subscriber added during this firing is not called yet, and the removed ones leave only
    // afterwards.
    EXPECT_EQ(calls, "os");
    event.Invoke();
    // Both first subscribers are gone now, so only the one added during the last firing adds its
    // letter.
    EXPECT_EQ(calls, "osl");
    event.Remove(later);
}

TEST(CurrencyEvents, GainAndSpendAreSeparateLists) {
    std::vector<std::string> heard;
    const auto gain =
        CurrencyEvents::AddOnCurrencyGain([&](CurrencyType type, int32_t previous, int32_t now) {
            heard.push_back("gain " + std::to_string(static_cast<int>(type)) + " " +
                            std::to_string(previous) + ">" + std::to_string(now));
        });
    const auto spend =
        CurrencyEvents::AddOnCurrencySpend([&](CurrencyType type, int32_t previous, int32_t now) {
            heard.push_back("spend " + std::to_string(static_cast<int>(type)) + " " +
                            std::to_string(previous) + ">" + std::to_string(now));
        });
    CurrencyEvents::TriggerOnCurrencyGain(CurrencyType::Hard, 1, 2);
    CurrencyEvents::TriggerOnCurrencySpend(CurrencyType::Special, 9, 4);
    // Ids of one list mean nothing to the other.
    EXPECT_FALSE(CurrencyEvents::RemoveOnCurrencySpend(gain));
    EXPECT_TRUE(CurrencyEvents::RemoveOnCurrencyGain(gain));
    EXPECT_TRUE(CurrencyEvents::RemoveOnCurrencySpend(spend));
    // Nobody listens any more, so this must leave heard as it was.
    CurrencyEvents::TriggerOnCurrencyGain(CurrencyType::Hard, 2, 3);

    EXPECT_EQ(heard, (std::vector<std::string>{"gain 1 1>2", "spend 2 9>4"}));
}

// Threads subscribe and leave while others fire. Every change must land: no subscription lost or resurrected
// by a concurrent swap, and no firing may see a list that is being freed (the sanitizers watch for that).
TEST(CurrencyEvents, SubscribingFromManyThreadsWhileFiringLosesNothing) {
    PELLO_NEEDS_THREADS();
    constexpr int threadCount = 6;
    constexpr int roundsPerThread = 300;
    std::atomic<int> keptCalls{0};
    std::atomic<int> passingCalls{0};
    // Sized before the threads start, so each writes its own element and the vector never
    // reallocates.
    std::vector<CurrencyEvents::SubscriptionId> kept(threadCount);
    std::atomic<bool> stop{false};

    std::vector<std::thread> subscribers;
    for (int t = 0; t < threadCount; ++t) {
        subscribers.emplace_back([&, t] {
            kept[t] = CurrencyEvents::AddOnCurrencyGain([&](CurrencyType, int32_t, int32_t) { ++keptCalls; });
            for (int round = 0; round < roundsPerThread; ++round) {
                const auto passing = CurrencyEvents::AddOnCurrencyGain(
                    [&](CurrencyType, int32_t, int32_t) { ++passingCalls; });
                // Removing must find the id just added, even if other threads changed the list in
                // between.
                EXPECT_TRUE(CurrencyEvents::RemoveOnCurrencyGain(passing));
            }
        });
    }
    std::thread firing([&] {
        while (!stop.load()) {
            CurrencyEvents::TriggerOnCurrencyGain(CurrencyType::Soft, 0, 1);
        }
    });
    for (std::thread& thread : subscribers) {
        thread.join();
    }
    // Set only after all subscribers have finished, so the firing overlaps their changes to the
    // end.
    stop = true;
    firing.join();

    // How many calls happened during the race is a matter of timing. With the counters at zero,
    // one more firing must reach the six kept subscribers once each and none of the passing ones.
    keptCalls = 0;
    passingCalls = 0;
    CurrencyEvents::TriggerOnCurrencyGain(CurrencyType::Soft, 0, 1);
    EXPECT_EQ(keptCalls.load(), threadCount);
    EXPECT_EQ(passingCalls.load(), 0);

    // The callbacks refer to local counters, so they must leave the static list before this test
    // returns.
    for (const auto id : kept) {
        EXPECT_TRUE(CurrencyEvents::RemoveOnCurrencyGain(id));
    }
    keptCalls = 0;
    CurrencyEvents::TriggerOnCurrencyGain(CurrencyType::Soft, 0, 1);
    EXPECT_EQ(keptCalls.load(), 0);
}
