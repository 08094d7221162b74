// The daily bonus popup.
#include "progress/popups/PopupDailyBonus.h"

#include "data/Localize.h"
#include "data/TextId.h"
#include "progress/DailyBonus.h"
#include "progress/Item.h"
#include "progress/popups/GoodsIcon.h"
#include "progress/popups/PopupDoubleReward.h"
#include "progress/popups/PopupParts.h"
#include "progress/popups/WheelArt.h"
#include "save/RewardAdsType.h"
#include "save/SaveRecord.h"
#include "save/User.h"
#include "sound/SndMgr.h"
#include "ui/PopupLayout.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"

POPUP_FACTORY(PopupDailyBonus)

namespace {

constexpr float PANEL_Y = -30;
constexpr engine::Vec2 CELL{176, 214};
constexpr engine::Vec2 WIDE_CELL{572, 196};
constexpr float CELL_GAP = 22;
constexpr float HEAD_HEIGHT = 46;
constexpr float ICON = 104;
constexpr float WIDE_ICON = 96;
constexpr float WIDE_STEP = 170;
constexpr float TICK = 86;
constexpr float COUNT_FONT = 32;
constexpr float TICK_WAIT = 0.3f;
constexpr float CLOSE_WAIT = 0.5f;
constexpr float TICK_POP[] = {0.4f, 0.8f, 1.15f, 1.3f, 1.2f, 1.08f, 1.0f};

}  // namespace

void PopupDailyBonus::OnInit() {
    Popup::OnInit();
    engine::Node& panel = *Panel();
    panel.SetPosition(0, PANEL_Y);
    UiStyle::DressPanel(panel, PANEL_HEIGHT, TextId::DAILY_BONUS);
    UiStyle::AddCloseButton(panel, PANEL_HEIGHT)->AddOnClick([this] { ClickBack(); });

    const float top = UiStyle::ContentTop(PANEL_HEIGHT);
    auto* tomorrow =
        UiStyle::AddLabel(panel, "Tomorrow", TextId::DAILY_BONUS_TOMORROW, UiStyle::SMALL_FONT, {0, top - 22},
                          {UiStyle::PANEL_WIDTH - 2 * UiStyle::PADDING, 44}, UiStyle::INK_SOFT);
    tomorrow->SetBestFit(true, 20);
    const float row0 = top - 56 - CELL.y * 0.5f;
    for (int day = 0; day < DAY_CNT - 1; ++day) {
        const int col = day % 3, row = day / 3;
        const engine::Vec2 pos{(static_cast<float>(col) - 1) * (CELL.x + CELL_GAP),
                               row0 - static_cast<float>(row) * (CELL.y + CELL_GAP)};
        BuildCell(panel, day, pos, CELL);
    }
    const float wideY = row0 - 2 * (CELL.y + CELL_GAP) + (CELL.y - WIDE_CELL.y) * 0.5f;
    BuildCell(panel, DAY_CNT - 1, {0, wideY}, WIDE_CELL);

    const float y = PopupLayout::ButtonRowY(PANEL_HEIGHT);
    auto* claim = UiStyle::AddButton(panel, "Claim", TextId::CLAIM, UiStyle::ButtonKind::Confirm,
                                     {PopupLayout::PairX(), y});
    claim->AddOnClick([this] { ClickBack(); });
    auto* twice = PopupParts::AddVideoButton(panel, "Double", TextId::GET_DOUBLE, {-PopupLayout::PairX(), y},
                                             UiStyle::BUTTON_WIDTH);
    twice->AddOnClick([this] { ClickDoubleReward(); });
}

void PopupDailyBonus::BuildCell(engine::Node& _panel, int _day, engine::Vec2 _pos, engine::Vec2 _size) {
    auto* group = _panel.AddChild<engine::Node>("Day" + std::to_string(_day + 1));
    group->SetPosition(_pos);
    mGroups[_day] = group;
    engine::SpriteNode* face =
        PopupParts::AddCell(*group, "Cell", {0, 0}, _size, PopupParts::CELL, UiStyle::PANEL_EDGE);
    mEdges[_day] = face->Parent();
    auto* head = UiStyle::AddRounded(*group, "Head", {_size.x - 12, HEAD_HEIGHT}, PopupParts::CELL_HEAD, 20);
    head->SetPosition(0, _size.y * 0.5f - HEAD_HEIGHT * 0.5f - 6);
    mTextDays[_day] = UiStyle::AddLabel(*head, "Label", 0, UiStyle::SMALL_FONT, {0, 1},
                                        {_size.x - 24, HEAD_HEIGHT - 4}, UiStyle::TITLE_INK, true);
    mTextDays[_day]->SetOutline(2, UiStyle::PANEL_EDGE);
    mTextDays[_day]->SetWrap(false);
    mTextDays[_day]->SetBestFit(true, 18);

    const bool wide = _day == DAY_CNT - 1;
    const int first = wide ? DAY_CNT - 1 : _day;
    const int slots = wide ? 3 : 1;
    const float iconY = wide ? -2.f : 4.f;
    const float textY = wide ? -_size.y * 0.5f + 30 : -_size.y * 0.5f + 32;
    for (int k = 0; k < slots; ++k) {
        const int slot = first + k;
        const float x = wide ? (static_cast<float>(k) - 1) * WIDE_STEP : 0.f;
        mImageIcons[slot] = group->AddChild<GoodsIcon>("Icon" + std::to_string(k), wide ? WIDE_ICON : ICON);
        mImageIcons[slot]->SetPosition(x, iconY);
        mTextCnts[slot] =
            UiStyle::AddLabel(*group, "Count" + std::to_string(k), 0, COUNT_FONT, {x, textY},
                              {wide ? WIDE_STEP - 10 : _size.x - 16, 40}, PopupParts::COUNT_INK, true);
        mTextCnts[slot]->SetWrap(false);
        mTextCnts[slot]->SetBestFit(true, 20);
    }
    auto* shade = group->AddChild<engine::SpriteNode>(
        "Shade", WheelArt::MakeRoundedBox(static_cast<int>(_size.x + 8), static_cast<int>(_size.y + 8),
                                          PopupParts::CELL_RADIUS + 2));
    shade->SetColor(PopupParts::SHADE);
    shade->SetSize(_size.x + 8, _size.y + 8);
    mGammas[_day] = shade;
    mCheckers[_day] = PopupParts::AddTick(*group, "Tick", TICK);
    mCheckers[_day]->SetPosition(0, -6);
}

void PopupDailyBonus::Show(bool _ani, Callback _onClose) {
    Popup::Show(_ani, std::move(_onClose));
    PopupParts::ShowGoodsAbove(*this);
    mIsDoubled = false;
    mToday = ((User::Day() - 1) % DAY_CNT + DAY_CNT) % DAY_CNT;

    std::map<eITEM_TYPE, int32_t> gift;
    for (int day = 0; day < DAY_CNT - 1; ++day) {
        DailyBonus::GetRewardInfo(day + 1, gift);
        if (gift.empty()) continue;
        const auto& [type, count] = *gift.begin();
        mImageIcons[day]->Set(type);
        mTextCnts[day]->SetText(PopupParts::BigCountText(mpz_class(count)));
    }
    DailyBonus::GetRewardInfo(DAY_CNT, gift);
    int slot = DAY_CNT - 1;
    for (const auto& [type, count] : gift) {
        if (slot >= SLOT_CNT) break;
        mImageIcons[slot]->SetActive(true);
        mImageIcons[slot]->Set(type);
        mTextCnts[slot]->SetActive(true);
        mTextCnts[slot]->SetText(PopupParts::CountText(count));
        ++slot;
    }
    // Fewer kinds on day 7: the rest of its slots stay empty and the used ones close up.
    const int used = slot - (DAY_CNT - 1);
    for (int k = 0; k < 3; ++k) {
        const int s = DAY_CNT - 1 + k;
        const float x = (static_cast<float>(k) - (static_cast<float>(used) - 1) * 0.5f) * WIDE_STEP;
        mImageIcons[s]->SetPosition(x, mImageIcons[s]->Position().y);
        mTextCnts[s]->SetPosition(x, mTextCnts[s]->Position().y);
        mImageIcons[s]->SetActive(k < used);
        mTextCnts[s]->SetActive(k < used);
    }

    // Today's gift is the player's from here on, whatever happens next.
    DailyBonus::GetRewardInfo(mToday + 1, mTodayReward);
    for (const auto& [type, count] : mTodayReward) Item::AddCount(type, INT(count), false);
    User::SetIsNewDaily(false);
    SaveTogether<Item, User>();

    for (int day = 0; day < DAY_CNT; ++day) {
        const bool today = day == mToday;
        mCheckers[day]->SetScale(1.f);
        mCheckers[day]->SetActive(day < mToday);
        mGammas[day]->SetActive(!today);
        mTextDays[day]->SetText(today ? Localize::Get(TextId::TODAY)
                                      : Localize::Format(TextId::DAY_NUMBER, day + 1));
        auto* edge = static_cast<engine::SpriteNode*>(mEdges[day]);
        edge->SetColor(today ? PopupParts::GOLD_EDGE : UiStyle::PANEL_EDGE);
        UiStyle::PatchSeams(*edge, PopupParts::CELL_RADIUS + 2);
        edge->SetScale(today ? 1.04f : 1.f);
    }
    mTodayCompleteChecker = mCheckers[mToday];
    mGroups[mToday]->SetAsLastSibling();
}

void PopupDailyBonus::Hide(bool _ani) {
    PopupParts::ShowGoodsInTown();
    Popup::Hide(_ani);
}

void PopupDailyBonus::ClickBack() {
    if (IsLocked()) return;
    SetLock(true);
    StartRoutine(ProcessClose());
}

engine::Routine PopupDailyBonus::ProcessClose() {
    mTodayCompleteChecker->SetActive(false);
    co_await engine::NextFrame();
    mTodayCompleteChecker->SetActive(true);
    StartRoutine(ProcessTick(mTodayCompleteChecker));
    co_await engine::Seconds(TICK_WAIT);
    SndMgr::Instance()->PlayEffOneShot(REWARD_SOUND, 1.0f);
    PopupParts::RefreshGoods();
    co_await engine::RealSeconds(CLOSE_WAIT);
    Hide();
}

engine::Routine PopupDailyBonus::ProcessTick(engine::Node* _tick) {
    for (float scale : TICK_POP) {
        _tick->SetScale(scale);
        co_await engine::NextFrame();
    }
}

void PopupDailyBonus::ClickDoubleReward() {
    if (IsLocked() || mIsDoubled) return;
    engine::Weak<PopupDailyBonus> self(this);
    User::ShowRewardVideo(false, eREWARD_ADS_TYPE::daily_reward_x2, [self] {
        PopupDailyBonus* popup = self.Get();
        if (popup == nullptr || popup->mIsDoubled) return;
        popup->mIsDoubled = true;
        for (const auto& [type, count] : popup->mTodayReward) Item::AddCount(type, INT(count), true);
        Item::Save();
        popup->SetLock(true);
        Popup::Make<PopupDoubleReward>("PopupDoubleReward")->Show(popup->mTodayReward, [self] {
            if (PopupDailyBonus* owner = self.Get()) owner->Hide(false);
        });
    });
}

std::string PopupDailyBonus::SlotText(int _slot) const {
    if (_slot < 0 || _slot >= SLOT_CNT || !mTextCnts[_slot]->IsActiveSelf()) return {};
    return mTextCnts[_slot]->text();
}

eITEM_TYPE PopupDailyBonus::SlotType(int _slot) const {
    if (_slot < 0 || _slot >= SLOT_CNT || !mImageIcons[_slot]->IsActiveSelf()) return eITEM_TYPE::none;
    return mImageIcons[_slot]->Type();
}

bool PopupDailyBonus::IsTickShown(int _day) const {
    return mCheckers[_day]->IsActiveSelf();
}
bool PopupDailyBonus::IsShadeShown(int _day) const {
    return mGammas[_day]->IsActiveSelf();
}
