// The result popup.
#include "table/popups/PopupGameResult.h"

#include <cmath>

#include <fmt/format.h>

#include "data/Localize.h"
#include "data/TextId.h"
#include "model/MoveScore.h"
#include "progress/Item.h"
#include "progress/Tutorial.h"
#include "progress/popups/GoodsDisplayer.h"
#include "progress/popups/PopupDoubleReward.h"
#include "progress/popups/PopupParts.h"
#include "progress/popups/TutorialFlow.h"
#include "save/RewardAdsType.h"
#include "save/User.h"
#include "save/UtilBigNumber.h"
#include "save/UtilTime.h"
#include "sound/SndMgr.h"
#include "ui/Loading.h"
#include "ui/PopupLayout.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"

POPUP_FACTORY(PopupGameResult)

namespace {

constexpr float ROW_WIDTH = 500;
constexpr float ROW_HEIGHT = 48;
constexpr float ROW_STEP = 56;
constexpr int REVIEW_FROM_STAGE = 50;
constexpr int BONUS_TICKETS = 2;
constexpr engine::Color GOLD_INK = engine::Color::Rgb(0x8A5A12);
// The bonus deal's mark: a small badge after the caption, as the number beside it is already doubled.
constexpr engine::Color DOUBLE_BADGE = engine::Color::Rgb(0xB23A25);
constexpr engine::Vec2 DOUBLE_SIZE{60, 36};
constexpr int DOUBLE_RADIUS = 18;
constexpr float DOUBLE_GAP = 12;
// The currency bar's own limits of the short number form.
constexpr int GOLD_LIMIT = 1000;
constexpr int TICKET_LIMIT = 1000000;
constexpr const char* COUNT_SOUND = "Sound/se_coin00";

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
        auto* mark = UiStyle::AddRounded(*Panel(), "Double" + std::to_string(i), DOUBLE_SIZE, DOUBLE_BADGE,
                                         DOUBLE_RADIUS);
        mark->SetPosition(0, row->Position().y);
        auto* text = UiStyle::AddLabel(*mark, "Text", TextId::DOUBLE_MARK, UiStyle::SMALL_FONT - 4, {0, 1},
                                       DOUBLE_SIZE, engine::Color::White(), true);
        text->SetWrap(false);
        text->SetBestFit(true, UiStyle::SMALL_FONT - 12);
        mDoubleTexts[i] = mark;
    }

    const float buttons = PopupLayout::ButtonRowY(PANEL_HEIGHT);
    mButtonDouble = PopupParts::AddVideoButton(*Panel(), "Double", TextId::GET_DOUBLE,
                                               {-PopupLayout::PairX(), buttons}, UiStyle::BUTTON_WIDTH);
    mButtonDouble->AddOnClick([this] { ClickDoubleReward(); });
    mButtonDoubleShade = Panel()->FindChild("DoubleShade");
    mButtonMenu = UiStyle::AddButton(*Panel(), "Town", TextId::TOWN, UiStyle::ButtonKind::Confirm,
                                     {PopupLayout::PairX(), buttons});
    mButtonMenu->AddOnClick([this] { ClickBack(); });
}

void PopupGameResult::OnFree() {
    if (Instance == this) Instance = nullptr;
    if (GoodsDisplayer::Exists()) GoodsDisplayer::Instance()->Hide();
    Popup::OnFree();
}

void PopupGameResult::Show(bool _isDouble, int64_t _stage, int _score, float _playTime) {
    Popup::Show(true, nullptr);
    mTitles[0]->SetActive(!_isDouble);
    mTitles[1]->SetActive(_isDouble);
    PlaceDoubleMarks(_isDouble);
    mTextStage->SetText(_isDouble ? Localize::Get(TextId::BONUS_DEAL)
                                  : Localize::Format(TextId::STAGE_NUMBER, _stage));
    mTextScore->SetText(std::to_string(_score));
    mTextTime->SetText(Util::SecToStr(static_cast<int>(_playTime)));
    // The same rule as the table's credit, on the same exact time.
    const int timeBonus = StageClearGold(_playTime, false) - BASE_GOLD;
    mGoldCount = StageClearGold(_playTime, _isDouble);
    mTicketCount = _isDouble ? BONUS_TICKETS : 1;
    mTextBonusGolds[0]->SetText(std::to_string(BASE_GOLD));
    mTextBonusGolds[1]->SetText(fmt::format("+{}", timeBonus));
    mTextTotalGold->SetText(std::to_string(mGoldCount));
    mTextTicket->SetText(std::to_string(mTicketCount));
    // The bar above the popup starts from the goods before this win, which the table has already
    // credited, and counts them in once the popup stands.
    PopupParts::ShowGoodsAbove(*this);
    ShowGoodsShort(mGoldCount, mTicketCount);
}

void PopupGameResult::PlaceDoubleMarks(bool _shown) {
    const char* captions[2] = {"TicketCaption", "TotalGoldCaption"};
    for (int i = 0; i < 2; ++i) {
        engine::Node* mark = mDoubleTexts[i];
        mark->SetActive(_shown);
        auto* caption = dynamic_cast<UITextFont*>(Panel()->FindChild(captions[i]));
        if (!_shown || caption == nullptr) continue;
        // Right after the caption's words, whatever their length in the language shown.
        const float words = std::min(caption->preferredWidth(), caption->Size().x);
        const float left = caption->Position().x - caption->Size().x * 0.5f;
        mark->SetPosition(left + words + DOUBLE_GAP + DOUBLE_SIZE.x * 0.5f, mark->Position().y);
    }
}

void PopupGameResult::ShowGoodsShort(int _goldLeft, int _ticketsLeft) {
    GoodsDisplayer* bar = GoodsDisplayer::Instance();
    bar->SetText(eGOODS_TYPE::gold,
                 Util::BigIntegerToString((Item::Get(eITEM_TYPE::gold) - _goldLeft).ToBig(), GOLD_LIMIT));
    bar->SetText(
        eGOODS_TYPE::ticket,
        Util::BigIntegerToString((Item::Get(eITEM_TYPE::ticket) - _ticketsLeft).ToBig(), TICKET_LIMIT));
}

engine::Routine PopupGameResult::ProcessCountUp() {
    SndMgr::Instance()->PlayEffOneShot(COUNT_SOUND, 1.0f);
    for (int frame = 1; frame < COUNT_UP_FRAMES; ++frame) {
        const float left = 1.f - static_cast<float>(frame) / COUNT_UP_FRAMES;
        // Read from what is held each frame, so a doubling on the way is counted in as well.
        ShowGoodsShort(static_cast<int>(std::lround(mGoldCount * left)),
                       static_cast<int>(std::lround(mTicketCount * left)));
        co_await engine::NextFrame();
    }
    GoodsDisplayer::Instance()->Refresh();
}

void PopupGameResult::OnShow() {
    mCountRoutine = StartRoutine(ProcessCountUp());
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
    // Paid only when the video has been watched to its end; a failed or closed video leaves the
    // offer standing.
    User::ShowRewardVideo(false, eREWARD_ADS_TYPE::game_result_reward_x2, [self] {
        if (PopupGameResult* popup = self.Get()) popup->OnVideoWatched();
    });
}

void PopupGameResult::OnVideoWatched() {
    if (mIsDoubled) return;
    mIsDoubled = true;
    mButtonDouble->SetActive(false);
    if (mButtonDoubleShade != nullptr) mButtonDoubleShade->SetActive(false);
    Item::AddCount(eITEM_TYPE::gold, INT(mGoldCount), true);
    Item::AddCount(eITEM_TYPE::ticket, INT(mTicketCount), true);
    Item::Save();
    mTextTotalGold->SetText(fmt::format("{} x2", mGoldCount));
    mTextTicket->SetText(fmt::format("{} x2", mTicketCount));
    engine::Weak<PopupGameResult> self(this);
    auto* doubled = Popup::Make<PopupDoubleReward>("PopupDoubleReward");
    doubled->Show(mTicketCount, mGoldCount, [self] {
        if (PopupGameResult* popup = self.Get()) popup->ClickBack();
    });
    // The bar stays in sight above the doubled reward, with the new totals.
    PopupParts::ShowGoodsAbove(*doubled);
    if (IsRoutineRunning(mCountRoutine)) StopRoutine(mCountRoutine);
}
