// The player profile: start values, the daily reset, stage-reward slots and the lucky-spin wait.
#include <gtest/gtest.h>

#include "data/DataMgr.h"
#include "engine/Platform.h"
#include "save/ModuleFixture.h"

namespace {

class UserTest : public ModuleFixture {
protected:
    void TearDown() override {
        engine::Platform::SetLanguageOverride("");
        ModuleFixture::TearDown();
    }
};

}  // namespace

TEST_F(UserTest, FirstStartGivesTheStartProfile) {
    engine::Platform::SetLanguageOverride("ko");
    EXPECT_EQ(User::Stage(), 1);
    EXPECT_TRUE(User::IsSound());
    EXPECT_EQ(User::Language(), SystemLanguage::Korean);
    EXPECT_EQ(User::GetRewardStage(1), 3);
    EXPECT_EQ(User::GetRewardStage(2), 5);
    EXPECT_EQ(User::GetRewardStage(3), 7);
    EXPECT_EQ(User::PlayCount(), 0);
    EXPECT_TRUE(User::CheckResetTime()) << "the first check runs the reset";
    EXPECT_EQ(User::Day(), 1);
    EXPECT_TRUE(User::IsNewDaily());
}

TEST_F(UserTest, UnknownDeviceLanguageGivesEnglish) {
    engine::Platform::SetLanguageOverride("fr");
    EXPECT_EQ(User::Language(), SystemLanguage::English);
}

TEST_F(UserTest, FirstStartWritesOneRecordPerModuleUsed) {
    User::Stage();
    Item::Get(eITEM_TYPE::gold);
    EXPECT_TRUE(Store().HasKey(User::SAVE_KEY()));
    EXPECT_TRUE(Store().HasKey(Item::SAVE_KEY()));
    EXPECT_NE(User::SAVE_KEY(), Item::SAVE_KEY());
    EXPECT_FALSE(Store().HasKey(Achievement::SAVE_KEY())) << "a module not used writes nothing";
    Restart();
    EXPECT_TRUE(Store().HasKey(User::SAVE_KEY())) << "the records are in the file";
    EXPECT_TRUE(Store().HasKey(Item::SAVE_KEY()));
}

TEST_F(UserTest, StageIsOnlyRaised) {
    User::SetStage(12);
    User::SetStage(4);
    EXPECT_EQ(User::Stage(), 12);
}

TEST_F(UserTest, DailyResetFollowsTheLocalDate) {
    SetNow("2026-12-23T23:59:00");
    ASSERT_TRUE(User::CheckResetTime());
    EXPECT_FALSE(User::CheckResetTime()) << "twice on the same date";
    User::SetIsNewDaily(false);
    User::SetFreeLuckySpinUse(2);
    User::SetFreeLuckySpinTime(engine::Clock::Main().LocalTicks());
    User::SetStage(10);
    User::SetStageReward(1, true);

    SetNow("2026-12-24T00:01:00");
    EXPECT_TRUE(User::CheckResetTime()) << "two minutes later, past midnight";
    EXPECT_EQ(User::Day(), 2);
    EXPECT_TRUE(User::IsNewDaily());
    EXPECT_EQ(User::FreeLuckySpinUse(), 0);
    EXPECT_EQ(User::FreeLuckySpinTime(), 0);
    EXPECT_FALSE(User::IsStageReward(1));
    EXPECT_EQ(User::GetRewardStage(1), 11);
    EXPECT_EQ(User::GetRewardStage(3), 15);
    EXPECT_EQ(User::ConnectTime(), Ticks("2026-12-24T00:01:00"));

    Restart();
    EXPECT_EQ(User::Day(), 2) << "the reset saved the profile";
    SetNow("2026-12-20T10:00:00");
    EXPECT_FALSE(User::CheckResetTime()) << "a clock set back never resets";
    SetNow("2026-12-24T18:00:00");
    EXPECT_FALSE(User::CheckResetTime());
    SetNow("2026-12-25T00:00:00");
    EXPECT_TRUE(User::CheckResetTime());
}

TEST_F(UserTest, SlotOrdersMapToThreeSlots) {
    User::SetStageReward(0, true);
    EXPECT_TRUE(User::IsStageReward(1));
    EXPECT_FALSE(User::IsStageReward(2));
    User::SetStageReward(7, true);
    EXPECT_TRUE(User::IsStageReward(3));
    EXPECT_EQ(User::GetRewardStage(-5), User::GetRewardStage(1));
    EXPECT_EQ(User::GetRewardStage(99), User::GetRewardStage(3));
}

TEST_F(UserTest, LuckySpinWaitCountsDown) {
    EXPECT_EQ(User::GetRemainFreeLuckySpinTime(), 0);
    User::SetFreeLuckySpinTime(engine::Clock::Main().LocalTicks());
    EXPECT_EQ(User::GetRemainFreeLuckySpinTime(), 1800);
    engine::Clock::Main().AdvanceLocal(600.5);
    EXPECT_EQ(User::GetRemainFreeLuckySpinTime(), 1200);
    engine::Clock::Main().AdvanceLocal(1300);
    EXPECT_LT(User::GetRemainFreeLuckySpinTime(), 0);
}

TEST_F(UserTest, EveryFieldSurvivesARoundTrip) {
    User::SetIsLogin(true);
    User::SetIsSound(false);
    User::SetIsReview(true);
    User::SetLastSaveTime(638'000'000'000'000'001);
    User::SetLanguage(SystemLanguage::ChineseTraditional);
    User::SetGameMode(1);
    User::SetStage(4'000'000'000);
    User::SetDay(17);
    User::SetStageReward(2, true);
    User::SetPlayCount(INT(mpz_class("98765432109876543210")));
    User::SetWinStreak(INT(42));
    const std::string sealed = User::SaveDataToString();
    User::Save();
    Restart();
    EXPECT_EQ(User::SaveDataToString(), sealed);
    EXPECT_TRUE(User::IsLogin());
    EXPECT_FALSE(User::IsSound());
    EXPECT_EQ(User::Language(), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(User::Stage(), 4'000'000'000);
    EXPECT_TRUE(User::IsStageReward(2));
    EXPECT_EQ(User::PlayCount().ToString(), "98765432109876543210");
    EXPECT_EQ(User::WinStreak(), 42);
}

TEST_F(UserTest, RecordWithoutRewardSlotsGetsNewOnes) {
    const std::string old = R"({"is_login":false,"is_snd":true,"stage":20,"play_cnt":"3","win_streak":""})";
    Store().SetString(User::SAVE_KEY(), DataMgr::Encrypt(User::SAVE_KEY(), old));
    EXPECT_EQ(User::GetRewardStage(1), 21);
    EXPECT_EQ(User::GetRewardStage(2), 23);
    EXPECT_EQ(User::PlayCount(), 3);
    EXPECT_EQ(User::WinStreak(), 0) << "an empty text is 0";
    const auto payload = nlohmann::ordered_json::parse(
        DataMgr::Decrypt(User::SAVE_KEY(), Store().GetString(User::SAVE_KEY())));
    EXPECT_EQ(payload["stage_reward_1"], 21) << "and saves them";
}

TEST_F(UserTest, RecordFieldsAreWrittenInOrder) {
    User::Stage();
    const std::string payload = DataMgr::Decrypt(User::SAVE_KEY(), Store().GetString(User::SAVE_KEY()));
    EXPECT_EQ(payload.rfind(R"({"is_login":false,"is_snd":true,"is_review":false,"save_time":0,"lang":)", 0),
              0u);
    // The members added later come last, so older readers skip nothing they knew.
    EXPECT_NE(payload.find(R"("stage_reward_1":3,"stage_reward_2":5,"stage_reward_3":7,"is_eff":true,)"
                           R"("mode_stats":[{"play_cnt":0,"win_cnt":0,"best_time":0,"fewest_moves":0},)"),
              std::string::npos)
        << payload;
}

// A record from before the effects' switch and the statistics per draw mode: the one sound switch now
// switches both, every count it had stays, and the modes start from nothing.
TEST_F(UserTest, RecordWithoutEffectsSwitchOrModeStatisticsKeepsWhatItHad) {
    for (const bool sound : {false, true}) {
        const std::string old = std::string(R"({"is_login":false,"is_snd":)") + (sound ? "true" : "false") +
                                R"(,"stage":9,"play_cnt":"12","win_streak":"4"})";
        Store().SetString(User::SAVE_KEY(), DataMgr::Encrypt(User::SAVE_KEY(), old));
        Restart();
        EXPECT_EQ(User::IsSound(), sound);
        EXPECT_EQ(User::IsEffect(), sound);
        EXPECT_EQ(User::PlayCount(), 12);
        EXPECT_EQ(User::WinStreak(), 4);
        for (const int mode : {0, 1}) {
            EXPECT_EQ(User::ModePlayCount(mode), 0);
            EXPECT_EQ(User::ModeWinCount(mode), 0);
            EXPECT_EQ(User::ModeBestTime(mode), 0);
            EXPECT_EQ(User::ModeFewestMoves(mode), 0);
        }
    }
}

// Each mode keeps its own counts; a win keeps the shorter time and the fewer moves, each on its own.
TEST_F(UserTest, StatisticsPerDrawModeKeepTheBestOfEachAndSurviveARestart) {
    User::SetIsEffect(false);
    User::AddModePlay(1);
    User::AddModeWin(1, 300, 120);
    User::AddModePlay(1);
    User::AddModeWin(1, 250, 140);
    User::AddModePlay(1);
    User::AddModePlay(0);
    User::AddModeWin(0, 90, 80);
    User::Save();
    Restart();
    EXPECT_TRUE(User::IsSound());
    EXPECT_FALSE(User::IsEffect());
    EXPECT_EQ(User::ModePlayCount(1), 3);
    EXPECT_EQ(User::ModeWinCount(1), 2);
    EXPECT_EQ(User::ModeBestTime(1), 250);
    EXPECT_EQ(User::ModeFewestMoves(1), 120);
    EXPECT_EQ(User::ModePlayCount(0), 1);
    EXPECT_EQ(User::ModeWinCount(0), 1);
    EXPECT_EQ(User::ModeBestTime(0), 90);
    EXPECT_EQ(User::ModeFewestMoves(0), 80);
}
