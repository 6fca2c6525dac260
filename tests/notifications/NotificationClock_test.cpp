#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "notifications/NotificationClock.hpp"

using namespace std::chrono_literals;
using Velto::NotificationSamples::LocalDateTime;
using Velto::NotificationSamples::NotificationClock;

class NotificationClockTest : public EngineTest {};

TEST_F(NotificationClockTest, LocalReadingsFollowTheZoneOfTheMomentAndComeBackExactly) {
    // Summer time from a fixed moment on: one hour more from then.
    const Engine::DeviceTime change{1'800'000'000'000ms};
    NotificationClock& clock = NotificationClock::Current();
    clock.Set([&] { return change - 1h; },
              [&](Engine::DeviceTime at) { return at < change ? std::chrono::seconds(3600) : 7200s; });

    // 1 January 1970 00:00 universal is 01:00 local in winter.
    EXPECT_EQ(clock.ToLocal(Engine::DeviceTime{}).Ticks, LocalDateTime::UnixEpochTicks + 3600 * 10'000'000LL);
    for (Engine::DeviceTime at : {change - 2h, change - 1ms, change, change + 3h, Engine::DeviceTime{}})
        EXPECT_EQ(clock.ToDevice(clock.ToLocal(at)), at) << at.time_since_epoch().count();
    EXPECT_EQ(clock.LocalNow(), clock.ToLocal(change - 1h));

    // The ends of the calendar hold instead of wrapping round.
    EXPECT_EQ(LocalDateTime{LocalDateTime::MaxTicks - 5}.AddSeconds(1),
              LocalDateTime{LocalDateTime::MaxTicks});
    EXPECT_EQ(LocalDateTime{5}.AddSeconds(-1), LocalDateTime{0});
    EXPECT_EQ(LocalDateTime{0}.AddSeconds(INT64_MAX), LocalDateTime{LocalDateTime::MaxTicks});
    EXPECT_EQ(LocalDateTime{100}.AddSeconds(2).Ticks, 20'000'100);
}
