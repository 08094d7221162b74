// Durations as text, seconds between moments, and the calendar-day test.
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/Platform.h"
#include "save/SaveFixture.h"
#include "save/UtilTime.h"
#include "ui/UtilPlatform.h"

namespace {
class UtilTime : public SaveFixture {};
}  // namespace

TEST(SecToStr, IsClockStyle) {
    const struct {
        int t;
        const char* text;
    } cases[] = {{0, "00:00"},       {75, "01:15"},      {3599, "59:59"},
                 {3600, "01:00:00"}, {3661, "01:01:01"}, {360000, "100:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(Util::SecToStr(c.t), c.text) << c.t;
}

TEST(SecToStrEx, UsesUnitLetters) {
    const struct {
        int t;
        const char* text;
    } cases[] = {{0, "0s"},    {59, "59s"},  {60, "1m"},      {90, "1m 30s"},  {3599, "59m 59s"},
                 {3600, "1h"}, {3659, "1h"}, {3660, "1h 1m"}, {7322, "2h 2m"}, {90000, "25h"}};
    for (const auto& c : cases) EXPECT_EQ(Util::SecToStrEx(c.t), c.text) << c.t;
}

TEST_F(UtilTime, RemainTimeCountsWholeSecondsEitherWay) {
    const int64_t now = engine::Clock::Main().LocalTicks();
    const int64_t ninetyPointNine = 909 * engine::TICKS_PER_SECOND / 10;
    EXPECT_EQ(Util::GetRemainTime(now + ninetyPointNine), 90);
    EXPECT_EQ(Util::GetRemainTime(now - ninetyPointNine), 90);
    EXPECT_EQ(Util::GetRemainTime(now), 0);
    EXPECT_EQ(Util::GetRemainTime(0), INT32_MAX) << "year 1 is as long ago as can be told";
}

TEST_F(UtilTime, OverOneDayTurnsTrueAtLocalMidnight) {
    SetNow("2026-12-24T00:00:30");
    const struct {
        const char* moment;
        bool over;
    } cases[] = {
        {"2026-12-23T23:59:00", true},   // a minute before midnight, seen just after it
        {"2026-12-24T00:00:00", false},  // earlier today
        {"2026-12-24T00:00:30", false},  // now
        {"2026-12-24T09:00:00", false},  // later today: not before now
        {"2027-01-05T00:00:00", false},  // in the future
        {"2025-12-24T00:00:10", true},   // same day and month a year before
        {"2026-11-24T00:00:10", true},   // same day a month before
    };
    for (const auto& c : cases) EXPECT_EQ(Util::IsOver1Day(Ticks(c.moment)), c.over) << c.moment;
    EXPECT_TRUE(Util::IsOver1Day(0)) << "year 1";
}

TEST(EscapeURL, WritesSpacesAndUtf8AsPercentEscapes) {
    EXPECT_EQ(Util::EscapeURL("a b&c=d?"), "a%20b%26c%3Dd%3F");
    EXPECT_EQ(Util::EscapeURL("한"), "%ED%95%9C");
    EXPECT_EQ(Util::EscapeURL("A-z_0.9~"), "A-z_0.9~");
}

TEST(OpenMail, OpensTheEscapedMailtoAddress) {
    std::string opened;
    engine::Platform::SetUrlOpener([&](const std::string& _url) {
        opened = _url;
        return true;
    });
    Util::OpenMail("help@cardhaven.example", "Cardhaven 0.1", "Line one\nÄ & more");
    engine::Platform::SetUrlOpener(nullptr);
    EXPECT_EQ(
        opened,
        "mailto:help%40cardhaven.example?subject=Cardhaven%200.1&body=Line%20one%0A%C3%84%20%26%20more");
}

TEST(IsOverlaps, UsesWorldCornerAndScaledSize) {
    engine::Node root;
    auto* a = root.AddChild<engine::Node>("a");
    auto* b = root.AddChild<engine::Node>("b");
    a->SetSize(2, 2);
    b->SetSize(1, 1);
    b->SetPosition(1.5f, 1.5f);
    EXPECT_TRUE(Util::IsOverlaps(*a, *b));
    b->SetPosition(2, 0);
    EXPECT_FALSE(Util::IsOverlaps(*a, *b)) << "a shared edge is no overlap";
    a->SetScale(1.5f);
    EXPECT_TRUE(Util::IsOverlaps(*a, *b)) << "the world scale widens a";
    a->SetPivot({0.5f, 0.5f});
    a->SetPosition(-0.5f, 0);
    EXPECT_TRUE(Util::IsOverlaps(*a, *b)) << "the rectangle starts at the pivot, not around it";
}
