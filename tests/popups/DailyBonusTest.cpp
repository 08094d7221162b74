// The daily bonus from the town: paid on the first visit of each day of play, a seven-day week,
// doubled once for a watched video.
#include <map>

#include "engine/Clock.h"
#include "popups/PopupFlow.h"
#include "progress/DailyBonus.h"
#include "progress/Item.h"
#include "progress/popups/PopupDailyBonus.h"
#include "progress/popups/PopupDoubleReward.h"
#include "save/User.h"

namespace popups_test {
namespace {

// These tests run the real game on a fake clock and check what the daily bonus pays. Each one
// takes a snapshot of the item counts, lets the calendar appear, and compares the new counts with
// that snapshot plus the gift DailyBonus lists for the row. The second run moves the clock with
// Relaunch on one data folder, so each visit builds on what the previous one saved.
constexpr double DAY = 24 * 3600;

std::map<eITEM_TYPE, INT> Goods() {
    std::map<eITEM_TYPE, INT> goods;
    // Walks the enum from gold up to, but not including, max. Comparing whole maps also catches a
    // change to an item that the gift does not contain.
    for (int t = static_cast<int>(eITEM_TYPE::gold); t < static_cast<int>(eITEM_TYPE::max); ++t)
        goods[static_cast<eITEM_TYPE>(t)] = Item::Get(static_cast<eITEM_TYPE>(t));
    return goods;
}

std::map<eITEM_TYPE, INT> Plus(std::map<eITEM_TYPE, INT> _goods, int _row, int _times = 1) {
    std::map<eITEM_TYPE, int32_t> gift;
    // Rows count from 1 here, while TodayIndex and the calendar cells count from 0.
    DailyBonus::GetRewardInfo(_row, gift);
    for (const auto& [type, count] : gift)
        _goods[type] = _goods[type] + INT(static_cast<int64_t>(count) * _times);
    // The count is widened to 64 bits before it is multiplied: 300 with _times 2 adds 600.
    return _goods;
}

class DailyBonusFlow : public PopupFlow {
protected:
    // Closes the bonus with its claim button and waits for the town again.
    void Claim() {
        ASSERT_EQ(TapIn("PopupDailyBonus", "Claim"), "");
        ASSERT_TRUE(WaitGone("PopupDailyBonus"));
    }
};

TEST_F(DailyBonusFlow, EachDayOfPlayPaysTheNextGiftAndDayEightStartsTheWeekAgain) {
    Launch("2026-03-02T09:00:00");
    // Taken before any wait for the popup, because the gift is paid when the calendar shows and
    // not when Claim is tapped.
    const auto fresh = Goods();
    auto* bonus = WaitFor<PopupDailyBonus>("PopupDailyBonus");
    ASSERT_NE(bonus, nullptr) << "the first visit shows the bonus";
    EXPECT_EQ(bonus->TodayIndex(), 0);
    EXPECT_EQ(Goods(), Plus(fresh, 1)) << "day 1 is paid as soon as the calendar shows";
    EXPECT_FALSE(User::IsNewDaily());
    for (int day = 0; day < PopupDailyBonus::DAY_CNT; ++day) {
        EXPECT_FALSE(bonus->IsTickShown(day)) << day;
        EXPECT_EQ(bonus->IsShadeShown(day), day != 0) << day;
    }
    EXPECT_EQ(bonus->SlotText(0), "x300");
    EXPECT_EQ(bonus->SlotType(1), eITEM_TYPE::hint);
    // Day 7's three kinds fill slots 6, 7 and 8 with plain counts.
    EXPECT_EQ(bonus->SlotType(6), eITEM_TYPE::ruby);
    EXPECT_EQ(bonus->SlotText(7), "x3");
    EXPECT_EQ(bonus->SlotType(8), eITEM_TYPE::undo);
    Claim();
    auto before = Goods();

    // A second visit on the same day pays nothing.
    Relaunch(3600);
    Step(120);
    EXPECT_EQ(Popup::Find("PopupDailyBonus"), nullptr);
    EXPECT_EQ(Goods(), before);

    for (int day = 2; day <= 8; ++day) {
        Relaunch(DAY);
        bonus = WaitFor<PopupDailyBonus>("PopupDailyBonus");
        ASSERT_NE(bonus, nullptr) << "day " << day;
        // Folds the day into the seven rows: day 7 gives 6 % 7 + 1 = 7, and day 8 gives 7 % 7 + 1
        // = 1.
        const int row = (day - 1) % 7 + 1;
        EXPECT_EQ(bonus->TodayIndex(), row - 1);
        EXPECT_EQ(Goods(), Plus(before, row)) << "day " << day;
        // Only the days before today carry a tick: on day 3 cells 0 and 1 do, and on day 8 none
        // does.
        for (int cell = 0; cell < PopupDailyBonus::DAY_CNT; ++cell)
            EXPECT_EQ(bonus->IsTickShown(cell), cell < row - 1) << "day " << day << " cell " << cell;
        Claim();
        before = Goods();
    }
}

TEST_F(DailyBonusFlow, TheVideoDoublesTheGiftOnceAndClosesWithTheDoubledPopup) {
    Launch("2026-03-08T20:00:00");
    const auto fresh = Goods();
    ASSERT_NE(WaitFor<PopupDailyBonus>("PopupDailyBonus"), nullptr);
    ASSERT_EQ(TapIn("PopupDailyBonus", "Double"), "");
    ASSERT_TRUE(WatchVideo());
    auto* doubled = WaitFor<PopupDoubleReward>("PopupDoubleReward");
    ASSERT_NE(doubled, nullptr);
    EXPECT_EQ(doubled->SingleText(), "x600");
    // Two gifts in total over the first snapshot: one paid on showing, one by the video.
    EXPECT_EQ(Goods(), Plus(fresh, 1, 2));

    // The calendar under it takes no second doubling.
    Popup::Find("PopupDailyBonus")->ClickBack();
    if (auto* bonus = dynamic_cast<PopupDailyBonus*>(Popup::Find("PopupDailyBonus")))
        bonus->ClickDoubleReward();
    // Gives a second video thirty frames to appear before its absence is checked.
    Step(30);
    EXPECT_EQ(Popup::Find("RewardVideoPopup") == nullptr || !Popup::Find("RewardVideoPopup")->IsActiveSelf(),
              true);

    ASSERT_EQ(TapIn("PopupDoubleReward", "OK"), "");
    EXPECT_TRUE(WaitGone("PopupDoubleReward"));
    EXPECT_TRUE(WaitGone("PopupDailyBonus", 5)) << "the calendar closes with it, without its tick";
    EXPECT_EQ(Goods(), Plus(fresh, 1, 2));
}

}  // namespace
}  // namespace popups_test
