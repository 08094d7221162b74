// The game-services wrapper over the scriptable client: sign-in, scores, achievements, the slot.
#include <optional>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "platform/ServiceFixture.h"

namespace {

using Op = FakeGameServices::Op;

class GameCenterTest : public ServiceFixture {
protected:
    GameCenter& Center() { return *GameCenter::Instance(); }
    void SignIn() {
        std::optional<bool> answer;
        Center().Login([&](bool _ok) { answer = _ok; });
        ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
        ASSERT_TRUE(*answer);
    }
};

TEST_F(GameCenterTest, SignInAnswersInALaterFrameAndAtOnceWhenAlreadySignedIn) {
    int answers = 0;
    Center().Login([&](bool _ok) { answers += _ok ? 1 : 100; });
    EXPECT_EQ(answers, 0) << "an answer never runs inside the call";
    Step();
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(Center().Authenticated());
    EXPECT_EQ(services->gravity, static_cast<int>(GameCenter::Gravity::TOP));

    Center().Login([&](bool _ok) { answers += _ok ? 1 : 100; });
    EXPECT_EQ(answers, 2) << "already signed in: true at once";
    EXPECT_EQ(services->authenticateCount, 1) << "without asking the client";
}

TEST_F(GameCenterTest, ASecondSignInWhileOneIsUnderWayAnswersOnlyTheSecondCaller) {
    services->Answers().SetHeld(true);
    int first = 0, second = 0;
    Center().Login([&](bool) { ++first; });
    Center().Login([&](bool _ok) { second += _ok ? 1 : 100; });
    EXPECT_EQ(services->authenticateCount, 1);
    services->Answers().ReleaseAll();
    Step(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(GameCenterTest, EveryFailedSignInAnswersFalseOnce) {
    for (FakeOutcome outcome : {FakeOutcome::fail, FakeOutcome::refuse, FakeOutcome::offline}) {
        services->SetOutcome(Op::sign_in, outcome);
        int falses = 0, trues = 0;
        Center().Login([&](bool _ok) { (_ok ? trues : falses)++; });
        Step(2);
        EXPECT_EQ(falses, 1) << static_cast<int>(outcome);
        EXPECT_EQ(trues, 0);
        EXPECT_FALSE(Center().Authenticated());
    }
    services->SetSupported(false);
    int falses = 0;
    Center().Login([&](bool _ok) { falses += _ok ? 0 : 1; });
    EXPECT_EQ(falses, 1) << "an unsupported client answers at once";
}

TEST_F(GameCenterTest, ALeaderboardGetsEachImprovementOnceAndNeverZero) {
    SignIn();
    struct Case {
        int64_t score;
        bool sent;
    };
    const Case cases[] = {{0, false}, {5, true}, {5, false}, {3, false}, {9, true}, {9, false}};
    size_t sent = 0;
    for (const Case& c : cases) {
        int answers = 0;
        bool ok = false;
        Center().ReportLeaderboard("wins", c.score, true, [&](bool _ok) {
            ++answers;
            ok = _ok;
        });
        Step(2);
        if (c.sent) ++sent;
        EXPECT_EQ(services->scoresSent.size(), sent) << "score " << c.score;
        EXPECT_EQ(answers, 1) << "score " << c.score;
        EXPECT_TRUE(ok) << "score " << c.score;
    }
    EXPECT_EQ(services->scoresSent.back(), (std::pair<std::string, int64_t>{"wins", 9}));

    // Two reports of one new score before the first answer: sent once.
    Center().ReportLeaderboard("wins", 12, true, nullptr);
    Center().ReportLeaderboard("wins", 12, true, nullptr);
    Step(2);
    EXPECT_EQ(services->scoresSent.size(), sent + 1);

    // A score the service did not store is sent again next time.
    services->SetOutcome(Op::score, FakeOutcome::fail);
    Center().ReportLeaderboard("streak", 4, true, nullptr);
    Step(2);
    services->SetOutcome(Op::score, FakeOutcome::succeed);
    Center().ReportLeaderboard("streak", 4, true, nullptr);
    Step(2);
    EXPECT_EQ(services->scoresSent.size(), sent + 3);
}

TEST_F(GameCenterTest, AnAchievementUnlocksOncePerRunAndAgainAfterAFailure) {
    SignIn();
    int answers = 0;
    Center().UnlockAchievement("a1", [&](bool) { ++answers; });
    Center().UnlockAchievement("a1", [&](bool) { ++answers; });
    Step(2);
    Center().UnlockAchievement("a1", [&](bool) { ++answers; });
    EXPECT_EQ(services->achievementsSent, std::vector<std::string>{"a1"});
    EXPECT_EQ(answers, 3) << "every caller is answered once";

    services->SetOutcome(Op::achievement, FakeOutcome::offline);
    Center().UnlockAchievement("a2", nullptr);
    Step(2);
    services->SetOutcome(Op::achievement, FakeOutcome::succeed);
    Center().UnlockAchievement("a2", nullptr);
    Step(2);
    Center().UnlockAchievement("a2", nullptr);
    Step(2);
    EXPECT_EQ(services->achievementsSent, (std::vector<std::string>{"a1", "a2", "a2"}));
}

TEST_F(GameCenterTest, SignedOutEveryOperationAnswersFalseAtOnceAndTouchesNothing) {
    int falses = 0;
    Center().ReportLeaderboard("wins", 3, true, [&](bool _ok) { falses += !_ok; });
    Center().UnlockAchievement("a1", [&](bool _ok) { falses += !_ok; });
    Center().SaveGame("SLOT", "data", [&](bool _ok) { falses += !_ok; });
    Center().LoadGame("SLOT", [&](bool _ok, std::string _text) { falses += !_ok && _text.empty(); });
    EXPECT_EQ(falses, 4);
    EXPECT_TRUE(services->scoresSent.empty());
    EXPECT_TRUE(services->achievementsSent.empty());
    EXPECT_EQ(services->opens, 0);
    EXPECT_TRUE(services->slots.empty());
}

TEST_F(GameCenterTest, TheSlotIsWrittenWithTheClockAsPlayedTimeAndReadBack) {
    SignIn();
    const int64_t now = engine::Clock::Main().LocalTicks();
    std::optional<bool> saved;
    Center().SaveGame("SLOT", "bundle", [&](bool _ok) { saved = _ok; });
    ASSERT_TRUE(StepUntil([&] { return saved.has_value(); }));
    EXPECT_TRUE(*saved);
    const auto& slot = services->slots["SLOT"];
    EXPECT_EQ(slot.bytes, "bundle");
    EXPECT_GE(slot.playedTicks, now);
    EXPECT_EQ(slot.description, GameCenter::Description(slot.playedTicks));
    EXPECT_EQ(GameCenter::Description(engine::DateTime{2026, 1, 5, 9, 30, 5}.ToTicks()),
              "Saved game at 2026-01-05 09:30:05");

    std::optional<std::pair<bool, std::string>> loaded;
    Center().LoadGame("SLOT", [&](bool _ok, std::string _text) { loaded.emplace(_ok, _text); });
    ASSERT_TRUE(StepUntil([&] { return loaded.has_value(); }));
    EXPECT_EQ(*loaded, (std::pair<bool, std::string>{true, "bundle"}));
}

TEST_F(GameCenterTest, AFailureAnywhereInTheSlotOperationsAnswersFalseOnce) {
    SignIn();
    for (Op op : {Op::open, Op::commit}) {
        services->SetOutcome(op, FakeOutcome::fail);
        int answers = 0, falses = 0;
        Center().SaveGame("SLOT", "x", [&](bool _ok) {
            ++answers;
            falses += !_ok;
        });
        Step(4);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(falses, 1);
        services->SetOutcome(op, FakeOutcome::succeed);
    }
    for (Op op : {Op::open, Op::read}) {
        services->SetOutcome(op, FakeOutcome::offline);
        int answers = 0, falses = 0;
        Center().LoadGame("SLOT", [&](bool _ok, std::string _text) {
            ++answers;
            falses += !_ok && _text.empty();
        });
        Step(4);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(falses, 1);
        services->SetOutcome(op, FakeOutcome::succeed);
    }
}

TEST_F(GameCenterTest, ASignOutInsideTheLeaderboardScreenReachesTheProfileAboutASecondLater) {
    SignIn();
    User::SetIsLogin(true);
    User::Save();
    services->SetSignOutInScreens(true);
    Center().ShowLeaderboardUI([] { User::Logout(); });
    EXPECT_TRUE(Center().IsCheckLogout);
    EXPECT_EQ(services->screensShown, 1);
    services->CloseScreen();
    Step(30);
    EXPECT_TRUE(User::IsLogin()) << "not before the second is over";
    Step(35);
    EXPECT_FALSE(User::IsLogin());
    EXPECT_FALSE(Center().IsCheckLogout);
}

TEST_F(GameCenterTest, LeavingTheScreenStillSignedInRunsNoSignOut) {
    SignIn();
    int signOuts = 0;
    Center().ShowAchievementsUI([&] { ++signOuts; });
    services->CloseScreen();
    Step(90);
    EXPECT_EQ(signOuts, 0);
    Center().Logout([&] { ++signOuts; });
    Step(90);
    EXPECT_EQ(signOuts, 1);
}

}  // namespace
