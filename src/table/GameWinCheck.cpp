// "Can this still be won?" at the table: the question to the solver's thread, its answer on a later frame
// when the position is still the one asked about, and the stuck notice as soon as no win is left.
#include "data/Localize.h"
#include "data/TextId.h"
#include "save/TableOptions.h"
#include "table/Game.h"
#include "table/TableForSolver.h"
#include "table/WinCheck.h"
#include "table/popups/PopupStageFail.h"
#include "ui/Popup.h"

namespace {

// Which losing move a lost answer is about, so that the notice shows once for it: the length the undo
// list had right after it, or one key for the answers that do not tell.
long LosingMove(const WinCheckAnswer& _answer, size_t _undoLength) {
    constexpr long FOR_GOOD = -1;
    constexpr long HOW_FAR_UNKNOWN = -3;
    switch (_answer.kind) {
        case WinCheckAnswer::eKIND::lost:
            return static_cast<long>(_undoLength) - _answer.undo + 1;
        case WinCheckAnswer::eKIND::lost_for_good:
            return FOR_GOOD;
        default:
            return HOW_FAR_UNKNOWN;
    }
}

bool IsLost(const WinCheckAnswer& _answer) {
    return _answer.kind == WinCheckAnswer::eKIND::lost ||
           _answer.kind == WinCheckAnswer::eKIND::lost_for_good ||
           _answer.kind == WinCheckAnswer::eKIND::lost_how_far;
}

}  // namespace

Game::Game() : WND("Game") {}

// The worker stops and goes with the table, whichever way it goes.
Game::~Game() = default;

std::string Game::WinCheckText(const WinCheckAnswer& _answer) {
    switch (_answer.kind) {
        case WinCheckAnswer::eKIND::won:
            return Localize::Get(TextId::WIN_CHECK_WON);
        case WinCheckAnswer::eKIND::lost:
            return _answer.undo == 1 ? Localize::Get(TextId::WIN_CHECK_UNDO_ONE)
                                     : Localize::Format(TextId::WIN_CHECK_UNDO_MOVES, _answer.undo);
        case WinCheckAnswer::eKIND::lost_for_good:
            return Localize::Get(TextId::WIN_CHECK_LOST_FOR_GOOD);
        case WinCheckAnswer::eKIND::lost_how_far:
            return Localize::Get(TextId::WIN_CHECK_LOST_HOW_FAR_UNKNOWN);
        default:
            return Localize::Get(TextId::WIN_CHECK_UNKNOWN);
    }
}

void Game::AskWinCheck(std::function<void(const WinCheckAnswer&)> _onAnswer) {
    std::vector<SolverTable> history = TableForSolver::History(*this);
    if (mWinAnswer && history == mWinAnswered) {
        if (_onAnswer) _onAnswer(*mWinAnswer);
        return;
    }
    // The same question may be under way already; one about another position goes unanswered.
    if (mWinQuestion != 0 && history == mWinAsked) {
        if (_onAnswer) mOnWinAnswer.push_back(std::move(_onAnswer));
        return;
    }
    mOnWinAnswer.clear();
    if (_onAnswer) mOnWinAnswer.push_back(std::move(_onAnswer));
    if (!mWinCheck) mWinCheck = std::make_unique<WinCheck>();
    mWinAsked = history;
    mWinQuestion = mWinCheck->Ask(std::move(history), mGameMode != 0 ? 3 : 1);
}

bool Game::IsWinCheckBusy() const {
    return mWinQuestion != 0;
}

double Game::LastWinCheckSeconds() const {
    return mWinAnswer ? mWinAnswer->seconds : -1;
}

void Game::CancelWinCheck() {
    if (mWinCheck) mWinCheck->Cancel();
    mWinQuestion = 0;
    mWinAsked.clear();
    mWinAnswered.clear();
    mWinAnswer.reset();
    mOnWinAnswer.clear();
    mNoWinWanted = false;
    mNoWinPending.reset();
    mNoWinShownFor = NO_WIN_NOT_SHOWN;
}

void Game::AskWhetherWinLeft() {
    // The table's own auto-play goes on to its end, as with the stuck notice.
    if (!TableOptions::Get(eTABLE_OPTION::no_win_notice) || mIsStageClear || mIsDealing || mAIRoutine != 0)
        return;
    mNoWinWanted = true;
    AskWinCheck(nullptr);
    // Answered at once from the last answer: shown, if it says no win is left, by the poll.
    if (mWinQuestion == 0 && mWinAnswer && IsLost(*mWinAnswer))
        mNoWinPending = std::make_unique<WinCheckAnswer>(*mWinAnswer);
}

void Game::PollWinCheck() {
    if (mWinQuestion != 0 && mWinCheck) {
        if (auto taken = mWinCheck->TakeAnswer(); taken && taken->first == mWinQuestion) {
            mWinQuestion = 0;
            // A position that changed meanwhile drops the answer; the one asked about next gets its own.
            if (TableForSolver::History(*this) == mWinAsked) {
                mWinAnswered = std::move(mWinAsked);
                mWinAnswer = std::make_unique<WinCheckAnswer>(taken->second);
                auto waiting = std::move(mOnWinAnswer);
                mOnWinAnswer.clear();
                for (auto& onAnswer : waiting) onAnswer(*mWinAnswer);
                if (mNoWinWanted && IsLost(*mWinAnswer))
                    mNoWinPending = std::make_unique<WinCheckAnswer>(*mWinAnswer);
                if (mWinAnswer->kind == WinCheckAnswer::eKIND::won) mNoWinShownFor = NO_WIN_NOT_SHOWN;
            } else {
                mOnWinAnswer.clear();
            }
            mWinAsked.clear();
            mNoWinWanted = false;
        }
    }
    if (mNoWinPending && !mIsStageClear && !mIsDealing && mAIRoutine == 0 && !Popup::IsShowing() &&
        !IsCardMoving()) {
        const WinCheckAnswer answer = *mNoWinPending;
        mNoWinPending.reset();
        // Still the position it is about: the moves since then asked again, and their answer comes later.
        if (mWinAnswer && TableForSolver::History(*this) == mWinAnswered) ShowNoWinLeft(answer);
    }
}

void Game::ShowNoWinLeft(const WinCheckAnswer& _answer) {
    const long losing = LosingMove(_answer, mUndoList.size());
    // Shown once for each move that lost the deal; a table without a move left gets the usual notice.
    if (losing == mNoWinShownFor || CheckFail()) return;
    mNoWinShownFor = losing;
    auto* popup = Popup::Make<PopupStageFail>("PopupStageFail");
    popup->Show([this] { Restart(); }, [this] { GoMenu(); }, nullptr);
    popup->SetNoWinLeft(WinCheckText(_answer));
}
