// The wheel's rules: the prize of each draw, and a stop well inside the prize from any angle.
#include <gtest/gtest.h>

#include "progress/popups/LuckyWheel.h"

namespace {

// Checks the wheel's arithmetic without starting the game. One test feeds draws to PrizeIndex and
// looks up the prize in the parallel type and count tables. The other plans a start speed for
// every segment from every angle of a turn, computes where the wheel comes to rest, and checks
// that SegmentAt gives the same segment back.
TEST(LuckyWheel, EachDrawWinsThePrizeOfItsChanceBand) {
    struct Case {
        int r;
        int segment;
        eITEM_TYPE type;
        int32_t count;
    };
    // Holds the first and last draw of each band, so a limit moved by one fails: 40 is still
    // shuffle and 41 is already ruby.
    const Case cases[] = {
        {1, 0, eITEM_TYPE::gold, 300},   {20, 0, eITEM_TYPE::gold, 300}, {21, 1, eITEM_TYPE::shuffle, 3},
        {40, 1, eITEM_TYPE::shuffle, 3}, {41, 2, eITEM_TYPE::ruby, 10},  {50, 2, eITEM_TYPE::ruby, 10},
        {51, 3, eITEM_TYPE::hint, 3},    {70, 3, eITEM_TYPE::hint, 3},   {71, 4, eITEM_TYPE::ticket, 3},
        {80, 4, eITEM_TYPE::ticket, 3},  {81, 5, eITEM_TYPE::undo, 3},   {100, 5, eITEM_TYPE::undo, 3},
    };
    for (const Case& c : cases) {
        const int k = LuckyWheel::PrizeIndex(c.r);
        EXPECT_EQ(k, c.segment) << "draw " << c.r;
        EXPECT_EQ(LuckyWheel::ARR_TYPE[static_cast<size_t>(k)], c.type) << "draw " << c.r;
        EXPECT_EQ(LuckyWheel::ARR_CNT[static_cast<size_t>(k)], c.count) << "draw " << c.r;
    }
}

TEST(LuckyWheel, ThePlannedStopLiesFiveDegreesInsideThePrizeFromAnyStartingAngle) {
    using namespace LuckyWheel;
    for (int k = 0; k < SEGMENT_CNT; ++k) {
        // Angles are whole tenths of a degree, so the loop below can cover every start exactly;
        // the margin narrows the segment at both ends.
        const int low = k * ANGLE_OFFSET * TENTHS + EDGE_MARGIN;
        const int high = (k + 1) * ANGLE_OFFSET * TENTHS - EDGE_MARGIN;
        for (int angle = 0; angle < FULL_TURN; ++angle) {
            const int speed = PlanStartSpeed(angle, k);
            ASSERT_GE(speed, MIN_START_SPEED) << "segment " << k << " from " << angle;
            const int rest = RestAngle(angle, speed);
            ASSERT_GE(rest, low) << "segment " << k << " from " << angle / 10.0 << " degrees";
            ASSERT_LE(rest, high) << "segment " << k << " from " << angle / 10.0 << " degrees";
            ASSERT_EQ(SegmentAt(rest), k);
        }
    }
    // Angles outside one turn plan as their equivalent inside it.
    EXPECT_EQ(PlanStartSpeed(-10, 2), PlanStartSpeed(FULL_TURN - 10, 2));
    EXPECT_EQ(PlanStartSpeed(FULL_TURN + 25, 4), PlanStartSpeed(25, 4));
}

}  // namespace
