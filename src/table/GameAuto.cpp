// The table finishing a deal by itself: the auto-complete question and run, and the auto-play through
// the hint search (run by the automation command `autoplay`).
#include "engine/Automation.h"
#include "model/MoveScore.h"
#include "table/Game.h"
#include "table/TableAutomation.h"
#include "table/TableTiming.h"
#include "table/popups/PopupAutoComplete.h"

namespace {

using TableTiming::AUTO_CARD_SECONDS;
using TableTiming::AUTO_END_SECONDS;
// How many frames `autoplay` waits for the auto-play, the question and the win before it gives up.
constexpr int AUTOPLAY_FRAME_LIMIT = 60 * 60 * 10;

}  // namespace

void Game::ClickAuto() {
    if (mIsStageClear) return;
    auto* popup = Popup::Make<PopupAutoComplete>("PopupAutoComplete");
    popup->Show(
        [this] {
            if (mTimerRoutine != 0) StopRoutine(mTimerRoutine);
            mTimerRoutine = 0;
            StartRoutine(ProcessAutoComplete());
        },
        [this] {
            mIsAutoCancel = true;
            mButtonAuto->SetActive(true);
            if (mButtonAutoShade != nullptr) mButtonAutoShade->SetActive(true);
        });
}

engine::Routine Game::ProcessAutoComplete() {
    mIsStageClear = true;
    SetInputLock(true);
    std::vector<CardObj*> rest(mTalonCards.begin(), mTalonCards.end());
    rest.insert(rest.end(), mStockCards.rbegin(), mStockCards.rend());
    for (const auto& column : mTableauCards) rest.insert(rest.end(), column.begin(), column.end());
    mTalonCards.clear();
    mStockCards.clear();
    for (auto& column : mTableauCards) column.clear();

    while (!rest.empty()) {
        // The first empty foundation wants an Ace; otherwise the lowest one wants its next card.
        int group = -1;
        for (int f = 0; f < FOUNDATION_CNT; ++f) {
            if (mFoundationCards[f].empty()) {
                group = f;
                break;
            }
            if (group < 0 || mFoundationCards[f].back()->Number() < mFoundationCards[group].back()->Number())
                group = f;
        }
        const CardObj* top = FoundationGetTail(group);
        auto wanted = std::find_if(rest.begin(), rest.end(), [top](const CardObj* _card) {
            if (top == nullptr) return _card->Number() == CARD_ACE;
            return _card->SuitType() == top->SuitType() && _card->Number() == top->Number() + 1;
        });
        if (wanted == rest.end()) break;  // only a deal short of cards gets here
        CardObj* card = *wanted;
        rest.erase(wanted);
        const bool faceDown = !card->IsOpen();
        FoundationPush(group, card);
        if (faceDown) card->PlayAnimOpen();
        co_await engine::Seconds(AUTO_CARD_SECONDS);
        mScore += GetMoveScore(eMOVE_KIND::auto_complete).tap.value_or(0);
        RefreshScore();
        PlaySound(SOUND_CARD);
    }
    PlaySound(SOUND_HOME);
    co_await engine::NextFrame();
    while (IsCardMoving()) co_await engine::NextFrame();
    mIsStageClear = true;
    SetInputLock(true);
    co_await engine::Seconds(AUTO_END_SECONDS);
    StageClear();
}

// --- auto-play ------------------------------------------------------------------------------------

void Game::StartAI() {
    if (mAIRoutine != 0) return;
    IsStopAI = false;
    mAIRoutine = StartRoutine(ProcessAI());
}

bool Game::IsAIRunning() const {
    return mAIRoutine != 0;
}

engine::Routine Game::ProcessAI() {
    int failures = 0;
    if (IsStopAI) {
        mAIRoutine = 0;
        co_return;
    }
    co_await engine::NextFrame();
    while (true) {
        GetEnableMoveCard(mHintCards);
        if (mHintCards.empty()) {
            if (!mTalonCards.empty() || !mStockCards.empty()) {
                if (mStockCards.empty()) ++failures;
                ClickStock();
            } else {
                ++failures;
            }
        } else {
            failures = 0;
            const HintCard& first = mHintCards.front();
            switch (first.target_link) {
                case eLINK_STATUS::foundations:
                    FoundationCheckEnableLink(first.target_group, first.obj, true, true);
                    break;
                case eLINK_STATUS::tableau:
                    if (mHintCards.size() == 1) {
                        TableauCheckEnableLink(first.target_group, first.obj, true, true);
                    } else {
                        int group = -1, index = -1, count = 0;
                        if (TableauGetLinkList(first.obj, group, index, count)) {
                            TableauCheckEnableLinkToTableau(group, index, count, true, true);
                        }
                    }
                    break;
                case eLINK_STATUS::talon:
                case eLINK_STATUS::stock: {
                    bool ignored = false;
                    PopCard(first.obj, ignored);
                    if (first.target_link == eLINK_STATUS::talon) {
                        TalonPush(first.obj, true);
                    } else {
                        StockPush(first.obj, true);
                    }
                    break;
                }
                default:
                    break;
            }
        }
        mHintCards.clear();
        co_await engine::NextFrame();
        while (IsCardMoving()) co_await engine::NextFrame();
        if (CheckAutoFinish() || failures > 1 || IsStopAI) break;
        co_await engine::NextFrame();
    }
    mAIRoutine = 0;
    if (!CheckAutoFinish() && !IsCardMoving()) ShowFailIfStuck();
}

// --- automation -----------------------------------------------------------------------------------

void TableAutomation::Register(engine::Automation& _automation) {
    RegisterWinCheck(_automation);
    _automation.Register("autoplay", [&_automation](const std::vector<std::string>&, const std::string&,
                                                    std::string& _error) {
        Game* game = Game::Instance;
        if (game == nullptr) {
            _error = "autoplay: the card table is not open";
            return false;
        }
        if (!_automation.WaitUntil([game] { return !game->IsDealing(); }, AUTOPLAY_FRAME_LIMIT)) {
            _error = "autoplay: the deal never finished";
            return false;
        }
        game->StartAI();
        if (!_automation.WaitUntil([] { return Game::Instance == nullptr || !Game::Instance->IsAIRunning(); },
                                   AUTOPLAY_FRAME_LIMIT)) {
            _error = "autoplay: the auto-play did not stop";
            return false;
        }
        return true;
    });
}
