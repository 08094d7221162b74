// The score and sound of each kind of move.
#include <gtest/gtest.h>

#include "model/MoveScore.h"

TEST(MoveScore, EachKindSitsAtItsOwnIndex) {
    for (int k = 0; k < static_cast<int>(eMOVE_KIND::max); ++k) {
        EXPECT_EQ(static_cast<int>(GetMoveScore(static_cast<eMOVE_KIND>(k)).kind), k);
    }
}

TEST(MoveScore, PlayerMovesBetweenPilesScoreAsTheTableSays) {
    using enum eLINK_STATUS;
    struct Case {
        eLINK_STATUS from, to;
        std::optional<int> tap, drag;
        std::string_view sound;
    };
    const Case cases[] = {
        {talon, foundations, 100, 100, SOUND_HOME},
        {tableau, foundations, 100, 100, SOUND_HOME},
        {talon, tableau, 100, 0, SOUND_CARD},
        {tableau, tableau, 0, 0, SOUND_CARD},
        {foundations, tableau, -100, -100, SOUND_CARD},
        {foundations, foundations, std::nullopt, 0, SOUND_CARD},
    };
    for (const auto& c : cases) {
        const auto kind = MoveKindOf(c.from, c.to);
        ASSERT_TRUE(kind);
        const auto& score = GetMoveScore(*kind);
        EXPECT_EQ(score.tap, c.tap);
        EXPECT_EQ(score.drag, c.drag);
        EXPECT_EQ(score.sound, c.sound);
    }
    EXPECT_FALSE(MoveKindOf(stock, talon));
    EXPECT_FALSE(MoveKindOf(tableau, stock));
    EXPECT_EQ(GetMoveScore(eMOVE_KIND::auto_complete).tap, 100);
}
