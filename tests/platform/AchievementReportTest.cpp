// The achievement module tells the game services of every line whose progress it sets.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/GameCenter.h"
#include "platform/ServiceFixture.h"
#include "platform/ServiceIds.h"
#include "progress/Achievement.h"
#include "save/User.h"

namespace {

class AchievementReportTest : public ServiceFixture {};

}  // namespace

TEST_F(AchievementReportTest, SettingProgressUnlocksTheReachedTiersWhenSignedIn) {
    // Signed out: nothing is sent, and no services object is made just to ask.
    Achievement::SetProgress(eACHIEVEMENT_TYPE::build, INT(4));
    Step(2);
    EXPECT_TRUE(services->achievementsSent.empty());
    EXPECT_FALSE(GameCenter::Exists());

    int done = 0;
    User::Login(true, [&] { ++done; });
    ASSERT_TRUE(StepUntil([&] { return done == 1; }));
    services->achievementsSent.clear();

    Achievement::SetProgress(eACHIEVEMENT_TYPE::build, INT(5));
    Step(2);
    const auto& sent = services->achievementsSent;
    EXPECT_EQ(std::count(sent.begin(), sent.end(), ServiceIds::Achievement("build", 1)), 1)
        << "the first tier of the build line is reached at 5";
    EXPECT_EQ(std::count(sent.begin(), sent.end(), ServiceIds::Achievement("build", 2)), 0);
}
