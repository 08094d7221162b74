// "Can this still be won?" at the table: the positions the undo list leads back to as the solver sees
// them, the fewest undos back to a win, the worker that answers only the latest question, and answers
// for a position that has changed meanwhile dropped.
#include <atomic>
#include <chrono>
#include <thread>

#include "TableFixture.h"
#include "engine/Random.h"
#include "table/LevelFile.h"
#include "table/TableForSolver.h"
#include "table/WinCheck.h"

using namespace table_test;

namespace {

// Deal 235 of the solver bench's seed 1, lost in draw three: its proof needs tens of millions of
// positions, far beyond the win check's budget on any machine.
SolverTable HardLoss() {
    engine::Random random(1u * 2654435761u + 235u * 40503u + 1u);
    return ShuffledDeal([&](int _n) { return random.Range(0, _n); });
}

// A small won table: the last two Kings to go home.
SolverTable Won() {
    SolverTable table;
    for (int s = 1; s <= 4; ++s) {
        for (int n = 1; n <= (s <= 2 ? 13 : 12); ++n) table.foundation[s - 1].push_back(Up("SDHC"[s - 1], n));
    }
    table.tableau[0] = {Up('H', 13)};
    table.tableau[1] = {Up('C', 13)};
    return table;
}

std::string Describe(const SolverTable& _table) {
    std::string text;
    const auto pile = [&](const char* _name, const std::vector<int>& _codes) {
        text += _name;
        for (int code : _codes) text += " " + std::to_string(code);
        text += "\n";
    };
    for (const auto& f : _table.foundation) pile("F", f);
    for (const auto& c : _table.tableau) pile("C", c);
    pile("T", _table.talon);
    pile("S", _table.stock);
    return text;
}

template <class Check>
bool Eventually(Check&& _check) {
    // A liveness bound, not a speed goal: the answers come within the solver's two seconds.
    for (int i = 0; i < 3000; ++i) {
        if (_check()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class WinCheckAtTable : public TableTest {
protected:
    // The table's history checked against what it was before each move: entry k is k undos back.
    std::vector<SolverTable> mBefore;

    void Move(const std::function<void()>& _move) {
        mBefore.push_back(TableForSolver::Now(*mGame));
        _move();
        Settle();
    }
    void Undo() {
        ASSERT_TRUE(mGame->ApplyUndo());
        Settle();
        mBefore.pop_back();
    }
    void ExpectHistoryAsPlayed() {
        const auto history = TableForSolver::History(*mGame);
        ASSERT_EQ(history.size(), mBefore.size() + 1);
        EXPECT_EQ(history[0], TableForSolver::Now(*mGame));
        for (size_t k = 1; k < history.size(); ++k)
            EXPECT_EQ(Describe(history[k]), Describe(mBefore[mBefore.size() - k])) << k << " undos back";
    }
};

}  // namespace

// Every kind of move, its undo among them: the positions rebuilt from the undo list are those the table
// held, face-down cards and the talon's order included.
TEST_F(WinCheckAtTable, TheUndoListLeadsBackThroughThePositionsTheTableHeld) {
    Level::Data deal;
    deal.foundation[0] = SuitRun('S', 2);
    deal.foundation[1] = SuitRun('D', 1);
    deal.foundation[2] = SuitRun('H', 3);
    deal.tableau[0] = {Down('C', 5), Down('D', 4), Up('S', 3)};
    deal.tableau[1] = {Down('H', 9), Up('S', 8), Up('D', 7)};
    deal.tableau[2] = {Down('S', 13), Up('D', 9)};
    deal.tableau[3] = {Down('C', 12), Up('D', 2)};
    deal.tableau[5] = {Up('C', 7)};
    deal.tableau[6] = {Down('S', 10), Up('H', 4)};
    // Drawn from the back: the 4 of spades, 2 of clubs and 6 of hearts, then the Ace of clubs and the King.
    deal.stock = {Down('H', 13), Down('C', 1), Down('H', 6), Down('C', 2), Down('S', 4)};
    LayOut(deal, 1);
    Move([&] { mGame->ClickStock(); });  // three drawn
    Move([&] { ASSERT_TRUE(mGame->TableauCheckEnableLinkToTableau(2, 1, 1, 2, true, true)); });
    Move([&] { ASSERT_TRUE(mGame->FoundationCheckEnableLink(Card(Up('S', 3)), true, true)); });
    Move([&] { ASSERT_TRUE(mGame->TableauCheckEnableLink(0, Card(Up('S', 3)), true, true)); });
    Move([&] { mGame->ClickStock(); });  // the last two
    Move([&] { ASSERT_TRUE(mGame->FoundationCheckEnableLink(Card(Up('D', 2)), true, true)); });
    Undo();
    Move([&] { ASSERT_TRUE(mGame->TableauCheckEmptyLink(4, Card(Up('H', 13)), true, true)); });
    Move([&] { mGame->ClickStock(); });  // the talon turns
    Move([&] { mGame->ClickStock(); });
    ExpectHistoryAsPlayed();
}

// The halving finds the fewest undos a one-by-one search finds, on the losing line of stage 9 in draw three
// (the end-to-end script plays it with taps).
TEST_F(WinCheckAtTable, TheFewestUndosBackToAWinAreThoseOfAStepByStepSearch) {
    LayOut(LevelFile::Load(9), 1);
    for (int i = 0; i < 3; ++i) TapStock();
    TapCard(Up('S', 6));
    TapCard(Up('S', 2));
    for (int i = 0; i < 3; ++i) TapStock();
    TapCard(Up('S', 2));
    const auto history = TableForSolver::History(*mGame);
    const WinCheckAnswer answer = WinCheck::Answer(history, 3);
    ASSERT_EQ(answer.kind, WinCheckAnswer::eKIND::lost);
    SolveLimits limits;
    limits.maxBytes = WinCheck::BUDGET_BYTES;
    size_t back = 0;
    while (back < history.size() && Solve(history[back], 3, limits).result == eSOLVE_RESULT::lost) ++back;
    EXPECT_EQ(answer.undo, static_cast<int>(back));
    EXPECT_EQ(answer.undo, 2);
    // No earlier position at all: lost for good; the start of a won deal: won.
    EXPECT_EQ(WinCheck::Answer({history[0]}, 3).kind, WinCheckAnswer::eKIND::lost_for_good);
    EXPECT_EQ(WinCheck::Answer({history.back()}, 3).kind, WinCheckAnswer::eKIND::won);
    EXPECT_EQ(WinCheck::Answer({HardLoss()}, 3).kind, WinCheckAnswer::eKIND::unknown);
}

// Only the latest question is answered; a cancelled one never is; a worker busy with a hard question
// goes when its owner does.
TEST(WinCheckWorker, AnswersOnlyTheLatestQuestion) {
    WinCheck check;
    const uint64_t hard = check.Ask({HardLoss()}, 3);
    const uint64_t easy = check.Ask({Won()}, 1);
    EXPECT_NE(hard, easy);
    std::optional<std::pair<uint64_t, WinCheckAnswer>> answer;
    ASSERT_TRUE(Eventually([&] { return (answer = check.TakeAnswer()).has_value(); }));
    EXPECT_EQ(answer->first, easy);
    EXPECT_EQ(answer->second.kind, WinCheckAnswer::eKIND::won);
    EXPECT_FALSE(check.TakeAnswer().has_value()) << "taken once";

    check.Ask({HardLoss()}, 3);
    check.Cancel();
    ASSERT_TRUE(Eventually([&] { return !check.IsBusy(); }));
    EXPECT_FALSE(check.TakeAnswer().has_value());

    WinCheck leaving;
    leaving.Ask({HardLoss()}, 3);
    ASSERT_TRUE(leaving.IsBusy());
}

// The table asks, the player moves before the answer comes: the answer is for a position gone and never
// shows; a retry drops a question under way too.
TEST_F(WinCheckAtTable, AnAnswerForAPositionGoneIsDropped) {
    Level::Data hard;
    const SolverTable table = HardLoss();
    hard.tableau = table.tableau;
    hard.stock = table.stock;
    LayOut(hard, 1);
    int answers = 0;
    mGame->AskWinCheck([&](const WinCheckAnswer&) { ++answers; });
    EXPECT_TRUE(mGame->IsWinCheckBusy());
    TapStock();
    for (int i = 0; i < 100000 && mGame->IsWinCheckBusy(); ++i) {
        mApp.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(mGame->IsWinCheckBusy());
    EXPECT_EQ(answers, 0);

    mGame->AskWinCheck([&](const WinCheckAnswer&) { ++answers; });
    mGame->Restart();
    EXPECT_FALSE(mGame->IsWinCheckBusy());
    mApp.Step(120);
    EXPECT_EQ(answers, 0);

    // A position that stays put gets its answer, and the next question about it is answered at once.
    LayOut(LevelFile::Load(9), 1);
    WinCheckAnswer last;
    mGame->AskWinCheck([&](const WinCheckAnswer& _answer) {
        ++answers;
        last = _answer;
    });
    for (int i = 0; i < 100000 && mGame->IsWinCheckBusy(); ++i) {
        mApp.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    mApp.Step();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(last.kind, WinCheckAnswer::eKIND::won);
    mGame->AskWinCheck([&](const WinCheckAnswer&) { ++answers; });
    EXPECT_EQ(answers, 2);
}
