// The result of a won deal: score, time, the gold and ticket the win paid, the currency bar counting
// them in, and the offer to double them.
#pragma once

#include <array>
#include <cstdint>

#include "ui/Popup.h"

class UIButton;
class UITextFont;

class PopupGameResult final : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 740;
    static constexpr int BASE_GOLD = 200;
    // The currency bar counts from the goods before the win up to the goods held in this many frames.
    static constexpr int COUNT_UP_FRAMES = 60;

    static inline PopupGameResult* Instance = nullptr;

    PopupGameResult() : Popup("PopupGameResult") {}
    std::string_view TypeName() const override { return "PopupGameResult"; }
    using Popup::Show;

    // _playTime in seconds as the table counted it: the gold shown is the gold the table credited.
    void Show(bool _isDouble, int64_t _stage, int _score, float _playTime);
    void ClickDoubleReward();
    // Back to town, once the popup has fully appeared.
    void ClickBack() override;

    int GoldCount() const { return mGoldCount; }
    int TicketCount() const { return mTicketCount; }
    bool IsDoubled() const { return mIsDoubled; }
    bool IsCounting() const { return IsRoutineRunning(mCountRoutine); }

protected:
    void OnInit() override;
    void OnFree() override;
    void OnShow() override;

private:
    engine::Routine ProcessCountUp();
    // The bar's texts with _left of this win's reward still to come.
    static void ShowGoodsShort(int _goldLeft, int _ticketsLeft);
    void OnVideoWatched();
    void PlaceDoubleMarks(bool _shown);

    std::array<UITextFont*, 2> mTitles{};
    UITextFont* mTextStage = nullptr;
    UITextFont* mTextScore = nullptr;
    UITextFont* mTextTime = nullptr;
    std::array<UITextFont*, 2> mTextBonusGolds{};
    UITextFont* mTextTicket = nullptr;
    UITextFont* mTextTotalGold = nullptr;
    std::array<engine::Node*, 2> mDoubleTexts{};
    UIButton* mButtonMenu = nullptr;
    UIButton* mButtonDouble = nullptr;
    engine::Node* mButtonDoubleShade = nullptr;
    int mTicketCount = 0;
    int mGoldCount = 0;
    bool mIsDoubled = false;
    uint64_t mCountRoutine = 0;
};
