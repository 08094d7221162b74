// The card table: the piles and their moves, dealing, score and time, the settle check, player input,
// the items, auto-complete and auto-play, and the end of a stage.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Widgets.h"
#include "model/Card.h"
#include "model/Level.h"
#include "table/CardObj.h"
#include "table/GameRecords.h"
#include "ui/OBJ.h"

enum class eITEM_TYPE : uint8_t;
struct SolverTable;
struct WinCheckAnswer;
class WinCheck;
class AnimTouch;
class GameBg;
class StageClearMgr;
class TableKeys;
class UITextFont;

class Game final : public WND, public CardTouchListener {
public:
    static constexpr int MAX_CARD_CNT = 52;
    static constexpr int LIMIT_STAGE_LEVEL = 10;
    static constexpr int RANDOM_MIN_STAGE_LEVEL = 1001;
    static constexpr int RANDOM_MAX_STAGE_LEVEL = 1500;
    static constexpr int FOUNDATION_CNT = 4;
    static constexpr int TABLEAU_CNT = 7;
    static constexpr int ITEM_BUTTON_CNT = 3;

    // Set by the screen that opens the table.
    static inline int64_t Stage = 1;
    static inline bool IsDoubleMission = false;
    static inline Game* Instance = nullptr;

    // The deal a stage plays: 1..10 as they are, then 1001..1500 over and over.
    static int LevelIdForStage(int64_t _stage);
    // Text of the play time, minutes not capped: 3665 s -> "61:05".
    static std::string PlayTimeText(float _playTime);

    Game();
    ~Game() override;
    std::string_view TypeName() const override { return "Game"; }

    // --- piles (GamePiles.cpp); `link` carries the move out, `undo` records it ---
    bool FoundationCheckEnableLink(CardObj* _obj, bool _link, bool _undo);
    bool FoundationCheckEnableLink(int _group, CardObj* _obj, bool _link, bool _undo);
    int FoundationGetLinkGroupIndex(CardObj* _obj) const;
    CardObj* FoundationGetTail(int _group) const;
    void FoundationSetLockTail(int _group, bool _lock);
    void FoundationPush(int _group, CardObj* _obj);
    int FoundationPop(CardObj* _obj);
    CardObj* TalonGetTail() const;
    void TalonSetLockTail(bool _lock);
    void TalonPush(CardObj* _obj, bool _ani);
    int TalonPop(CardObj* _obj);
    void StockPush(CardObj* _obj, bool _ani);
    CardObj* StockPop();
    CardObj* TableauGetTail(int _group) const;
    bool TableauCheckEmptyLink(int _group, CardObj* _obj, bool _link, bool _undo);
    bool TableauCheckEmptyLink(CardObj* _obj, bool _link, bool _undo);
    bool TableauCheckEnableLink(CardObj* _obj, bool _link, bool _undo);
    bool TableauCheckEnableLink(int _group, CardObj* _obj, bool _link, bool _undo);
    bool TableauCheckEnableLinkToTableau(int _src, int _index, int _count, bool _link, bool _undo);
    bool TableauCheckEnableLinkToTableau(int _dest, int _src, int _index, int _count, bool _link, bool _undo);
    engine::Vec2 TableauGetNextPos(int _group) const;
    int TableauGetLinkGroupIndex(CardObj* _obj) const;
    bool TableauGetLinkList(CardObj* _obj, int& _group, int& _index, int& _count) const;
    void TableauRemoveLinkList(int _group, int _index, int _count);
    int TableauPop(CardObj* _obj, bool& _prevOpen);
    int PopCard(CardObj* _obj, bool& _prevOpen);
    bool IsTailCard(CardObj* _obj) const;
    void CardMoveTo(CardObj* _obj, engine::Vec2 _position, engine::Node* _parent, bool _check);
    void ClickStock();
    // The piles as the model's card codes, faces as they show: what the move search reads.
    Level::Data PileCodes() const;

    // --- stage play (GamePlay.cpp) ---
    void RefreshScore();
    void StartTimer();
    void RefreshPlayTime();
    void CheckCardMoving();
    bool IsCardMoving() const;
    bool CheckAutoFinish() const;
    bool CheckStageClear();
    bool CheckFail();
    void ClickBack() override;
    void ClickPause();
    void Restart();
    void GoMenu();
    void ClickTheme();
    void RefreshGameBg();
    void ResetBound();

    // --- the end of a stage (GameClear.cpp) ---
    void StageClear();
    void ClickStageClear();

    // --- input (GameInput.cpp) ---
    bool IsDragCard() const override { return mIsDragCard; }
    void ClickCard(CardObj* _obj) override;
    void BeginDragCard(CardObj* _obj, engine::Vec2 _world) override;
    void DragCard(CardObj* _obj, engine::Vec2 _world) override;
    void EndDragCard(CardObj* _obj, engine::Vec2 _world) override;
    void ClickInputLock();
    void ClearDragCard();

    // --- the keyboard (TableKeys.cpp): a focus on the piles, pick-up and drop, the item keys ---
    bool OnKey(const engine::KeyPress& _key) override;
    // Null until the first key.
    TableKeys* Keys() const { return mKeys; }

    // --- items, auto-complete and auto-play (GameItems.cpp, GameAuto.cpp) ---
    void ClickItem(int _index);
    void RefreshItem(eITEM_TYPE _type);
    void RefreshItems();
    void UndoPush(bool _prevOpen, const std::vector<CardObj*>& _objs, eLINK_STATUS _from, int _fromGroup,
                  eLINK_STATUS _to, int _toGroup);
    bool ApplyUndo();
    void GetEnableMoveCard(std::vector<HintCard>& _list);
    bool ApplyHint();
    bool ApplyShuffle();
    void ClickAuto();
    // Plays the deal through the hint search; the automation command `autoplay` runs it.
    void StartAI();
    bool IsAIRunning() const;
    bool IsStopAI = false;

    // --- "can this still be won?" (GameWinCheck.cpp) ---
    // Asks the solver about the position on the table, on its own thread; _onAnswer runs on the table's
    // next frames with the answer, unless the position changed meanwhile. A position asked about before
    // is answered at once.
    void AskWinCheck(std::function<void(const WinCheckAnswer&)> _onAnswer);
    // The answer as the player reads it.
    static std::string WinCheckText(const WinCheckAnswer& _answer);
    bool IsWinCheckBusy() const;
    // The last answer's own time in seconds, below 0 before the first.
    double LastWinCheckSeconds() const;

    // --- what tests and the automation read ---
    const std::array<std::vector<CardObj*>, FOUNDATION_CNT>& FoundationCards() const {
        return mFoundationCards;
    }
    const std::vector<CardObj*>& TalonCards() const { return mTalonCards; }
    const std::vector<CardObj*>& StockCards() const { return mStockCards; }
    const std::array<std::vector<CardObj*>, TABLEAU_CNT>& TableauCards() const { return mTableauCards; }
    const std::array<CardObj*, MAX_CARD_CNT>& Cards() const { return mInitCardObjs; }
    const std::vector<UndoData>& UndoList() const { return mUndoList; }
    const std::vector<HintCard>& HintCards() const { return mHintCards; }
    int Score() const { return mScore; }
    // The player's moves in this deal: each move, draw and turn of the stock, and each undo.
    int MoveCount() const { return mMoveCount; }
    bool IsLeftHanded() const { return mLeftHanded; }
    float PlayTime() const { return mPlayTime; }
    void SetPlayTime(float _seconds) { mPlayTime = _seconds; }
    int LevelId() const { return mLevelId; }
    int GameMode() const { return mGameMode; }
    bool IsPause() const { return mIsPause; }
    bool IsStageClear() const { return mIsStageClear; }
    bool IsAutoCancel() const { return mIsAutoCancel; }
    bool IsDealing() const { return mIsDealing; }
    bool IsInputLocked() const;
    bool IsHintRunning() const { return mHintRoutine != 0; }
    engine::Node* FoundationParent(int _group) const { return mFoundationParents[_group]; }
    engine::Node* TableauParent(int _group) const { return mTableauParents[_group]; }
    engine::Node* TalonParent() const { return mTalonParent; }
    engine::Node* StockParent() const { return mStockParent; }
    // Lays out a deal from lists of card codes, faces and talon as given, without flights (tests set
    // positions up this way).
    void LayOut(const Level::Data& _deal);

protected:
    void OnInit() override;
    void OnFree() override;
    void OnStart() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool _paused) override;
    void OnApplicationQuit() override;

private:
    friend class TableKeys;

    // GameLayout.cpp
    void BuildLayout();
    // The top bar's buttons and texts; the currency bar takes their place over the result.
    void SetHudVisible(bool _visible);

    // GamePiles.cpp
    void RestackPiles();
    engine::Routine ProcessTableauCardMoveTo(int _dest, std::vector<CardObj*> _run,
                                             std::optional<engine::Vec2> _start = std::nullopt);
    void EmptyPiles();

    // GamePlay.cpp
    engine::Routine ProcessGameStart(bool _restart);
    void ChooseLevel();
    void LoadLevel(int _id);
    void LoadLevel(const Level::Data& _deal, bool _keepFaces);
    void InitCard();
    CardObj* SetInitCard(int _index, bool _open, eSUIT_TYPE _suit, int _number, eLINK_STATUS _link,
                         engine::Node* _anchor);
    void StartShowAddScore(int _amount, CardObj* _obj, std::string_view _sound);
    engine::Routine ProcessShowAddScore(int _amount, engine::Weak<CardObj> _obj, std::string _sound);
    engine::Routine ProcessScorePopup(int _amount, engine::Vec2 _world);
    engine::Routine ProcessTimer();
    void UpdateTimer();
    engine::Routine WaitForStopCardMoving();
    void SetInputLock(bool _on);
    void CheckTutorial();
    void PlaySound(std::string_view _path);
    void ShowFailIfStuck();

    // GameClear.cpp
    engine::Routine ProcessStageClear();

    // GameInput.cpp
    bool DropOnFoundation(int _group, eLINK_STATUS _from, int& _score, std::string_view& _sound);
    bool DropOnTableau(int _group, eLINK_STATUS _from, int& _score, std::string_view& _sound);
    void SendBackDragCards();

    // GameItems.cpp
    engine::Routine ProcessHint(std::vector<HintCard> _records);
    engine::Routine ProcessShuffle();
    engine::Routine ProcessAutoComplete();
    void ShowToast(int _textId);
    static void RenameCard(CardObj* _obj);

    // GameAuto.cpp
    engine::Routine ProcessAI();
    void StopHint();
    void PutHintCardsBack();

    // GameWinCheck.cpp
    void PollWinCheck();
    void CancelWinCheck();
    // After a settled move, with the option on: asks in the background whether a win is left.
    void AskWhetherWinLeft();
    void ShowNoWinLeft(const WinCheckAnswer& _answer);
    // GameLayout.cpp
    void RefreshMoves();
    void RefreshDrawMode();

    int mGameMode = 0;
    int mLevelId = 0;
    bool mIsPause = false;
    bool mIsStageClear = false;
    bool mIsAutoCancel = false;
    bool mIsDealing = false;
    bool mIsDragCard = false;
    bool mIsShuffling = false;
    bool mResultShown = false;
    std::array<int, MAX_CARD_CNT> mInitCards{};
    bool mInitCardsMade = false;
    std::array<CardObj*, MAX_CARD_CNT> mInitCardObjs{};
    int mScore = 0;
    int mMoveCount = 0;
    float mPlayTime = 0;
    double mStartTime = 0;

    std::array<std::vector<CardObj*>, FOUNDATION_CNT> mFoundationCards;
    std::vector<CardObj*> mTalonCards;
    std::vector<CardObj*> mStockCards;  // the back is the top
    std::array<std::vector<CardObj*>, TABLEAU_CNT> mTableauCards;

    // The table's options, read when it opens.
    bool mLeftHanded = false;
    bool mShowMoves = false;
    bool mShowDrawMode = false;
    // The way the talon fans out from its anchor: left, or right on a left-handed table.
    engine::Vec2 mTalonFan{-1, 0};

    float TALON_OFFSET_X = 0.45f;
    float TABLEAU_OFFSET_Y = 0.20f;
    float TABLEAU_OPEN_OFFSET_Y = 0.45f;

    // Drag state.
    std::vector<CardObj*> mDragCards;
    int mPrevDragCardTableauGroupIndex = -1;
    int mPrevDragCardTableauIndex = -1;
    engine::Node* mPrevDragCardParent = nullptr;
    engine::Vec2 mStartDragCardPos;
    engine::Vec2 mPrevInputPos;

    std::vector<UndoData> mUndoList;
    std::vector<HintCard> mHintCards;

    uint64_t mSettleRoutine = 0;
    uint64_t mTimerRoutine = 0;
    uint64_t mHintRoutine = 0;
    uint64_t mAIRoutine = 0;
    uint64_t mScoreRoutine = 0;
    int mPressListener = 0;

    // Layout (GameLayout.cpp).
    engine::Canvas* mCardCanvas = nullptr;
    engine::Node* mTop = nullptr;
    engine::Node* mBottom = nullptr;
    engine::Node* mButtonAutoShade = nullptr;
    engine::Vec2 mLaidOutSize;
    std::array<engine::Node*, FOUNDATION_CNT> mFoundationParents{};
    engine::Node* mTalonParent = nullptr;
    engine::Node* mStockParent = nullptr;
    std::array<engine::Node*, TABLEAU_CNT> mTableauParents{};
    engine::Node* mMovingCardPenel = nullptr;
    engine::Node* mDragCardPenel = nullptr;
    engine::Node* mInputLock = nullptr;
    UITextFont* mTextScore = nullptr;
    UITextFont* mTextTime = nullptr;
    UITextFont* mTextStage = nullptr;
    UITextFont* mTextMoves = nullptr;
    UITextFont* mTextDrawMode = nullptr;
    engine::Button* mButtonAuto = nullptr;
    std::array<engine::Node*, ITEM_BUTTON_CNT> mItemPlus{};
    std::array<UITextFont*, ITEM_BUTTON_CNT> mTextItemCnts{};
    UITextFont* mAddScore = nullptr;
    AnimTouch* mAnimTouch = nullptr;
    StageClearMgr* mStageClearMgr = nullptr;
    GameBg* mGameBg = nullptr;
    CardObj* mCardTemplate = nullptr;
    TableKeys* mKeys = nullptr;

    // The win check: the worker, the question under way with the history it asks about, the last answer
    // with the history it is for, and who waits for it.
    std::unique_ptr<WinCheck> mWinCheck;
    uint64_t mWinQuestion = 0;
    std::vector<SolverTable> mWinAsked;
    std::vector<SolverTable> mWinAnswered;
    std::unique_ptr<WinCheckAnswer> mWinAnswer;
    std::vector<std::function<void(const WinCheckAnswer&)>> mOnWinAnswer;
    // The no-win notice: wanted for the question under way, waiting for the table to be free, and the
    // move that lost the deal when it last showed (so that it shows once for it).
    bool mNoWinWanted = false;
    std::unique_ptr<WinCheckAnswer> mNoWinPending;
    long mNoWinShownFor = NO_WIN_NOT_SHOWN;
    static constexpr long NO_WIN_NOT_SHOWN = -2;
};
