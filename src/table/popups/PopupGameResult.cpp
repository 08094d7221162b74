// The result popup.
#include "table/popups/PopupGameResult.h"

#include <fmt/format.h>

#include "data/Localize.h"
#include "data/TextId.h"
#include "progress/Item.h"
#include "progress/Tutorial.h"
#include "progress/popups/TutorialFlow.h"
#include "save/RewardAdsType.h"
#include "save/User.h"
#include "save/Util.h"
#include "screens/Loading.h"
#include "table/Game.h"
#include "table/TableTextId.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"
#include "ui/popups/PopupLayout.h"

POPUP_FACTORY(PopupGameResult)

namespace {

constexpr float ROW_WIDTH = 500;
constexpr float ROW_HEIGHT = 48;
constexpr float ROW_STEP = 56;
constexpr int REVIEW_FROM_STAGE = 50;
constexpr int BONUS_TICKETS = 2;
constexpr engine::Color GOLD_INK = engine::Color::Rgb(0xB7791F);
constexpr engine::Color DOUBLE_INK = engine::Color::Rgb(0xE0684B);

// A caption on the left and its value on the right of one row.
UITextFont* AddRow(engine::Node& _panel, const std::string& _name, int _captionId, float _y,
                   bool _strong = false) {
    const float font = _strong ? UiStyle::BODY_FONT + 4 : UiStyle::BODY_FONT;
    auto* caption = UiStyle::AddLabel(_panel, _name + "Caption", _captionId, font, {-ROW_WIDTH * 0.25f, _y},
                                      {ROW_WIDTH * 0.5f, ROW_HEIGHT}, UiStyle::INK_SOFT, _strong);
    caption->SetAlign(engine::TextAlign::Left);
    caption->SetWrap(false);
    caption->SetBestFit(true, UiStyle::SMALL_FONT - 6);
    auto* value = UiStyle::AddLabel(_panel, _name, 0, font, {ROW_WIDTH * 0.25f, _y},
                                    {ROW_WIDTH * 0.5f, ROW_HEIGHT}, _strong ? GOLD_INK : UiStyle::INK, true);
    value->SetAlign(engine::TextAlign::Right);
    value->SetWrap(false);
    return value;
}

}  // namespace

void PopupGameResult::OnInit() {
    Popup::OnInit();
    Instance = this;
    mTitles[0] = UiStyle::DressPanel(*Panel(), PANEL_HEIGHT, TextId::RESULT_TITLE);
    mTitles[1] = UiStyle::AddLabel(*mTitles[0]->Parent(), "BonusTitle", TextId::RESULT_TITLE_BONUS,
                                   UiStyle::TITLE_FONT, mTitles[0]->Position(), mTitles[0]->Size(),
                                   UiStyle::TITLE_INK, true);
    mTitles[1]->SetWrap(false);
    mTitles[1]->SetBestFit(true, UiStyle::SMALL_FONT);
    float y = UiStyle::ContentTop(PANEL_HEIGHT) - UiStyle::GAP - ROW_HEIGHT * 0.5f;
    mTextStage = UiStyle::AddLabel(*Panel(), "Stage", 0, UiStyle::BODY_FONT + 6, {0, y},
                                   {ROW_WIDTH, ROW_HEIGHT + 8}, UiStyle::INK, true);
    y -= ROW_STEP + 10;
    mTextScore = AddRow(*Panel(), "Score", TextId::SCORE, y);
    y -= ROW_STEP;
    mTextTime = AddRow(*Panel(), "Time", TextId::TIME, y);
    y -= ROW_STEP + 16;
    auto* well = Panel()->AddChild<engine::SpriteNode>("Rewards", engine::SpriteStore::RoundedRect(24));
    well->SetColor(UiStyle::WELL);
    well->SetSize(ROW_WIDTH + 40, ROW_STEP * 4 + 24);
    well->SetPosition(0, y - ROW_STEP * 1.5f);
    mTextBonusGolds[0] = AddRow(*Panel(), "ClearReward", TextId::CLEAR_REWARD, y);
    y -= ROW_STEP;
    mTextBonusGolds[1] = AddRow(*Panel(), "TimeBonus", TextId::TIME_BONUS, y);
    y -= ROW_STEP;
    mTextTicket = AddRow(*Panel(), "Ticket", TextId::ITEM_NAME_FIRST + 2, y);
    y -= ROW_STEP;
    mTextTotalGold = AddRow(*Panel(), "TotalGold", TextId::TOTAL, y, true);
    for (int i = 0; i < 2; ++i) {
        UITextFont* row = i == 0 ? mTextTicket : mTextTotalGold;
        auto* mark =
            UiStyle::AddLabel(*Panel(), "Double" + std::to_string(i), TextId::DOUBLE_MARK, UiStyle::BODY_FONT,
                              {ROW_WIDTH * 0.5f + 4, row->Position().y}, {64, ROW_HEIGHT}, DOUBLE_INK, true);
        mark->SetWrap(false);
        mDoubleTexts[i] = mark;
    }
    y -= ROW_STEP;
    mTextBefore = UiStyle::AddLabel(*Panel(), "Before", 0, UiStyle::SMALL_FONT - 4, {0, y},
                                    {ROW_WIDTH, ROW_HEIGHT}, UiStyle::INK_SOFT);
    mTextBefore->SetWrap(false);
    mTextBefore->SetBestFit(true, 16);

    const float buttons = PopupLayout::ButtonRowY(PANEL_HEIGHT);
    mButtonDouble = UiStyle::AddButton(*Panel(), "Double", TextId::GET_DOUBLE, UiStyle::ButtonKind::Neutral,
                                       {-PopupLayout::PairX(), buttons});
    mButtonDouble->AddOnClick([this] { ClickDoubleReward(); });
    mButtonDoubleShade = Panel()->FindChild("DoubleShade");
    mButtonMenu = UiStyle::AddButton(*Panel(), "Town", TextId::TOWN, UiStyle::ButtonKind::Confirm,
                                     {PopupLayout::PairX(), buttons});
    mButtonMenu->AddOnClick([this] { ClickBack(); });
}

void PopupGameResult::OnFree() {
    if (Instance == this) Instance = nullptr;
    Popup::OnFree();
}

void PopupGameResult::Show(bool _isDouble, int64_t _stage, int _score, float _playTime) {
    Popup::Show(true, nullptr);
    mTitles[0]->SetActive(!_isDouble);
    mTitles[1]->SetActive(_isDouble);
    for (engine::Node* mark : mDoubleTexts) mark->SetActive(_isDouble);
    mTextStage->SetText(_isDouble ? Localize::Get(TextId::BONUS_DEAL)
                                  : Localize::Format(TextId::STAGE_NUMBER, _stage));
    mTextScore->SetText(std::to_string(_score));
    mTextTime->SetText(Util::SecToStr(static_cast<int>(_playTime)));
    // The same rule as the table's credit, on the same exact time.
    const int timeBonus = Game::StageClearGold(_playTime, false) - BASE_GOLD;
    mGoldCount = Game::StageClearGold(_playTime, _isDouble);
    mTicketCount = _isDouble ? BONUS_TICKETS : 1;
    mTextBonusGolds[0]->SetText(std::to_string(BASE_GOLD));
    mTextBonusGolds[1]->SetText(fmt::format("+{}", timeBonus));
    mTextTotalGold->SetText(std::to_string(mGoldCount));
    mTextTicket->SetText(std::to_string(mTicketCount));
    // The goods as they stood before this win, which the table has already credited.
    const std::string gold = Util::BigIntegerToString(Item::Get(eITEM_TYPE::gold) - mGoldCount, 1000);
    const std::string tickets = Util::BigIntegerToString(Item::Get(eITEM_TYPE::ticket) - mTicketCount, 1000);
    mTextBefore->SetText(Localize::Format(TableTextId::GOODS_BEFORE, gold, tickets));
}

void PopupGameResult::OnShow() {
    if (TutorialFlow::OnGameResultShown()) return;
    if (User::Stage() > REVIEW_FROM_STAGE && !User::IsReview() && Popup::HasFactory("PopupReview")) {
        Popup::Make<Popup>("PopupReview")->Show();
    }
}

void PopupGameResult::ClickBack() {
    if (!IsReady()) return;
    Loading::LoadScene("Menu");
}

void PopupGameResult::ClickDoubleReward() {
    if (!IsReady() || mIsDoubled) return;
    engine::Weak<PopupGameResult> self(this);
    User::ShowRewardVideo(false, eREWARD_ADS_TYPE::game_result_reward_x2, [self] {
        PopupGameResult* popup = self.Get();
        if (popup == nullptr || popup->mIsDoubled) return;
        popup->mIsDoubled = true;
        Item::AddCount(eITEM_TYPE::gold, INT(popup->mGoldCount), true);
        Item::AddCount(eITEM_TYPE::ticket, INT(popup->mTicketCount), true);
        Item::Save();
        popup->mTextTotalGold->SetText(fmt::format("{} x2", popup->mGoldCount));
        popup->mTextTicket->SetText(fmt::format("{} x2", popup->mTicketCount));
        popup->mButtonDouble->SetActive(false);
        if (popup->mButtonDoubleShade != nullptr) popup->mButtonDoubleShade->SetActive(false);
    });
}
