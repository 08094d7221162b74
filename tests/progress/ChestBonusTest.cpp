// Stage chests' weighted draw, the daily bonus week, tutorial completions and goods offers.
#include "ProgressFixture.h"

namespace {

using ChestTest = ProgressFixture;

// Checks rewards and offers against the tables that define them: chest rows by their weights,
// daily gifts by day, tutorial flags and shop offers. Chest draws are tested with chosen numbers
// at the edges of each row's range, then with random ones. The ranges follow the order of the
// rows, start at 1 and leave no gaps: chances of 50 and 30 give 1 to 50 and 51 to 80.
TEST_F(ChestTest, EachRowIsDrawnForExactlyItsShareOfTheWeights) {
    for (int order = 1; order <= 3; ++order) {
        const auto rows = StageReward::GetBooks(order);
        ASSERT_FALSE(rows.empty());
        int low = 1;
        for (const auto& row : rows) {
            const int high = low + row.chance - 1;
            // The first and last number of a range are enough to catch a border that is off by
            // one.
            for (int r : {low, high}) {
                eITEM_TYPE type = eITEM_TYPE::none;
                int32_t value = -1;
                StageReward::GetReward(order, r, type, value);
                EXPECT_EQ(type, row.item_type) << "chest " << order << " draw " << r;
                EXPECT_EQ(value, row.value) << "chest " << order << " draw " << r;
            }
            low = high + 1;
        }
        // The last range has to end at the total, so no number up to the total is without a row.
        EXPECT_EQ(low - 1, StageReward::GetTotalChance(order));
    }
}

TEST_F(ChestTest, ARandomDrawIsOneOfTheChestsRowsAndAnUnknownChestGivesNothing) {
    std::set<std::pair<eITEM_TYPE, int32_t>> rows, drawn;
    for (const auto& row : StageReward::GetBooks(2)) rows.insert({row.item_type, row.value});
    for (int i = 0; i < 300; ++i) {
        eITEM_TYPE type = eITEM_TYPE::none;
        int32_t value = 0;
        StageReward::GetRandomReward(2, type, value);
        drawn.insert({type, value});
    }
    // Equal sets ask for two things: no draw outside the chest's rows, and every distinct row seen
    // within the 300 draws.
    EXPECT_EQ(drawn, rows);
    eITEM_TYPE type = eITEM_TYPE::none;
    int32_t value = 9;
    // An unknown chest still overwrites both outputs, with gold and 0, so a caller never keeps
    // stale values.
    StageReward::GetRandomReward(9, type, value);
    EXPECT_EQ(type, eITEM_TYPE::gold);
    EXPECT_EQ(value, 0);
}

using DailyBonusTest = ProgressFixture;

TEST_F(DailyBonusTest, TheWeekOfPlayWrapsFromDaySevenToDayOne) {
    struct Case {
        int day;
        int row;
    };
    // The row is (day - 1) % 7 + 1, so day 14 gives 13 % 7 + 1 = 7 and day 15 gives 1.
    for (const Case c : {Case{1, 1}, Case{6, 6}, Case{7, 7}, Case{8, 1}, Case{14, 7}, Case{15, 1}}) {
        EXPECT_EQ(DailyBonus::GetTodayId(c.day), c.row) << "day " << c.day;
    }
    std::map<eITEM_TYPE, int32_t> gift;
    DailyBonus::GetRewardInfo(7, gift);
    EXPECT_GE(gift.size(), 2u) << "the seventh day gives several kinds";
    EXPECT_LE(gift.size(), 3u);
    // The map still holds the seventh day's kinds here; if they were kept, the size would be more
    // than one.
    DailyBonus::GetRewardInfo(1, gift);
    EXPECT_EQ(gift.size(), 1u) << "the map is cleared before each day's gift";
}

using TutorialTest = ProgressFixture;

// SetComplete is not called for the building sequences: their answer follows from the status of
// house 1. Starting the build completes two of them, and build_complete waits until collecting
// starts.
TEST_F(TutorialTest, BuildingSequencesCountAsDoneOnceTheFirstHouseIsBuilt) {
    EXPECT_FALSE(Tutorial::IsComplete(eTUTORIAL_TYPE::build));
    EXPECT_FALSE(Tutorial::IsComplete(eTUTORIAL_TYPE::game_result));
    Building::GetStatus(1);
    Building::StartBuild(1);
    EXPECT_TRUE(Tutorial::IsComplete(eTUTORIAL_TYPE::build));
    EXPECT_TRUE(Tutorial::IsComplete(eTUTORIAL_TYPE::game_result));
    EXPECT_FALSE(Tutorial::IsComplete(eTUTORIAL_TYPE::build_complete));
    Building::StartCollect(1);
    EXPECT_TRUE(Tutorial::IsComplete(eTUTORIAL_TYPE::build_complete));
    EXPECT_FALSE(Tutorial::IsComplete(eTUTORIAL_TYPE::collect));

    Tutorial::SetComplete(eTUTORIAL_TYPE::theme, true);
    Tutorial::Save();
    ForgetModules();
    // No load is called after the modules are forgotten, so the flag has to come back from the
    // saved record on first use.
    EXPECT_TRUE(Tutorial::IsComplete(eTUTORIAL_TYPE::theme));
    EXPECT_FALSE(Tutorial::IsComplete(eTUTORIAL_TYPE::npc_special));
}

using IapTest = ProgressFixture;

TEST_F(IapTest, EveryCurrencyHasOffersAndAFreeVideoOffer) {
    for (const auto type : {eIAP_TYPE::gold, eIAP_TYPE::ruby, eIAP_TYPE::ticket}) {
        const auto ids = Iap::GetList(type);
        ASSERT_FALSE(ids.empty());
        bool free = false;
        for (int id : ids) {
            const auto book = Iap::GetBook(id);
            // Catches an offer listed under the wrong currency.
            EXPECT_EQ(book.eiap_type, type);
            EXPECT_GT(book.gain_cnt, 0);
            free = free || book.IsFree();
        }
        EXPECT_TRUE(free);
    }
}

}  // namespace
