// Daily quests and achievements: progress, caps, the all-clear count and tier by tier rewards.
#include "ProgressFixture.h"

namespace {

class QuestTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        Quest::Reset();
    }
    static eQUEST_TYPE SlotType(int _idx) { return Quest::GetBook(Quest::Get(_idx).id).etype; }
};

TEST_F(QuestTest, ResetDrawsOneQuestOfEachKindOfSlot) {
    EXPECT_EQ(SlotType(0), eQUEST_TYPE::win);
    EXPECT_EQ(SlotType(1), eQUEST_TYPE::collect);
    EXPECT_TRUE(SlotType(2) == eQUEST_TYPE::shuffle || SlotType(2) == eQUEST_TYPE::hint ||
                SlotType(2) == eQUEST_TYPE::undo);
    EXPECT_EQ(SlotType(3), eQUEST_TYPE::all_clear);
    EXPECT_TRUE(Quest::IsNewQuest());
    for (int i = 0; i < Quest::MAX_DISPLAY_COUNT; ++i) EXPECT_EQ(Quest::GetProgress(i), 0);
}

TEST_F(QuestTest, ProgressStopsAtTheGoalAndCountsTowardsTheAllClear) {
    const int winGoal = Quest::GetGoal(0);
    Quest::AddProgress(eQUEST_TYPE::win, winGoal + 5);
    EXPECT_EQ(Quest::GetProgress(0), winGoal);
    EXPECT_TRUE(Quest::IsComplete(0));
    EXPECT_EQ(Quest::Get(0).status, 1);
    EXPECT_TRUE(Quest::IsReadyToReward());
    EXPECT_EQ(Quest::GetProgress(3), 1);

    Quest::AddProgress(eQUEST_TYPE::win, 1);
    EXPECT_EQ(Quest::GetProgress(0), winGoal) << "a completed quest never moves";

    for (int i = 0; i < Quest::GetGoal(1); ++i) Quest::AddProgress(eQUEST_TYPE::collect, 1);
    EXPECT_EQ(Quest::GetProgress(3), 2);
    EXPECT_FALSE(Quest::IsComplete(3));
    Quest::AddProgress(SlotType(2), Quest::GetGoal(2));
    EXPECT_EQ(Quest::GetProgress(3), 3);
    EXPECT_EQ(Quest::IsComplete(3), Quest::GetGoal(3) <= 3);
}

TEST_F(QuestTest, AnItemThatIsNotTodaysAddsNothing) {
    for (const auto type : {eQUEST_TYPE::shuffle, eQUEST_TYPE::hint, eQUEST_TYPE::undo}) {
        if (type != SlotType(2)) Quest::AddProgress(type, 10);
    }
    for (int i = 0; i < Quest::MAX_DISPLAY_COUNT; ++i) EXPECT_EQ(Quest::GetProgress(i), 0) << "slot " << i;
}

TEST_F(QuestTest, TakenRewardsCountForLifeAndSurviveResetsAndRestarts) {
    Quest::AddProgress(eQUEST_TYPE::win, Quest::GetGoal(0));
    Quest::SetRewardStatus(0, 2);
    Quest::CheckReadyToReward();
    EXPECT_TRUE(Quest::IsReward(0));
    EXPECT_FALSE(Quest::IsReadyToReward());
    Quest::Save();

    ForgetModules();
    EXPECT_EQ(Quest::TotalClear(), INT(1));
    EXPECT_TRUE(Quest::IsReward(0));
    EXPECT_TRUE(Quest::IsNewQuest()) << "kept until the quest list is opened";
    Quest::Reset();
    EXPECT_EQ(Quest::TotalClear(), INT(1));
    EXPECT_FALSE(Quest::IsReward(0));
}

TEST_F(QuestTest, TheProfilesDailyResetDrawsTheDaysQuests) {
    User::CheckResetTime();
    Quest::AddProgress(eQUEST_TYPE::win, 1);
    Quest::SetIsNewQuest(false);
    ASSERT_FALSE(User::CheckResetTime()) << "the same day";
    EXPECT_EQ(Quest::GetProgress(0), 1);

    Advance(12 * 3600);
    ASSERT_TRUE(User::CheckResetTime());
    EXPECT_EQ(Quest::GetProgress(0), 0);
    EXPECT_TRUE(Quest::IsNewQuest());
}

TEST_F(QuestTest, RemainTimeRunsToLocalMidnight) {
    EXPECT_EQ(Quest::GetResetRemainTime(), 12 * 3600);
    Advance(12 * 3600 - 1);
    EXPECT_EQ(Quest::GetResetRemainTime(), 1);
}

using AchievementTest = ProgressFixture;

TEST_F(AchievementTest, ProgressPassingTwoGoalsCompletesOneTierAtATime) {
    const auto line = eACHIEVEMENT_TYPE::win;
    const int64_t first = Achievement::GetGoal(line);
    Achievement::SetProgress(line, INT(150));
    EXPECT_EQ(Achievement::GetGoal(line), first);
    EXPECT_TRUE(Achievement::IsComplete(line));
    EXPECT_EQ(Achievement::Get(0).status, 1);
    EXPECT_TRUE(Achievement::IsReadyToReward());

    Achievement::AddGoal(line);
    EXPECT_EQ(Achievement::Get(0).status, 0);
    EXPECT_GT(Achievement::GetGoal(line), first);
    Achievement::CheckReadyToReward();
    EXPECT_EQ(Achievement::Get(0).status, 1) << "the second tier was passed as well";
    EXPECT_EQ(Achievement::GetTotalCompleteCount(), 1);

    Achievement::AddGoal(line);
    Achievement::CheckReadyToReward();
    EXPECT_EQ(Achievement::Get(0).status, 0) << "the third tier is still ahead";
    EXPECT_EQ(Achievement::GetTotalCompleteCount(), 2);
    EXPECT_FALSE(Achievement::IsReadyToReward());
}

TEST_F(AchievementTest, ProgressNeverFallsButALowerValueCanStillCompleteATier) {
    const auto line = eACHIEVEMENT_TYPE::win_streak;
    const int64_t first = Achievement::GetGoal(line);
    Achievement::SetProgress(line, INT(first * 4));
    Achievement::AddGoal(line);
    const int64_t second = Achievement::GetGoal(line);
    ASSERT_LT(second, first * 4);
    ASSERT_EQ(Achievement::Get(1).status, 0);

    Achievement::SetProgress(line, INT(second));
    EXPECT_EQ(Achievement::GetProgress(line), INT(first * 4));
    EXPECT_EQ(Achievement::Get(1).status, 1);
    Achievement::SetProgress(line, INT(0));
    EXPECT_EQ(Achievement::GetProgress(line), INT(first * 4));
}

TEST_F(AchievementTest, TheLastTierEndsTheLineForGood) {
    const auto line = eACHIEVEMENT_TYPE::build;
    Achievement::SetProgress(line, INT(1000));
    for (int tier = 0; tier < 6; ++tier) {
        Achievement::CheckReadyToReward();
        ASSERT_TRUE(Achievement::IsComplete(line));
        Achievement::AddGoal(line);
    }
    EXPECT_TRUE(Achievement::IsReward(line));
    EXPECT_EQ(Achievement::Get(3).status, 2);
    EXPECT_EQ(Achievement::GetTotalCompleteCount(), 6);
    Achievement::AddProgress(line, INT(5));
    EXPECT_EQ(Achievement::GetProgress(line), INT(1005));
}

TEST_F(AchievementTest, GoldGainsRaiseTheRichLineAndTheRecordKeepsIt) {
    Item::AddCount(eITEM_TYPE::gold, INT(10), false);
    Item::AddCount(eITEM_TYPE::gold, INT(-4), false);
    Item::AddCount(eITEM_TYPE::ruby, INT(50), false);
    EXPECT_EQ(Achievement::GetProgress(eACHIEVEMENT_TYPE::rich), INT(10));

    Achievement::SetProgress(eACHIEVEMENT_TYPE::win, INT(12));
    Achievement::Save();
    ForgetModules();
    EXPECT_EQ(Achievement::GetProgress(eACHIEVEMENT_TYPE::win), INT(12));
    EXPECT_EQ(Achievement::GetProgress(eACHIEVEMENT_TYPE::rich), INT(10));
    EXPECT_TRUE(Achievement::IsReadyToReward()) << "recomputed when the record is read";
}

}  // namespace
