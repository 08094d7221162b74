// The end of a won stage: everything the win records, the cards flying off, the show and the result.
#include <fmt/format.h>

#include "engine/PreferenceStore.h"
#include "model/MoveScore.h"
#include "platform/AnalyticsMgr.h"
#include "progress/Achievement.h"
#include "progress/Item.h"
#include "progress/Quest.h"
#include "progress/Tutorial.h"
#include "save/User.h"
#include "table/Game.h"
#include "table/StageClearMgr.h"
#include "table/TableLayout.h"
#include "table/TableTiming.h"
#include "table/popups/PopupGameResult.h"

namespace {

constexpr float HIDE_RISE = 1000;
using TableTiming::FOUNDATION_GAP_SECONDS;

}  // namespace

void Game::StageClear() {
    const int64_t before = User::Stage();
    mIsStageClear = true;
    SetInputLock(true);
    const int multiplier = IsDoubleMission ? WIN_BONUS_MULTIPLIER : 1;
    if (!IsDoubleMission) User::SetStage(Stage + 1);
    User::SetPlayCount(User::PlayCount() + 1);
    User::SetWinStreak(User::WinStreak() + 1);
    User::AddModePlay(mGameMode);
    User::AddModeWin(mGameMode, static_cast<int64_t>(mPlayTime), mMoveCount);
    User::Save();

    Item::AddCount(eITEM_TYPE::ticket, INT(multiplier), false);
    Item::AddCount(eITEM_TYPE::gold, INT(StageClearGold(mPlayTime, IsDoubleMission)), false);
    Item::Save();
    Quest::AddProgress(eQUEST_TYPE::win, 1);
    Quest::Save();
    Achievement::AddProgress(eACHIEVEMENT_TYPE::win, INT(1));
    Achievement::SetProgress(eACHIEVEMENT_TYPE::win_streak, User::WinStreak() - 1);
    Achievement::Save();
    if (!Tutorial::IsComplete(eTUTORIAL_TYPE::prologue)) {
        Tutorial::SetComplete(eTUTORIAL_TYPE::prologue, true);
        Tutorial::Save();
    }
    engine::PreferenceStore::Main().Flush();
    User::ReportLeaderboards([](bool) {});
    if (User::Stage() > before) User::SendEvent(eTRACKING_TYPE::stage_clear, std::to_string(User::Stage()));
    StartRoutine(ProcessStageClear());
}

engine::Routine Game::ProcessStageClear() {
    const float rise = HIDE_RISE * (TABLEAU_OPEN_OFFSET_Y / TableLayout::TABLEAU_OPEN_OFFSET_Y);
    // From the table's outer edge inwards: the left on a right-handed table, the right on a left-handed one.
    for (int step = 0; step < FOUNDATION_CNT; ++step) {
        if (step > 0) co_await engine::Seconds(FOUNDATION_GAP_SECONDS);
        auto& pile = mFoundationCards[mLeftHanded ? FOUNDATION_CNT - 1 - step : step];
        while (!pile.empty()) {
            CardObj* card = pile.back();
            pile.pop_back();
            card->SetButtonLock(true);
            card->SetParent(mMovingCardPenel, true);
            card->MoveToHide(card->GetPos() + engine::Vec2{0, rise});
        }
    }
    co_await engine::NextFrame();
    while (IsCardMoving()) co_await engine::NextFrame();
    mStageClearMgr->Show(mCardTemplate);
}

void Game::ClickStageClear() {
    if (mResultShown) return;
    mResultShown = true;
    mStageClearMgr->Finish();
    SetHudVisible(false);
    auto* popup = Popup::Make<PopupGameResult>("PopupGameResult");
    popup->Show(IsDoubleMission, Stage, mScore, mPlayTime);
}
