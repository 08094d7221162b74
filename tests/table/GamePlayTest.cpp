// Stage play: which deal a stage plays, the play timer, the win and what it records and pays, the
// result popup's amounts, leaving, pausing and the stuck table.
#include "TableFixture.h"
#include "data/Localize.h"
#include "engine/PreferenceStore.h"
#include "model/MoveScore.h"
#include "progress/Achievement.h"
#include "progress/Quest.h"
#include "progress/Tutorial.h"
#include "screens/Scenes.h"
#include "table/popups/PopupGameResult.h"
#include "table/popups/PopupPause.h"
#include "table/popups/PopupStageFail.h"
#include "ui/Popup.h"

using namespace table_test;

namespace {

class Play : public TableTest {
protected:
    void WinWithPlayTime(float _seconds, int _gameMode = 0) {
        LayOut(OneMoveFromTheWin(), _gameMode);
        mGame->SetPlayTime(_seconds);
        TapCard(Up('C', 13));
        for (int i = 0; i < 200 && !mGame->IsStageClear(); ++i) mApp.Step();
        ASSERT_TRUE(mGame->IsStageClear());
    }
    // The popup follows the table's rule on the exact time, so it never shows 10 gold more than was paid.
    void ExpectResultShows(const INT& _goldBefore, float _seconds) {
        mApp.Step(120);
        mGame->ClickStageClear();
        auto* result = PopupGameResult::Instance;
        ASSERT_NE(result, nullptr);
        const int credited = (Item::Get(eITEM_TYPE::gold) - _goldBefore).ToInt();
        EXPECT_EQ(credited, StageClearGold(_seconds, false));
        EXPECT_EQ(result->GoldCount(), credited);
        engine::Node* total = result->Panel()->FindChild("TotalGold");
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(total->DisplayText(), std::to_string(credited));
    }
};

}  // namespace

// After the ten opening deals, 500 generated ones repeat: the deal is 1001 plus (stage - 11)
// modulo 500. Stage 510 gives 499 and so deal 1500, and stage 511 gives 0 and starts again at
// 1001.
TEST(StageDeals, StagesPlayDealsOneToTenThenTheGeneratedDealsOverAndOver) {
    const struct {
        int64_t stage;
        int deal;
    } cases[] = {{1, 1},      {10, 10},    {11, 1001},   {12, 1002},
                 {510, 1500}, {511, 1001}, {1010, 1500}, {1011, 1001}};
    for (const auto& c : cases) EXPECT_EQ(Game::LevelIdForStage(c.stage), c.deal) << "stage " << c.stage;
}

TEST(StageGold, TheWinPaysByTheExactPlayTime) {
    const struct {
        float seconds;
        bool isDouble;
        int gold;
    } cases[] = {{0, false, 230},      {60.0f, false, 230}, {60.5f, false, 220}, {120.0f, false, 220},
                 {120.5f, false, 210}, {3600, false, 210},  {45, true, 460},     {60.5f, true, 440}};
    for (const auto& c : cases) {
        EXPECT_EQ(StageClearGold(c.seconds, c.isDouble), c.gold) << c.seconds << " s, double " << c.isDouble;
    }
}

// 3665 seconds are 61 full minutes and 5 seconds, with no hours split off. Fractions are cut, not
// rounded, so 59.9 does not become 01:00.
TEST(StageTime, MinutesAreNotCapped) {
    EXPECT_EQ(Game::PlayTimeText(3665), "61:05");
    EXPECT_EQ(Game::PlayTimeText(59.9f), "00:59");
    EXPECT_EQ(Game::PlayTimeText(0), "00:00");
}

TEST_F(Play, TheDealOfTheStageIsDealtFaceDownWithTheTopsTurnedUp) {
    Game::Stage = 10;
    mGame->Restart();
    mApp.Step(120);
    EXPECT_EQ(mGame->LevelId(), 10);
    const Level::Data deal = LevelFile::Load(10);
    for (int c = 0; c < 7; ++c) {
        const auto& column = mGame->TableauCards()[c];
        ASSERT_EQ(column.size(), deal.tableau[c].size()) << c;
        for (size_t i = 0; i < column.size(); ++i) {
            EXPECT_EQ(column[i]->IsOpen(), i + 1 == column.size()) << c << "/" << i;
            EXPECT_EQ(CardCode::Make(false, column[i]->SuitType(), column[i]->Number()),
                      CardCode::Closed(deal.tableau[c][i]));
        }
    }
    EXPECT_EQ(mGame->StockCards().size(), deal.stock.size());
    EXPECT_FALSE(mGame->IsInputLocked());
}

TEST_F(Play, TimeUnderAPopupIsNotCounted) {
    // With the how-to-play tutorial marked as done, its popup does not come up over the table and
    // hold the clock.
    Tutorial::SetComplete(eTUTORIAL_TYPE::how_to_play, true);
    mGame->Restart();
    for (int i = 0; i < 300 && mGame->IsDealing(); ++i) mApp.Step();
    // The app runs at 60 frames a second here, so 120 steps are the two seconds expected below.
    // The 0.6 tolerance leaves room for the frames around the end of the deal.
    mApp.Step(120);
    const float before = mGame->PlayTime();
    EXPECT_NEAR(before, 2.0f, 0.6f);
    mGame->ClickPause();
    mApp.Step(600);
    auto* pause = Popup::Find("PopupPause");
    ASSERT_NE(pause, nullptr);
    pause->ClickBack();
    mApp.Step(60);
    EXPECT_FALSE(mGame->IsPause());
    // Counting the 600 paused frames would add about ten seconds, far outside the tolerance.
    EXPECT_NEAR(mGame->PlayTime(), before + 1.0f, 0.6f) << "ten seconds paused, one played";
}

// The stage played equals the user's current stage, so the win moves it from 4 to 5. The streak
// achievement is reported before the streak itself grows, which is why it shows 2 while the streak
// is already 3.
TEST_F(Play, AWinRecordsTheStagePlayStreakRewardQuestAndAchievements) {
    User::SetStage(4);
    User::SetWinStreak(INT(2));
    Game::Stage = 4;
    const INT gold = Item::Get(eITEM_TYPE::gold), tickets = Item::Get(eITEM_TYPE::ticket);
    const INT plays = User::PlayCount();
    const INT wins = Achievement::GetProgress(eACHIEVEMENT_TYPE::win);
    WinWithPlayTime(60.0f);
    EXPECT_EQ(User::Stage(), 5);
    EXPECT_EQ(User::PlayCount(), plays + 1);
    EXPECT_EQ(User::WinStreak(), INT(3));
    EXPECT_EQ(Item::Get(eITEM_TYPE::gold), gold + 230);
    EXPECT_EQ(Item::Get(eITEM_TYPE::ticket), tickets + 1);
    EXPECT_EQ(Achievement::GetProgress(eACHIEVEMENT_TYPE::win), wins + 1);
    EXPECT_EQ(Achievement::GetProgress(eACHIEVEMENT_TYPE::win_streak), INT(2))
        << "the streak before this win";
    EXPECT_TRUE(Tutorial::IsComplete(eTUTORIAL_TYPE::prologue));
    // What a fresh read of the store finds.
    User::Clear();
    // Clearing first drops the values in memory, so the 5 read afterwards can only come from what
    // the win saved.
    User::Load();
    EXPECT_EQ(User::Stage(), 5);
}

// Each draw mode keeps its own games, wins, best time and fewest moves; every draw and turn of the stock
// is a move, and so is an undo.
TEST_F(Play, AWinCountsInItsDrawModeWithItsTimeAndMoves) {
    User::Clear();
    WinWithPlayTime(75.4f, 1);
    EXPECT_EQ(User::ModePlayCount(1), 1);
    EXPECT_EQ(User::ModeWinCount(1), 1);
    EXPECT_EQ(User::ModeBestTime(1), 75);
    EXPECT_EQ(User::ModeFewestMoves(1), 1);
    EXPECT_EQ(User::ModePlayCount(0), 0);
}

TEST_F(Play, AnUndoAndEveryTapOfTheStockCountAsMoves) {
    // A profile of its own: one earlier win in draw one, faster and in more moves.
    User::Clear();
    Item::AddCount(eITEM_TYPE::undo, INT(1), false);
    User::AddModeWin(0, 100, 9);
    // The King of hearts face down under the Queen of clubs keeps the auto-complete question away.
    Level::Data deal;
    deal.foundation[0] = SuitRun('S', 13);
    deal.foundation[1] = SuitRun('D', 13);
    deal.foundation[2] = SuitRun('H', 12);
    deal.foundation[3] = SuitRun('C', 11);
    deal.tableau[0] = {Down('H', 13), Up('C', 12)};
    deal.talon = {Up('C', 13)};
    LayOut(deal, 0);
    mGame->SetPlayTime(130.f);
    // The talon turned, the King drawn, the draw undone and made again, the Queen home: five moves.
    TapStock();
    TapStock();
    ASSERT_EQ(mApp.Tap("Game/Canvas/Bottom/Undo"), "");
    Settle();
    EXPECT_EQ(mGame->MoveCount(), 3);
    EXPECT_EQ(mGame->StockCards().size(), 1u);
    TapStock();
    TapCard(Up('C', 12));
    EXPECT_EQ(mGame->MoveCount(), 5);
    // The cards auto-complete places are not the player's moves.
    mApp.Step(30);
    ASSERT_EQ(mApp.Tap("PopupAutoComplete/Canvas/Panel/Yes"), "");
    for (int i = 0; i < 400 && !mGame->IsStageClear(); ++i) mApp.Step();
    mApp.Step(60);
    ASSERT_TRUE(mGame->IsStageClear());
    EXPECT_EQ(User::ModeWinCount(0), 2);
    EXPECT_EQ(User::ModeBestTime(0), 100) << "the faster win stays";
    EXPECT_EQ(User::ModeFewestMoves(0), 5);
    User::Clear();
    User::Load();
    EXPECT_EQ(User::ModeFewestMoves(0), 5) << "saved with the win";
}

TEST_F(Play, TheResultPopupShowsTheGoldTheTableCreditedAtSixtySeconds) {
    const INT gold = Item::Get(eITEM_TYPE::gold);
    WinWithPlayTime(60.0f);
    ExpectResultShows(gold, 60.0f);
}

// A popup that cut the time to 60 whole seconds would show 230 here, while the table paid 220.
TEST_F(Play, TheResultPopupShowsTheGoldTheTableCreditedJustPastAMinute) {
    const INT gold = Item::Get(eITEM_TYPE::gold);
    WinWithPlayTime(60.5f);
    ExpectResultShows(gold, 60.5f);
}

TEST_F(Play, TheResultPopupShowsTheGoldTheTableCreditedJustPastTwoMinutes) {
    const INT gold = Item::Get(eITEM_TYPE::gold);
    WinWithPlayTime(120.5f);
    ExpectResultShows(gold, 120.5f);
}

// The stage played, 3, differs from the user's stage, 7, and the latter must stay. At 45 seconds
// the 230 gold doubles to 460, and the ticket doubles to two.
TEST_F(Play, ABonusDealPaysDoubleAndDoesNotAdvanceTheStage) {
    User::SetStage(7);
    Game::Stage = 3;
    Game::IsDoubleMission = true;
    const INT gold = Item::Get(eITEM_TYPE::gold), tickets = Item::Get(eITEM_TYPE::ticket);
    WinWithPlayTime(45);
    EXPECT_EQ(User::Stage(), 7);
    EXPECT_EQ(Item::Get(eITEM_TYPE::gold), gold + 460);
    EXPECT_EQ(Item::Get(eITEM_TYPE::ticket), tickets + 2);
}

TEST_F(Play, LeavingCountsAPlayAndEndsTheStreak) {
    User::SetWinStreak(INT(4));
    const INT plays = User::PlayCount();
    const INT modePlays = User::ModePlayCount(mGame->GameMode());
    const INT modeWins = User::ModeWinCount(mGame->GameMode());
    scenes::Register(mApp.Engine().Scenes());
    mGame->GoMenu();
    EXPECT_EQ(User::PlayCount(), plays + 1);
    EXPECT_EQ(User::WinStreak(), INT(0));
    EXPECT_EQ(User::ModePlayCount(mGame->GameMode()), modePlays + 1);
    EXPECT_EQ(User::ModeWinCount(mGame->GameMode()), modeWins);
}

TEST_F(Play, TheBackKeyPausesAndThePauseMenuRestartsTheSameDeal) {
    mGame->Restart();
    mApp.Step(200);
    // Popups that open with the deal have to be gone before the back key is tried. The how-to-play
    // popup is closed by hand, and others get frames to finish.
    while (Popup::IsShowing()) {
        if (Popup* popup = Popup::Find("PopupHowToPlay")) popup->ClickBack();
        mApp.Step(10);
    }
    mGame->ClickBack();
    EXPECT_TRUE(mGame->IsPause());
    mApp.Step(10);
    mGame->ClickBack();  // a second press while paused does nothing
    auto* pause = dynamic_cast<PopupPause*>(Popup::Find("PopupPause"));
    ASSERT_NE(pause, nullptr);
    pause->ClickRetry();
    mApp.Step(200);
    EXPECT_FALSE(mGame->IsPause());
    EXPECT_EQ(mGame->LevelId(), 1);
    EXPECT_EQ(mGame->Score(), 0);
}

// No foundation is started and no King or Ace is face up, so the empty columns and foundations
// take nothing. The Seven would need a red Eight and the Queen a black King, and neither is in
// sight.
TEST_F(Play, AStuckTableOffersRetryAndLeave) {
    Level::Data deal;
    deal.tableau[0] = {Down('S', 1), Up('H', 5)};
    deal.tableau[1] = {Down('S', 2), Up('D', 9)};
    deal.talon = {Up('C', 7), Up('D', 12)};
    LayOut(deal);
    EXPECT_TRUE(mGame->CheckFail()) << "nothing on the talon fits anywhere";
    mGame->ClickStock();  // the talon turns back into the stock
    Settle();
    EXPECT_EQ(Popup::Find("PopupStageFail"), nullptr) << "cards left in the stock";
    // One card is drawn and one remains in the stock, so the table is not yet given up. The next
    // click takes the last card, and only then does the popup appear.
    mGame->ClickStock();
    Settle();
    EXPECT_EQ(Popup::Find("PopupStageFail"), nullptr);
    mGame->ClickStock();
    Settle();
    ASSERT_TRUE(mGame->StockCards().empty());
    auto* fail = dynamic_cast<PopupStageFail*>(Popup::Find("PopupStageFail"));
    ASSERT_NE(fail, nullptr);
    mApp.Step(10);
    fail->ClickRetry();
    mApp.Step(200);
    EXPECT_EQ(mGame->LevelId(), 1) << "retry deals the stage's deal again";
    // The hand-made layout had no stock at all, so cards in the stock show that a real deal
    // replaced it.
    EXPECT_FALSE(mGame->StockCards().empty());
}

// The notice comes only when no move at all is left: a card that may come back down from a
// foundation is a move, whether it helps or not.
TEST_F(Play, AStuckNoticeComesOnlyWhenNoMoveAtAllIsLeft) {
    const struct {
        const char* name;
        int columnTop;  // what the Six of spades on its foundation would come down onto
        bool stuck;
    } cases[] = {{"a red Seven takes the foundation's Six", Up('H', 7), false},
                 {"a black Seven does not", Up('C', 7), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Level::Data deal;
        deal.foundation[0] = SuitRun('S', 6);
        deal.foundation[1] = SuitRun('H', 1);
        deal.tableau[0] = {Down('C', 9), c.columnTop};
        deal.tableau[1] = {Down('C', 10), Up('H', 2)};
        deal.talon = {Up('D', 12)};
        LayOut(deal);
        TapCard(Up('H', 2));  // home to the hearts, which leaves nothing else to play
        ASSERT_EQ(mGame->FoundationCards()[1].size(), 2u);
        EXPECT_EQ(Popup::Find("PopupStageFail") != nullptr, c.stuck);
        if (c.stuck) continue;
        mApp.Auto().TapAt(Card(Up('S', 6))->GetPos());
        Settle();
        EXPECT_EQ(mGame->TableauCards()[0].back(), Card(Up('S', 6))) << "the move the check counted is there";
    }
}

// The last talon card played onto a column lets a run follow it: the check waits for the card to
// land before it judges, so no notice comes on the way.
TEST_F(Play, NoStuckNoticeWhileTheLastTalonCardIsOnItsWay) {
    Level::Data deal;
    deal.tableau[0] = {Down('S', 1), Up('C', 9)};
    deal.tableau[1] = {Down('S', 2), Up('S', 7)};
    deal.talon = {Up('H', 8)};
    LayOut(deal);
    TapCard(Up('H', 8));
    ASSERT_EQ(mGame->TableauCards()[0].back(), Card(Up('H', 8)));
    EXPECT_EQ(Popup::Find("PopupStageFail"), nullptr) << "the Seven of spades can follow the Eight";
    TapCard(Up('S', 7));
    EXPECT_EQ(mGame->TableauCards()[0].back(), Card(Up('S', 7)));
}
