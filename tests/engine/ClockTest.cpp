// The local clock and its calendar.
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/DateTime.h"

TEST(DateTime, RoundTripsThroughTicks) {
    const auto moment = engine::DateTime::ParseIso8601("2026-12-23T08:30:05");
    ASSERT_TRUE(moment);
    const auto back = engine::DateTime::FromTicks(moment->ToTicks());
    EXPECT_EQ(back.ToString(), "2026-12-23 08:30:05");
    EXPECT_EQ(back.DayOfWeek(), 3);  // a Wednesday
}
