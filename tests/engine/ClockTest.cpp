// The clock, its calendar and the shared random source.
#include <gtest/gtest.h>

#include <set>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Random.h"

using engine::DateTime;

TEST(DateTime, RoundTripsThroughTicksAcrossMidnightAndLeapDays) {
    struct Case {
        const char* text;
        const char* shown;
        int weekday;
    };
    const Case cases[] = {
        {"2026-12-23T08:30:05", "2026-12-23 08:30:05", 3},
        {"2024-02-29T23:59:59", "2024-02-29 23:59:59", 4},
        {"2000-01-01", "2000-01-01 00:00:00", 6},
        {"1970-01-01 00:00", "1970-01-01 00:00:00", 4},
    };
    for (const auto& c : cases) {
        const auto moment = DateTime::ParseIso8601(c.text);
        ASSERT_TRUE(moment) << c.text;
        const auto back = DateTime::FromTicks(moment->ToTicks());
        EXPECT_EQ(back.ToString(), c.shown);
        EXPECT_EQ(back.DayOfWeek(), c.weekday) << c.text;
    }
    const auto late = DateTime::ParseIso8601("2026-12-31T23:59:59")->ToTicks();
    const auto next = DateTime::FromTicks(late + engine::TICKS_PER_SECOND);
    EXPECT_EQ(next.ToString(), "2027-01-01 00:00:00");
    EXPECT_EQ(DateTime::ParseIso8601("1970-01-01")->ToTicks(), engine::UNIX_EPOCH_TICKS);
}

TEST(DateTime, RejectsWhatIsNoTime) {
    for (const char* bad :
         {"", "2026-13-01", "2026-02-30", "2026-12-23T24:00", "2026-12-23X08:00", "tomorrow"}) {
        EXPECT_FALSE(DateTime::ParseIso8601(bad)) << bad;
    }
}

TEST(Clock, FixedModeMovesTheWallClockWithFramesAndJumps) {
    engine::Clock clock;
    clock.Reset(engine::Clock::Mode::Fixed);
    const int64_t start = DateTime::ParseIso8601("2026-01-05T23:59:59")->ToTicks();
    clock.SetLocalTicks(start);
    for (int i = 0; i < 60; ++i) clock.BeginFrame(5.0);  // measured times are ignored
    EXPECT_NEAR(clock.RealTimeSinceStartup(), 1.0, 1e-9);
    EXPECT_EQ(DateTime::FromTicks(clock.LocalTicks()).ToString(), "2026-01-06 00:00:00");
    clock.AdvanceLocal(3600);
    EXPECT_EQ(DateTime::FromTicks(clock.LocalTicks()).hour, 1);
    clock.SetTimeScale(0);
    clock.BeginFrame(0);
    EXPECT_EQ(clock.DeltaTime(), 0.f);
    EXPECT_GT(clock.UnscaledDeltaTime(), 0.f);
}

TEST(Random, TheSameSeedGivesTheSameDrawsWithinHalfOpenRanges) {
    engine::Random a(1234), b(1234), c(99);
    std::set<int> seen;
    bool differs = false;
    for (int i = 0; i < 2000; ++i) {
        const int x = a.Range(3, 7);
        EXPECT_EQ(x, b.Range(3, 7));
        differs |= x != c.Range(3, 7);
        seen.insert(x);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
    const float f = a.Range(-8.f, 8.f);
    EXPECT_GE(f, -8.f);
    EXPECT_LE(f, 8.f);
}
