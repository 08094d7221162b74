// The stage strip: where it starts, which stages it shows, how it snaps and recycles, the chests.
#include <gtest/gtest.h>

#include <algorithm>

#include "TownFixture.h"
#include "save/User.h"
#include "screens/StageItem.h"
#include "screens/StagePanel.h"
#include "screens/StripScroll.h"
#include "table/Game.h"

namespace {

std::vector<int64_t> ActiveStages(const StagePanel& _panel) {
    std::vector<int64_t> stages;
    for (auto* item : _panel.Items())
        if (item->IsActiveSelf()) stages.push_back(item->Stage);
    return stages;
}

std::vector<int64_t> Range(int64_t _a, int64_t _b) {
    std::vector<int64_t> r;
    for (int64_t s = _a; s <= _b; ++s) r.push_back(s);
    return r;
}

class StagePanelAt20 : public ::testing::Test {
protected:
    void SetUp() override {
        app = town_test::OpenTown("2026-12-23T10:00:00", [] {
            User::SetStage(20);
            User::Save();
        });
        panel = StagePanel::Instance;
        ASSERT_NE(panel, nullptr);
    }
    std::unique_ptr<testing_support::TestApp> app;
    StagePanel* panel = nullptr;
};

}  // namespace

TEST(StagePanel, ANewPlayerSeesStagesOneToSevenWithStageOneCentred) {
    auto app = town_test::OpenTown("2026-12-23T10:00:00");
    auto* panel = StagePanel::Instance;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Content()->Position().x, 0);
    EXPECT_EQ(ActiveStages(*panel), Range(1, 7));
    ASSERT_EQ(panel->Items().size(), 13u);
    EXPECT_EQ(panel->Items().front()->Stage, -5) << "stages -5 to 0 exist as hidden buttons";
    int pressable = 0;
    for (auto* item : panel->Items())
        if (!item->IsLock()) {
            ++pressable;
            EXPECT_EQ(item->Stage, 1);
        }
    EXPECT_EQ(pressable, 1);
}

TEST_F(StagePanelAt20, StartsAtMinus3154ShowingStages14To26) {
    EXPECT_FLOAT_EQ(panel->Content()->Position().x, -3154);
    EXPECT_EQ(ActiveStages(*panel), Range(14, 26));
    for (auto* item : panel->Items()) {
        const int expected = item->Stage < 20   ? StageItem::IMAGE_CLEARED
                             : item->Stage > 20 ? StageItem::IMAGE_LOCKED
                                                : StageItem::IMAGE_CURRENT;
        EXPECT_EQ(item->ImageIndex, expected) << "stage " << item->Stage;
        EXPECT_EQ(item->IsLock(), item->Stage != 20) << "stage " << item->Stage;
    }
}

TEST_F(StagePanelAt20, ASlowReleaseSnapsToTheNearestButtonHalvesToEven) {
    struct Case {
        float release, snapped;
    };
    // -1079 is exactly 6.5 buttons: it goes to the even multiple, 6.
    for (const Case c :
         {Case{-1000, -996}, Case{-1079, -996}, Case{-1080, -1162}, Case{-83, 0}, Case{-3100, -3154}}) {
        panel->IsStopMovement = false;
        panel->Scroll()->StopMovement();
        panel->Scroll()->SetX(c.release);
        EXPECT_FLOAT_EQ(panel->Content()->Position().x, c.snapped) << "released at " << c.release;
        EXPECT_TRUE(panel->IsStopMovement);
        app->Step(8);  // the settle wait of 0.1 s
        EXPECT_FALSE(panel->IsStopMovement);
    }
    // Snapped at -996 the centred button is stage 7, the only pressable one.
    panel->Scroll()->SetX(-1000);
    for (auto* item : panel->Items()) EXPECT_EQ(item->IsLock(), item->Stage != 7) << "stage " << item->Stage;
}

TEST_F(StagePanelAt20, AFastFlingCoastsAndSnapsOnlyOnceSlow) {
    panel->Scroll()->SetVelocity(2400);
    app->Step(1);
    const float moving = panel->Content()->Position().x;
    EXPECT_GT(moving, -3154) << "the fling moves the strip";
    EXPECT_NE(std::fmod(moving, StagePanel::ITEM_OFFSET_X), 0) << "no snap while fast";
    app->Step(240);
    const float rest = panel->Content()->Position().x;
    EXPECT_FLOAT_EQ(std::fmod(rest, StagePanel::ITEM_OFFSET_X), 0) << "rests on a button: " << rest;
    EXPECT_GT(rest, -3154);
    EXPECT_LE(rest, 0);
}

TEST_F(StagePanelAt20, ScrollingBackRecyclesButtonsToTheLeft) {
    // Far to the left: buttons come from the right end to show earlier stages.
    for (int step = 1; step <= 8; ++step) {
        panel->Scroll()->SetVelocity(500);
        panel->IsStopMovement = false;
        panel->Scroll()->SetX(-3154 + 166.f * step + 20);
    }
    EXPECT_EQ(panel->Items().front()->Stage, 6);
    EXPECT_EQ(panel->Items().back()->Stage, 18);
    for (size_t i = 1; i < panel->Items().size(); ++i)
        EXPECT_FLOAT_EQ(panel->Items()[i]->GetPos() - panel->Items()[i - 1]->GetPos(),
                        StagePanel::ITEM_OFFSET_X);
}

TEST(StagePanel, ChestsStandOnStagesWithAnUnclaimedReward) {
    auto app = town_test::OpenTown("2026-12-23T10:00:00", [] {
        User::SetStage(5);
        User::ResetRewardStage();
        User::Save();
    });
    auto* panel = StagePanel::Instance;
    ASSERT_NE(panel, nullptr);
    int shown = 0;
    for (auto* item : panel->Items()) {
        int slot = 0;
        for (int s = 1; s <= 3; ++s)
            if (User::GetRewardStage(s) == item->Stage && !User::IsStageReward(s)) slot = s;
        EXPECT_EQ(item->Chest()->IsActiveSelf(), slot > 0) << "stage " << item->Stage;
        EXPECT_EQ(item->ChestSlot(), slot);
        if (slot > 0) ++shown;
    }
    EXPECT_GT(shown, 0);
    // The same chest on the current stage is larger and higher; a claimed one is gone.
    StageItem* item = panel->Items().back();
    const int64_t stage = User::GetRewardStage(1);
    item->Set(stage, stage);
    EXPECT_FLOAT_EQ(item->Chest()->Scale().x, StageItem::CHEST_SCALE_CURRENT);
    EXPECT_FLOAT_EQ(item->Chest()->Position().y, StageItem::CHEST_Y_CURRENT);
    item->Set(stage, stage + 1);
    EXPECT_FLOAT_EQ(item->Chest()->Scale().x, StageItem::CHEST_SCALE_OTHER);
    EXPECT_FLOAT_EQ(item->Chest()->Position().y, StageItem::CHEST_Y_OTHER);
    User::SetStageReward(1, true);
    item->RefreshChest(stage);
    EXPECT_NE(item->ChestSlot(), 1);
}

TEST(StagePanel, TheCentredButtonPulsesInGameTimeAtAnyFrameRate) {
    auto app = town_test::OpenTown("2026-12-23T10:00:00");
    StageItem* item = nullptr;
    for (auto* candidate : StagePanel::Instance->Items())
        if (!candidate->IsLock()) item = candidate;
    ASSERT_NE(item, nullptr);
    item->StopAnim();
    const float s0 = item->Scale().x;
    // The sizes seen every 1/30 s of game time: frames at 60 Hz, then frames twice as long (the
    // idle loop's 30 Hz; the time scale stands in for the longer frames).
    auto sizes = [&](float _timeScale, int _framesPerSample) {
        engine::Clock::Main().SetTimeScale(_timeScale);
        item->SetScale(s0);
        item->PlayAnim();
        std::vector<float> seen{item->Scale().x / s0};
        for (int n = 0; n < 45; ++n) {
            app->Step(_framesPerSample);
            seen.push_back(item->Scale().x / s0);
        }
        item->StopAnim();
        engine::Clock::Main().SetTimeScale(1);
        return seen;
    };
    const std::vector<float> at60 = sizes(1, 2);
    const std::vector<float> at30 = sizes(2, 1);
    ASSERT_EQ(at60.size(), at30.size());
    for (size_t k = 0; k < at60.size(); ++k) EXPECT_FLOAT_EQ(at60[k], at30[k]) << "at " << k << "/30 s";
    // Sample k shows step 2k + 1: up from 1 towards 1.1 in 20 steps, back down, and up again.
    const float step = (1.1f - 1.0f) * 0.05f;
    EXPECT_NEAR(at60[0], 1.0f + step, 1e-5);
    EXPECT_NEAR(at60[5], 1.0f + step * 11, 1e-5);
    EXPECT_NEAR(at60[9], 1.0f + step * 19, 1e-5);
    EXPECT_NEAR(at60[10], 1.1f - step, 1e-5) << "step 21: the first on the way down";
    EXPECT_NEAR(at60[20], 1.0f + step, 1e-5) << "step 41: up again";
}

TEST_F(StagePanelAt20, TheWheelMovesTheStripAStageANotchAndTheCentredStagePlays) {
    const std::string strip = "Menu/Menu/Canvas/StagePanel/Scroll";
    const auto centred = [&] {
        int64_t stage = 0;
        for (auto* item : panel->Items())
            if (!item->IsLock()) stage = item->Stage;
        return stage;
    };
    // Up goes back through the cleared stages, one a notch, and settles on a button.
    ASSERT_EQ(app->Script("wheel " + strip + " 1\nframes 40"), "");
    EXPECT_FLOAT_EQ(panel->Content()->Position().x, -3154 + 166);
    EXPECT_EQ(centred(), 19);
    ASSERT_EQ(app->Script("wheel " + strip + " 3\nframes 60"), "");
    EXPECT_FLOAT_EQ(panel->Content()->Position().x, -3154 + 4 * 166);
    EXPECT_EQ(centred(), 16);
    // A touchpad's fractions move a stage once they add up to a notch.
    ASSERT_EQ(app->Script("wheel " + strip + " -0.5\nframes 40"), "");
    EXPECT_EQ(centred(), 16);
    ASSERT_EQ(app->Script("wheel " + strip + " -0.5\nframes 40"), "");
    EXPECT_EQ(centred(), 17);
    // Down stops at the player's stage: the locked ones beyond are never centred.
    ASSERT_EQ(app->Script("wheel " + strip + " -10\nframes 120"), "");
    EXPECT_FLOAT_EQ(panel->Content()->Position().x, -3154);
    EXPECT_EQ(centred(), 20);
    const auto shown = ActiveStages(*panel);
    EXPECT_LE(*std::max_element(shown.begin(), shown.end()), 26) << "never more than six locked stages";
}

TEST_F(StagePanelAt20, LeftAndRightMoveTheStripAndEnterPlaysTheCentredStage) {
    ASSERT_EQ(app->Script("key left left right\nframes 60"), "");
    EXPECT_FLOAT_EQ(panel->Content()->Position().x, -3154 + 166);
    ASSERT_EQ(app->Script("key enter\nwait Game/Game exists=true 200"), "");
    EXPECT_EQ(Game::Stage, 19) << "the stage the strip centred, as a press on its button";
}
