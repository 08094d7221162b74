// One visit of the table: the deal choice, dealing, score and time, the settle check, pausing and leaving.
#include <fmt/format.h>

#include "data/Localize.h"
#include "data/TextId.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "model/MoveScore.h"
#include "progress/Item.h"
#include "progress/Npc.h"
#include "progress/Theme.h"
#include "progress/Tutorial.h"
#include "progress/popups/PopupNpcScript.h"
#include "progress/popups/PopupThemeShop.h"
#include "progress/popups/TutorialFlow.h"
#include "save/User.h"
#include "sound/SndMgr.h"
#include "table/AnimTouch.h"
#include "table/Game.h"
#include "table/GameBg.h"
#include "table/LevelFile.h"
#include "table/TableKeys.h"
#include "table/TableTiming.h"
#include "table/WinCheck.h"
#include "table/popups/PopupAutoComplete.h"
#include "table/popups/PopupPause.h"
#include "table/popups/PopupStageFail.h"
#include "ui/Loading.h"
#include "ui/MobileUtil.h"
#include "ui/Popup.h"
#include "ui/Toast.h"
#include "ui/UITextFont.h"
#include "ui/popups/PopupHowToPlay.h"

namespace {

constexpr engine::Vec2 DOWN{0, -1};
using TableTiming::DEAL_PAUSE_SECONDS;
using TableTiming::NPC_LINE_SECONDS;
using TableTiming::SCORE_POPUP_FRAMES;
using TableTiming::TIMER_FIRST_SECONDS;
using TableTiming::TIMER_STEP_SECONDS;
constexpr int BONUS_SMALL_DEAL_PERCENT = 30;
constexpr float SCORE_POPUP_RISE = 70;
// The townsfolk's mission slot of the special guests' bonus deal.
constexpr int SPECIAL_MISSION = 1;
constexpr const char* BGM_NAME = "bgm_ingame00";
constexpr const char* BGM_PATH = "Sound/bgm_ingame00";

const char SUIT_LETTERS[] = {'?', 'S', 'D', 'H', 'C'};

}  // namespace

// Cards are named by their faces so that scripts can find them: "CardH12" is the Queen of hearts.
void Game::RenameCard(CardObj* _obj) {
    _obj->SetName(
        fmt::format("Card{}{:02}", SUIT_LETTERS[static_cast<int>(_obj->SuitType()) % 5], _obj->Number()));
}

int Game::LevelIdForStage(int64_t _stage) {
    if (_stage <= LIMIT_STAGE_LEVEL) return static_cast<int>(_stage);
    const int64_t span = RANDOM_MAX_STAGE_LEVEL - RANDOM_MIN_STAGE_LEVEL + 1;
    return RANDOM_MIN_STAGE_LEVEL + static_cast<int>((_stage - (LIMIT_STAGE_LEVEL + 1)) % span);
}

std::string Game::PlayTimeText(float _playTime) {
    const int seconds = static_cast<int>(_playTime);
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

void Game::OnInit() {
    WND::OnInit();
    Instance = this;
    BuildLayout();
    RefreshGameBg();
    InitCard();
    ResetBound();
    MobileUtil::AddResolutionChangedListener(BackKeyEvent(this, "ResetBound", [this] { ResetBound(); }));
    // A touch while a hint plays ends the hint first, so the touch reaches the table under it.
    mPressListener = engine::Input::Main().AddPressListener([self = engine::Weak<Game>(this)](engine::Vec2) {
        if (Game* game = self.Get()) game->StopHint();
    });
}

void Game::OnFree() {
    MobileUtil::RemoveResolutionChangedListener(BackKeyEvent(this, "ResetBound", {}));
    engine::Input::Main().RemovePressListener(mPressListener);
    CancelWinCheck();
    mWinCheck.reset();
    if (Instance == this) Instance = nullptr;
    StopAllRoutines();
    mSettleRoutine = mTimerRoutine = mHintRoutine = mAIRoutine = 0;
    EmptyPiles();
    mUndoList.clear();
    mHintCards.clear();
    mDragCards.clear();
    mInitCardObjs.fill(nullptr);
    if (engine::Renderer::HasMain()) engine::Renderer::Main().KeepScaledCopies(false);
    WND::OnFree();
}

void Game::OnStart() {
    // The board and the cards keep their drawn sizes from frame to frame: each is worth scaling once.
    if (engine::Renderer::HasMain()) engine::Renderer::Main().KeepScaledCopies(true);
    ResetBound();
    mAnimTouch->Hide();
    RefreshItems();
    StartRoutine(ProcessGameStart(false));
    SndMgr* sound = SndMgr::Instance();
    if (!sound->IsPlayingBgm(BGM_NAME)) {
        sound->Stop();
        sound->PlayBgm(BGM_PATH, true);
    }
}

void Game::LateUpdate() {
    if (mCardCanvas->Size() != mLaidOutSize) ResetBound();
    RestackPiles();
    PollWinCheck();
}

void Game::InitCard() {
    if (!mInitCardsMade) {
        int index = 0;
        for (int suit = 1; suit <= SUIT_CNT; ++suit) {
            for (int number = CARD_ACE; number <= CARD_KING; ++number)
                mInitCards[index++] = suit * 100 + number;
        }
        mInitCardsMade = true;
    }
    for (int index = 0; index < MAX_CARD_CNT; ++index) {
        CardObj* card = mStockParent->AddChild<CardObj>("Card");
        card->SetListener(this);
        const int code = mInitCards[index];
        card->Set(CardCode::Suit(code), CardCode::Number(code), eLINK_STATUS::stock);
        card->SetPos(mStockParent->WorldPosition());
        RenameCard(card);
        mInitCardObjs[index] = card;
    }
}

CardObj* Game::SetInitCard(int _index, bool _open, eSUIT_TYPE _suit, int _number, eLINK_STATUS _link,
                           engine::Node* _anchor) {
    CardObj* card = mInitCardObjs[_index];
    card->StopAnim();
    card->SetActive(true);
    card->SetParent(_anchor, false);
    card->SetAsLastSibling();
    card->Set(_suit, _number, _link);
    card->IsOpen(_open);
    RenameCard(card);
    return card;
}

void Game::LoadLevel(int _id) {
    LoadLevel(LevelFile::Load(_id), false);
}

void Game::LoadLevel(const Level::Data& _deal, bool _keepFaces) {
    int index = 0;
    auto take = [&](int _code) {
        const int code = CardCode::Closed(_code);
        mInitCards[index] = code;
        return index++;
    };
    for (int group = 0; group < FOUNDATION_CNT; ++group) {
        for (int code : _deal.foundation[group]) {
            FoundationSetLockTail(group, true);
            CardObj* card = SetInitCard(take(code), true, CardCode::Suit(code), CardCode::Number(code),
                                        eLINK_STATUS::foundations, mFoundationParents[group]);
            card->SetPos(mFoundationParents[group]->WorldPosition());
            mFoundationCards[group].push_back(card);
        }
    }
    for (int group = 0; group < TABLEAU_CNT; ++group) {
        const auto& column = _deal.tableau[group];
        for (size_t i = 0; i < column.size(); ++i) {
            const int code = column[i];
            const bool top = i + 1 == column.size();
            const bool open = top || (_keepFaces && CardCode::IsOpen(code));
            const engine::Vec2 position = TableauGetNextPos(group);
            CardObj* card = SetInitCard(take(code), open, CardCode::Suit(code), CardCode::Number(code),
                                        eLINK_STATUS::tableau, mTableauParents[group]);
            card->SetButtonLock(!open);
            card->SetPos(position);
            mTableauCards[group].push_back(card);
        }
    }
    if (_keepFaces) {
        for (int code : _deal.talon) {
            CardObj* card = SetInitCard(take(code), true, CardCode::Suit(code), CardCode::Number(code),
                                        eLINK_STATUS::talon, mTalonParent);
            TalonPush(card, false);
        }
    }
    for (int code : _deal.stock) {
        CardObj* card = SetInitCard(take(code), false, CardCode::Suit(code), CardCode::Number(code),
                                    eLINK_STATUS::stock, mStockParent);
        card->SetPos(mStockParent->WorldPosition());
        mStockCards.push_back(card);
    }
    // A deal of fewer cards (only tests lay such out) leaves the rest out of play.
    for (; index < MAX_CARD_CNT; ++index) mInitCardObjs[index]->SetActive(false);
}

void Game::LayOut(const Level::Data& _deal) {
    StopAllRoutines();
    mSettleRoutine = mTimerRoutine = mHintRoutine = mAIRoutine = 0;
    EmptyPiles();
    mUndoList.clear();
    mHintCards.clear();
    ClearDragCard();
    mIsPause = mIsStageClear = mIsAutoCancel = mIsDealing = false;
    mScore = 0;
    mMoveCount = 0;
    mPlayTime = 0;
    mGameMode = User::GameMode();
    CancelWinCheck();
    LoadLevel(_deal, true);
    SetInputLock(false);
    RefreshScore();
    RefreshMoves();
    RefreshDrawMode();
    RefreshPlayTime();
}

void Game::ChooseLevel() {
    if (IsDoubleMission) {
        // A restart keeps the drawn deal, so the same bonus deal is played again.
        if (mLevelId < 1) {
            auto& random = engine::Random::Shared();
            mLevelId = random.Range(1, 101) <= BONUS_SMALL_DEAL_PERCENT
                           ? random.Range(1, LIMIT_STAGE_LEVEL + 1)
                           : random.Range(RANDOM_MIN_STAGE_LEVEL, RANDOM_MAX_STAGE_LEVEL + 1);
        }
        return;
    }
    mLevelId = LevelIdForStage(Stage);
}

engine::Routine Game::ProcessGameStart(bool _restart) {
    mIsDealing = true;
    SetInputLock(true);
    if (_restart) co_await engine::Until([this] { return !IsCardMoving(); });
    mIsPause = false;
    mIsStageClear = false;
    mResultShown = false;
    mUndoList.clear();
    mIsAutoCancel = false;
    mScore = 0;
    mMoveCount = 0;
    mPlayTime = 0;
    mGameMode = User::GameMode();
    CancelWinCheck();
    mButtonAuto->SetActive(false);
    if (mButtonAutoShade != nullptr) mButtonAutoShade->SetActive(false);

    ChooseLevel();
    EmptyPiles();
    LoadLevel(mLevelId);
    RefreshScore();
    RefreshMoves();
    RefreshDrawMode();
    RefreshPlayTime();
    mTextStage->SetText(IsDoubleMission ? Localize::Get(TextId::BONUS_DEAL)
                                        : Localize::Format(TextId::STAGE_NUMBER, Stage));

    const engine::Vec2 stock = mStockParent->WorldPosition();
    for (auto& column : mTableauCards) {
        for (CardObj* card : column) {
            card->IsOpen(false);
            card->SetButtonLock(true);
            card->SetParent(mMovingCardPenel, true);
            card->SetPos(stock);
        }
    }
    co_await engine::Seconds(DEAL_PAUSE_SECONDS);

    for (int group = 0; group < TABLEAU_CNT; ++group) {
        const auto& column = mTableauCards[group];
        engine::Node* anchor = mTableauParents[group];
        for (size_t i = 0; i < column.size(); ++i) {
            CardObj* card = column[i];
            card->SetAsLastSibling();
            CardMoveTo(card, anchor->WorldPosition() + DOWN * (TABLEAU_OFFSET_Y * static_cast<float>(i)),
                       anchor, true);
            const bool top = i + 1 == column.size();
            card->SetButtonLock(!top);
            if (top) card->PlayAnimOpen();
            co_await engine::NextFrame();
        }
        PlaySound(SOUND_CARD);
    }
    co_await engine::Seconds(DEAL_PAUSE_SECONDS);

    mIsDealing = false;
    SetInputLock(false);
    StartTimer();
    if (!CheckStageClear() && CheckAutoFinish()) {
        mIsAutoCancel = true;
        mButtonAuto->SetActive(true);
        if (mButtonAutoShade != nullptr) mButtonAutoShade->SetActive(true);
    }
    if (_restart) co_return;
    // A pause taken while the cards flew keeps the rules book and the townsperson's line back
    // until it closes, so the back key closes the pause and nothing else.
    if (mIsPause) co_await engine::Until([this] { return !mIsPause; });
    CheckTutorial();
}

// --- score and time -------------------------------------------------------------------------------

void Game::RefreshScore() {
    mTextScore->SetText(std::to_string(mScore));
}

void Game::StartShowAddScore(int _amount, CardObj* _obj, std::string_view _sound) {
    StartRoutine(ProcessShowAddScore(_amount, engine::Weak<CardObj>(_obj), std::string(_sound)));
}

engine::Routine Game::ProcessShowAddScore(int _amount, engine::Weak<CardObj> _obj, std::string _sound) {
    if (mScoreRoutine != 0) StopRoutine(mScoreRoutine);
    mScoreRoutine = 0;
    mAddScore->SetActive(false);
    while (_obj && _obj->IsMoving()) co_await engine::NextFrame();
    if (_amount > 0 && _obj) mScoreRoutine = StartRoutine(ProcessScorePopup(_amount, _obj->GetPos()));
    mScore += _amount;
    RefreshScore();
    PlaySound(_sound);
}

engine::Routine Game::ProcessScorePopup(int _amount, engine::Vec2 _world) {
    mAddScore->SetText(fmt::format("+{}", _amount));
    mAddScore->SetActive(true);
    mAddScore->SetAsLastSibling();
    mAddScore->SetWorldPosition(_world);
    const engine::Vec2 start = mAddScore->Position();
    for (int frame = 1; frame <= SCORE_POPUP_FRAMES; ++frame) {
        const float t = static_cast<float>(frame) / SCORE_POPUP_FRAMES;
        mAddScore->SetPosition(start + engine::Vec2{0, SCORE_POPUP_RISE * t});
        mAddScore->SetAlpha(1.f - t * t);
        co_await engine::NextFrame();
    }
    mAddScore->SetActive(false);
    mScoreRoutine = 0;
}

void Game::StartTimer() {
    mStartTime = engine::Clock::Main().RealTimeSinceStartup();
    if (mTimerRoutine != 0) StopRoutine(mTimerRoutine);
    mTimerRoutine = StartRoutine(ProcessTimer());
}

engine::Routine Game::ProcessTimer() {
    co_await engine::RealSeconds(TIMER_FIRST_SECONDS);
    while (!mIsStageClear) {
        UpdateTimer();
        co_await engine::RealSeconds(TIMER_STEP_SECONDS);
    }
    mTimerRoutine = 0;
}

void Game::UpdateTimer() {
    const double now = engine::Clock::Main().RealTimeSinceStartup();
    // Time under any popup (pause, shop, question) is not play time.
    if (!Popup::IsShowing()) {
        mPlayTime += static_cast<float>(now - mStartTime);
        RefreshPlayTime();
    }
    mStartTime = now;
}

void Game::RefreshPlayTime() {
    mTextTime->SetText(PlayTimeText(mPlayTime));
}

// --- the settle check -----------------------------------------------------------------------------

bool Game::IsCardMoving() const {
    for (const CardObj* card : mInitCardObjs) {
        if (card != nullptr && (card->IsMoving() || card->AnimStatus() != 0)) return true;
    }
    return false;
}

void Game::CheckCardMoving() {
    if (mSettleRoutine != 0) StopRoutine(mSettleRoutine);
    mSettleRoutine = 0;
    mSettleRoutine = StartRoutine(WaitForStopCardMoving());
}

engine::Routine Game::WaitForStopCardMoving() {
    SetInputLock(true);
    // A pile can restart the check while the card it gave up is still between piles (the talon's
    // last card on a tap): judged there, the table would look stuck with that card nowhere.
    co_await engine::NextFrame();
    while (IsCardMoving()) co_await engine::NextFrame();
    mSettleRoutine = 0;
    // Dealing, a hint, a shuffle or the end of the stage hold the lock themselves.
    if (!mIsDealing && !mIsShuffling && mHintRoutine == 0 && !mIsStageClear) SetInputLock(false);
    if (mIsStageClear || mIsDealing || mIsShuffling) co_return;
    if (!CheckAutoFinish()) {
        ShowFailIfStuck();
        AskWhetherWinLeft();
        co_return;
    }
    // The question is pointless once every card is home.
    if (!CheckStageClear() && !mIsAutoCancel) ClickAuto();
}

bool Game::CheckAutoFinish() const {
    for (const auto& column : mTableauCards) {
        if (!column.empty() && !column.front()->GetCard().is_open) return false;
    }
    return true;
}

bool Game::CheckStageClear() {
    for (const auto& pile : mFoundationCards) {
        if (pile.size() != static_cast<size_t>(CARDS_PER_SUIT)) return false;
    }
    StageClear();
    return true;
}

bool Game::CheckFail() {
    if (!mStockCards.empty()) return false;
    // A card may always come back down from a foundation, and that can open the way again.
    for (int group = 0; group < FOUNDATION_CNT; ++group) {
        CardObj* top = FoundationGetTail(group);
        if (top != nullptr && TableauCheckEnableLink(top, false, false)) return false;
    }
    for (CardObj* card : mTalonCards) {
        if (FoundationCheckEnableLink(card, false, false) || TableauCheckEnableLink(card, false, false))
            return false;
    }
    for (int group = 0; group < TABLEAU_CNT; ++group) {
        const auto& column = mTableauCards[group];
        for (size_t i = 0; i + 1 < column.size(); ++i) {
            if (!column[i]->GetCard().is_open) continue;
            const int count = static_cast<int>(column.size() - i);
            if (TableauCheckEnableLinkToTableau(group, static_cast<int>(i), count, false, false))
                return false;
        }
        CardObj* top = TableauGetTail(group);
        if (top != nullptr && top->GetCard().is_open &&
            (FoundationCheckEnableLink(top, false, false) || TableauCheckEnableLink(top, false, false))) {
            return false;
        }
    }
    return true;
}

void Game::ShowFailIfStuck() {
    if (mIsStageClear || mAIRoutine != 0 || Popup::IsShowing() || !CheckFail()) return;
    // Retry deals the same deal again; leaving counts as a played game; closing returns to the table.
    auto* popup = Popup::Make<PopupStageFail>("PopupStageFail");
    popup->Show([this] { Restart(); }, [this] { GoMenu(); }, nullptr);
}

void Game::SetInputLock(bool _on) {
    mInputLock->SetActive(_on);
    if (_on) mInputLock->SetAsLastSibling();
}

bool Game::IsInputLocked() const {
    return mInputLock->IsActiveSelf();
}

// --- pausing, leaving, restarting -----------------------------------------------------------------

void Game::ClickBack() {
    // The back key first puts down what the keyboard holds.
    if (mKeys != nullptr && engine::Input::Main().BackKeyDown() && mKeys->CancelHold()) return;
    if (mIsStageClear || mIsPause || Popup::IsShowing()) return;
    ClickPause();
}

void Game::OnApplicationPause(bool _paused) {
    if (_paused) ClickBack();
}

void Game::OnApplicationQuit() {
    CancelWinCheck();
}

void Game::ClickPause() {
    if (mIsPause || mIsStageClear) return;
    mIsPause = true;
    auto* popup = Popup::Make<PopupPause>("PopupPause");
    popup->Show([this] { Restart(); }, [this] { GoMenu(); }, [this] { mIsPause = false; });
    // Free, and never a move: only whether a win is left, and how far back one is.
    popup->OfferWinCheck([this](PopupPause::Answered _answered) {
        AskWinCheck([_answered = std::move(_answered)](const WinCheckAnswer& _answer) {
            _answered(WinCheckText(_answer));
        });
    });
}

void Game::Restart() {
    CancelWinCheck();
    StopAllRoutines();
    CancelAllCalls();
    mSettleRoutine = mTimerRoutine = mHintRoutine = mAIRoutine = mScoreRoutine = 0;
    if (Toast::Exists()) Toast::Instance()->Hide();
    mHintCards.clear();
    mIsShuffling = false;
    ClearDragCard();
    mAddScore->SetActive(false);
    EmptyPiles();
    StartRoutine(ProcessGameStart(true));
}

void Game::GoMenu() {
    // An abandoned deal counts as played and ends the win streak.
    User::SetPlayCount(User::PlayCount() + 1);
    User::AddModePlay(mGameMode);
    User::SetWinStreak(INT(0));
    User::Save();
    Loading::LoadScene("Menu");
}

void Game::ClickTheme() {
    // A theme picked in the shop dresses the table at once, while the shop is still open.
    auto* shop = Popup::Make<PopupThemeShop>("PopupThemeShop");
    shop->Show(
        eTHEME_TYPE::card,
        [this](eTHEME_TYPE _type) {
            if (_type != eTHEME_TYPE::card) return RefreshGameBg();
            for (CardObj* card : mInitCardObjs) card->ChangeTheme(Theme::Card());
            mCardTemplate->ChangeTheme(Theme::Card());
        },
        nullptr);
}

void Game::RefreshGameBg() {
    mGameBg->Set(Theme::Board() - (Theme::BOARD_THEME_START_ID - 1));
}

void Game::CheckTutorial() {
    if (TutorialFlow::OnNewDeal()) return;
    std::string text;
    const int id = Npc::GetInGameScript(text);
    if (id <= 0 || text.empty()) return;
    // The accepted bonus deal has started: the special townsperson's next offer begins its wait.
    if (Npc::GetOwnerMission(SPECIAL_MISSION) > 0 && Npc::GetMissionStatus(SPECIAL_MISSION) > 0)
        Npc::StartMission(SPECIAL_MISSION);
    Popup::Make<PopupNpcScript>("PopupNpcScript")->Show(id, text, NPC_LINE_SECONDS, nullptr);
}

void Game::PlaySound(std::string_view _path) {
    SndMgr::Instance()->PlayEffOneShot(_path, 1);
}

void Game::Update() {
    if (!engine::Input::Main().PressedThisFrame()) return;
    if (mIsPause || mIsStageClear || Popup::IsShowing()) {
        if (Popup* speech = Popup::Find("PopupNpcScript"); speech != nullptr && speech->IsActiveSelf())
            speech->Hide();
        return;
    }
    mAnimTouch->Show(engine::Input::Main().PointerWorld());
}
