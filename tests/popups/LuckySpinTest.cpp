// The lucky spin from the town: one free spin a day, a video spin after it, then a 30-minute wait;
// the back key waits out a spin and then first puts the result away.
#include "engine/Clock.h"
#include "popups/PopupFlow.h"
#include "progress/Item.h"
#include "progress/popups/LuckyWheel.h"
#include "progress/popups/PopupLuckySpin.h"
#include "save/User.h"
#include "screens/Menu.h"

namespace popups_test {
namespace {

class LuckySpinFlow : public PopupFlow {
protected:
    PopupLuckySpin* Open() {
        if (!TapTown("Spin").empty()) return nullptr;
        return WaitFor<PopupLuckySpin>("PopupLuckySpin");
    }
    // Taps the button of the current state and waits for the spin to end; true when it paid.
    bool SpinAndWait(PopupLuckySpin& _spin, const std::string& _button) {
        if (!TapIn("PopupLuckySpin", _button).empty()) return false;
        return StepUntil([&] { return _spin.IsResultShown(); }, 60 * 30);
    }
    static INT Held(int _k) { return Item::Get(LuckyWheel::ARR_TYPE[static_cast<size_t>(_k)]); }
};

TEST_F(LuckySpinFlow, TheFreeSpinOnceADayThenAVideoSpinThenHalfAnHourToWait) {
    Launch("2026-04-01T08:00:00");
    DismissDailyBonus();
    PopupLuckySpin* spin = Open();
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->ButtonStatus(), PopupLuckySpin::STATUS_FREE);

    const auto before = [] {
        std::array<INT, LuckyWheel::SEGMENT_CNT> held;
        for (int k = 0; k < LuckyWheel::SEGMENT_CNT; ++k) held[static_cast<size_t>(k)] = Held(k);
        return held;
    }();
    ASSERT_TRUE(SpinAndWait(*spin, "Free/Spin"));
    const int k = spin->LastPrize();
    ASSERT_GE(k, 0);
    EXPECT_EQ(LuckyWheel::SegmentAt(spin->WheelAngle()), k) << "the wheel rests on the prize it paid";
    for (int i = 0; i < LuckyWheel::SEGMENT_CNT; ++i) {
        const int32_t won = i == k ? LuckyWheel::ARR_CNT[static_cast<size_t>(i)] : 0;
        EXPECT_EQ(Held(i), before[static_cast<size_t>(i)] + INT(won)) << "segment " << i << ", prize " << k;
    }
    EXPECT_EQ(User::FreeLuckySpinUse(), 1);
    EXPECT_EQ(spin->ButtonStatus(), PopupLuckySpin::STATUS_VIDEO) << "no video spin yet today: no wait";

    // The result goes away with a tap; the free button is gone for today.
    ASSERT_EQ(TapIn("PopupLuckySpin", "Result"), "");
    Step();
    EXPECT_FALSE(spin->IsResultShown());
    EXPECT_EQ(TapIn("PopupLuckySpin", "Free/Spin").empty(), false) << "the free button is not on screen";

    ASSERT_EQ(TapIn("PopupLuckySpin", "Video/Spin"), "");
    ASSERT_TRUE(WatchVideo());
    ASSERT_TRUE(StepUntil([&] { return spin->IsResultShown(); }, 60 * 30));
    EXPECT_GT(User::FreeLuckySpinTime(), 0);
    EXPECT_EQ(spin->ButtonStatus(), PopupLuckySpin::STATUS_WAIT);
    Step(61);
    EXPECT_EQ(spin->RemainTimeText().substr(0, 3), "29:") << spin->RemainTimeText();

    // Half an hour later the video button is back.
    engine::Clock::Main().AdvanceLocal(User::GetRemainFreeLuckySpinTime() - 3);
    Step(61);
    EXPECT_EQ(spin->ButtonStatus(), PopupLuckySpin::STATUS_WAIT) << "two seconds before the half hour";
    engine::Clock::Main().AdvanceLocal(2);
    Step(70);
    EXPECT_EQ(spin->ButtonStatus(), PopupLuckySpin::STATUS_VIDEO);

    // The next day the free spin returns.
    ASSERT_EQ(TapIn("PopupLuckySpin", "Result"), "");
    Relaunch(24 * 3600);
    DismissDailyBonus();
    spin = Open();
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->ButtonStatus(), PopupLuckySpin::STATUS_FREE);
    EXPECT_EQ(User::FreeLuckySpinTime(), 0);
}

TEST_F(LuckySpinFlow, TheBackKeyWaitsOutTheSpinThenPutsTheResultAwayThenCloses) {
    Launch("2026-04-02T12:00:00");
    DismissDailyBonus();
    PopupLuckySpin* spin = Open();
    ASSERT_NE(spin, nullptr);
    ASSERT_EQ(TapIn("PopupLuckySpin", "Free/Spin"), "");
    Step(5);
    ASSERT_TRUE(spin->IsSpinning());
    App().Back();
    Step(5);
    EXPECT_TRUE(spin->IsActiveSelf()) << "the back key does nothing during a spin";
    EXPECT_TRUE(spin->IsSpinning());
    ASSERT_TRUE(StepUntil([&] { return spin->IsResultShown(); }, 60 * 30));

    App().Back();
    Step(2);
    EXPECT_FALSE(spin->IsResultShown()) << "the first press only hides the result";
    EXPECT_TRUE(spin->IsActiveSelf());
    App().Back();
    EXPECT_TRUE(WaitGone("PopupLuckySpin"));
}

}  // namespace
}  // namespace popups_test
