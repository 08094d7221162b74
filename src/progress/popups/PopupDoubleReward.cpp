// The doubled-reward popup.
#include "progress/popups/PopupDoubleReward.h"

#include <fmt/format.h>

#include "data/TextId.h"
#include "progress/popups/GoodsIcon.h"
#include "progress/popups/PopupParts.h"
#include "sound/SndMgr.h"
#include "ui/PopupLayout.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"

POPUP_FACTORY(PopupDoubleReward)

namespace {

constexpr const char* REWARD_SOUND = "Sound/se_reward00";
constexpr float CENTRE_Y = 40;
constexpr float SINGLE_ICON = 150;
constexpr float DAILY_ICON = 110;
constexpr float DAILY_STEP = 180;
constexpr float RESULT_ICON = 90;
constexpr float COUNT_FONT = 46;
// Degrees per frame.
constexpr float SHINE_TURN = 0.6f;

UITextFont* AddCount(engine::Node& _parent, const std::string& _name, engine::Vec2 _pos, float _width,
                     float _font) {
    UITextFont* text = UiStyle::AddLabel(_parent, _name, 0, _font, _pos, {_width, _font * 1.5f},
                                         PopupParts::COUNT_INK, true);
    text->SetWrap(false);
    text->SetBestFit(true, UiStyle::SMALL_FONT * 0.8f);
    text->SetOutline(3, engine::Color::White());
    return text;
}

}  // namespace

void PopupDoubleReward::OnInit() {
    Popup::OnInit();
    engine::Node& panel = *Panel();
    UiStyle::DressPanel(panel, PANEL_HEIGHT, TextId::REWARD_DOUBLED);
    UiStyle::AddLabel(panel, "Caption", TextId::REWARDS_RECEIVED, UiStyle::BODY_FONT,
                      {0, UiStyle::ContentTop(PANEL_HEIGHT) - 24},
                      {UiStyle::PANEL_WIDTH - 2 * UiStyle::PADDING, 48}, UiStyle::INK_SOFT);
    mShine = PopupParts::AddShine(panel, 360);
    mShine->SetPosition(0, CENTRE_Y);

    mGroups[0] = panel.AddChild<engine::Node>("Gift");
    mImageCounterDaily = mGroups[0]->AddChild<engine::Node>("Single");
    mSingleIcon = mImageCounterDaily->AddChild<GoodsIcon>("Icon", SINGLE_ICON);
    mSingleIcon->SetPosition(0, CENTRE_Y + 30);
    mSingleText = AddCount(*mImageCounterDaily, "Count", {0, CENTRE_Y - 80}, 400, COUNT_FONT * 1.2f);
    mDaily7 = mGroups[0]->AddChild<engine::Node>("Several");
    for (int i = 0; i < MAX_DAILY_SLOT; ++i) {
        const float x = (static_cast<float>(i) - 1) * DAILY_STEP;
        mDailyIcons[i] = mDaily7->AddChild<GoodsIcon>("Icon" + std::to_string(i), DAILY_ICON);
        mDailyIcons[i]->SetPosition(x, CENTRE_Y + 24);
        mTextDailyRewards[i] =
            AddCount(*mDaily7, "Count" + std::to_string(i), {x, CENTRE_Y - 64}, DAILY_STEP - 8, COUNT_FONT);
    }

    mGroups[1] = panel.AddChild<engine::Node>("Result");
    const eITEM_TYPE kinds[2] = {eITEM_TYPE::ticket, eITEM_TYPE::gold};
    for (int i = 0; i < 2; ++i) {
        const float x = (i == 0 ? -1.f : 1.f) * 130;
        auto* icon = mGroups[1]->AddChild<GoodsIcon>(i == 0 ? "TicketIcon" : "GoldIcon", RESULT_ICON * 1.3f);
        icon->SetPosition(x, CENTRE_Y + 28);
        icon->Set(kinds[i]);
        mTextResultRewards[i] =
            AddCount(*mGroups[1], i == 0 ? "Tickets" : "Gold", {x, CENTRE_Y - 70}, 240, COUNT_FONT);
    }

    auto* ok = UiStyle::AddButton(panel, "OK", TextId::OK, UiStyle::ButtonKind::Confirm,
                                  {0, PopupLayout::ButtonRowY(PANEL_HEIGHT)}, UiStyle::BUTTON_WIDE);
    ok->AddOnClick([this] { ClickBack(); });
}

void PopupDoubleReward::Update() {
    mShine->SetRotation(mShine->Rotation() - SHINE_TURN);
}

void PopupDoubleReward::Show(const std::map<eITEM_TYPE, int32_t>& _rewards, Callback _onClose) {
    Popup::Show(true, std::move(_onClose));
    mGroups[0]->SetActive(true);
    mGroups[1]->SetActive(false);
    const bool several = _rewards.size() >= 2;
    mDaily7->SetActive(several);
    mImageCounterDaily->SetActive(!several);
    if (several) {
        int slot = 0;
        for (const auto& [type, count] : _rewards) {
            if (slot >= MAX_DAILY_SLOT) break;
            mDailyIcons[slot]->SetActive(true);
            mDailyIcons[slot]->Set(type);
            mTextDailyRewards[slot]->SetActive(true);
            mTextDailyRewards[slot]->SetText(PopupParts::CountText(2 * static_cast<int64_t>(count)));
            ++slot;
        }
        // The pairs stay centred however many there are.
        const float offset = (static_cast<float>(MAX_DAILY_SLOT - slot)) * DAILY_STEP * 0.5f;
        for (int i = 0; i < MAX_DAILY_SLOT; ++i) {
            const float x = (static_cast<float>(i) - 1) * DAILY_STEP + offset;
            mDailyIcons[i]->SetPosition(x, mDailyIcons[i]->Position().y);
            mTextDailyRewards[i]->SetPosition(x, mTextDailyRewards[i]->Position().y);
            if (i >= slot) {
                mDailyIcons[i]->SetActive(false);
                mTextDailyRewards[i]->SetActive(false);
            }
        }
    } else if (!_rewards.empty()) {
        const auto& [type, count] = *_rewards.begin();
        mSingleIcon->Set(type);
        mSingleText->SetText(PopupParts::CountText(2 * static_cast<int64_t>(count)));
    } else {
        mSingleText->SetText(PopupParts::CountText(0));
    }
    SndMgr::Instance()->PlayEffOneShot(REWARD_SOUND, 1.0f);
}

void PopupDoubleReward::Show(int64_t _ticket, int64_t _gold, Callback _onClose) {
    Popup::Show(true, std::move(_onClose));
    mGroups[0]->SetActive(false);
    mGroups[1]->SetActive(true);
    mTextResultRewards[0]->SetText(fmt::format("{}", 2 * _ticket));
    mTextResultRewards[1]->SetText(fmt::format("{}", 2 * _gold));
    SndMgr::Instance()->PlayEffOneShot(REWARD_SOUND, 1.0f);
}

void PopupDoubleReward::ClickBack() {
    if (IsLocked()) return;
    if (!IsResultShown()) {
        Popup::ClickBack();
        return;
    }
    // The table leaves the screen at once: no closing animation.
    SetLock(true);
    RunOnClose();
}

bool PopupDoubleReward::IsResultShown() const {
    return mGroups[1]->IsActiveSelf();
}
const std::string& PopupDoubleReward::SingleText() const {
    return mSingleText->text();
}

std::vector<std::string> PopupDoubleReward::DailyTexts() const {
    std::vector<std::string> texts;
    if (!mDaily7->IsActiveSelf()) return texts;
    for (UITextFont* text : mTextDailyRewards)
        if (text->IsActiveSelf()) texts.push_back(text->text());
    return texts;
}

std::array<std::string, 2> PopupDoubleReward::ResultTexts() const {
    return {mTextResultRewards[0]->text(), mTextResultRewards[1]->text()};
}
