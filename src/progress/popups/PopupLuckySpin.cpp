// The lucky spin popup.
#include "progress/popups/PopupLuckySpin.h"

#include <cmath>

#include "data/TextId.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "progress/Item.h"
#include "progress/popups/GoodsIcon.h"
#include "progress/popups/PopupParts.h"
#include "progress/popups/WheelArt.h"
#include "save/RewardAdsType.h"
#include "save/User.h"
#include "save/UtilTime.h"
#include "sound/SndMgr.h"
#include "ui/PopupLayout.h"
#include "ui/Timer.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"

POPUP_FACTORY(PopupLuckySpin)

namespace {

constexpr float PANEL_Y = -40;
constexpr float WHEEL_Y = 40;
constexpr float WHEEL_SIZE = 540;
constexpr float PRIZE_RADIUS = 168;
constexpr float PRIZE_ICON = 92;
constexpr float POINTER_W = 72;
constexpr float POINTER_H = 96;
constexpr float RESULT_ICON = 170;
constexpr int TICK_EVERY = LuckyWheel::ANGLE_OFFSET * LuckyWheel::TENTHS;
// Degrees per frame of the shine behind a prize.
constexpr float SHINE_TURN = 0.6f;

}  // namespace

void PopupLuckySpin::OnInit() {
    Popup::OnInit();
    engine::Node& panel = *Panel();
    panel.SetPosition(0, PANEL_Y);
    UiStyle::DressPanel(panel, PANEL_HEIGHT, TextId::LUCKY_SPIN);
    UiStyle::AddCloseButton(panel, PANEL_HEIGHT)->AddOnClick([this] { ClickBack(); });

    // A soft plate under the wheel, and the wheel with its prizes, which turn together.
    auto* plate = panel.AddChild<engine::SpriteNode>("Plate", engine::SpriteStore::Circle(64));
    plate->SetColor(UiStyle::WELL);
    plate->SetSize(WHEEL_SIZE + 40, WHEEL_SIZE + 40);
    plate->SetPosition(0, WHEEL_Y - 6);
    auto* wheel = panel.AddChild<engine::SpriteNode>("Wheel", WheelArt::MakeWheel());
    wheel->SetSize(WHEEL_SIZE, WHEEL_SIZE);
    wheel->SetPosition(0, WHEEL_Y);
    mSpinPanel = wheel;
    // Prizes sit in wheel pixels; the wheel's size scales them with it.
    for (int i = 0; i < LuckyWheel::SEGMENT_CNT; ++i) {
        auto* prize = wheel->AddChild<engine::Node>("Prize" + std::to_string(i));
        const float clockwise =
            static_cast<float>(i * LuckyWheel::ANGLE_OFFSET + LuckyWheel::ANGLE_OFFSET / 2);
        const float rad = clockwise * 3.14159265f / 180.f;
        prize->SetPosition(PRIZE_RADIUS * std::sin(rad), PRIZE_RADIUS * std::cos(rad));
        prize->SetRotation(-clockwise);
        auto* icon = prize->AddChild<GoodsIcon>("Icon", PRIZE_ICON);
        icon->SetPosition(0, 18);
        icon->Set(LuckyWheel::ARR_TYPE[i]);
        auto* count =
            UiStyle::AddLabel(*prize, "Count", 0, 34, {0, -50}, {130, 44}, PopupParts::COUNT_INK, true);
        count->SetWrap(false);
        count->SetOutline(3, engine::Color::White());
        count->SetText(PopupParts::CountText(LuckyWheel::ARR_CNT[i]));
    }
    auto* pointer = panel.AddChild<engine::SpriteNode>("Pointer", WheelArt::MakePointer());
    pointer->SetSize(POINTER_W, POINTER_H);
    pointer->SetPosition(0, WHEEL_Y + WHEEL_SIZE * 0.5f - 18);

    const float y = PopupLayout::ButtonRowY(PANEL_HEIGHT);
    // One group per button state, each holding its button and the button's shade.
    auto* freeGroup = panel.AddChild<engine::Node>("Free");
    freeGroup->SetPosition(0, y);
    UiStyle::AddButton(*freeGroup, "Spin", TextId::FREE_SPIN, UiStyle::ButtonKind::Confirm, {0, 0},
                       UiStyle::BUTTON_WIDE)
        ->AddOnClick([this] { ClickFreeSpin(); });
    mButtonStatus[STATUS_FREE] = freeGroup;

    auto* wait = panel.AddChild<engine::Node>("Wait");
    wait->SetPosition(0, y);
    UiStyle::AddRounded(*wait, "Pill", {UiStyle::BUTTON_WIDE, UiStyle::BUTTON_HEIGHT}, PopupParts::DISABLED,
                        32);
    auto* caption = UiStyle::AddLabel(*wait, "Caption", TextId::NEXT_SPIN_IN, 24, {0, 22},
                                      {UiStyle::BUTTON_WIDE - 30, 34}, UiStyle::BUTTON_INK, true);
    caption->SetWrap(false);
    caption->SetBestFit(true, 18);
    mTextRemainTime = UiStyle::AddLabel(*wait, "Time", 0, 36, {0, -16}, {UiStyle::BUTTON_WIDE - 30, 46},
                                        UiStyle::BUTTON_INK, true);
    mTextRemainTime->SetOutline(2, PopupParts::DISABLED_SHADE);
    mButtonStatus[STATUS_WAIT] = wait;

    auto* videoGroup = panel.AddChild<engine::Node>("Video");
    videoGroup->SetPosition(0, y);
    PopupParts::AddVideoButton(*videoGroup, "Spin", TextId::SPIN_WITH_VIDEO, {0, 0})->AddOnClick([this] {
        ClickWatchAds();
    });
    mButtonStatus[STATUS_VIDEO] = videoGroup;

    // The result covers the wheel; a tap on it (or the back key) puts it away.
    const engine::Vec2 cover{UiStyle::PANEL_WIDTH,
                             PANEL_HEIGHT - UiStyle::RIBBON_HEIGHT + UiStyle::RIBBON_OVERHANG};
    auto* result = panel.AddChild<UIButton>(
        "Result", WheelArt::MakeRoundedBox(static_cast<int>(cover.x), static_cast<int>(cover.y),
                                           UiStyle::PANEL_RADIUS));
    result->SetColor(engine::Color::Rgb(0x2B1D12, 0.8f));
    result->SetSize(cover);
    result->SetPosition(0, -(UiStyle::RIBBON_HEIGHT - UiStyle::RIBBON_OVERHANG) * 0.5f);
    result->AddOnClick([this] { ClickBack(); });
    mGroupResult = result;
    mResultShine = PopupParts::AddShine(*result, 520);
    mResultShine->SetPosition(0, 40);
    auto* title = UiStyle::AddLabel(*result, "Title", TextId::CONGRATULATIONS, UiStyle::TITLE_FONT * 1.2f,
                                    {0, 300}, {UiStyle::PANEL_WIDTH - 40, 80}, PopupParts::GOLD_EDGE, true);
    title->SetOutline(3, engine::Color::Rgb(0x5A3B1C));
    title->SetWrap(false);
    title->SetBestFit(true, UiStyle::BODY_FONT);
    for (int i = 0; i < LuckyWheel::SEGMENT_CNT; ++i) {
        auto* item = result->AddChild<engine::Node>("Item" + std::to_string(i));
        item->SetPosition(0, 40);
        auto* icon = item->AddChild<GoodsIcon>("Icon", RESULT_ICON);
        icon->SetPosition(0, 30);
        icon->Set(LuckyWheel::ARR_TYPE[i]);
        auto* count =
            UiStyle::AddLabel(*item, "Count", 0, 64, {0, -110}, {400, 80}, engine::Color::White(), true);
        count->SetOutline(4, engine::Color::Rgb(0x5A3B1C));
        count->SetText(PopupParts::CountText(LuckyWheel::ARR_CNT[i]));
        mResultItems[i] = item;
    }
    UiStyle::AddLabel(*result, "Hint", TextId::TAP_TO_CONTINUE, UiStyle::SMALL_FONT, {0, -300}, {500, 44},
                      engine::Color::White().WithAlpha(0.85f));
}

void PopupLuckySpin::Show(bool _ani, Callback _onClose) {
    Popup::Show(_ani, std::move(_onClose));
    PopupParts::ShowGoodsAbove(*this);
    mGroupResult->SetActive(false);
    mIsSpinning = false;
    mAngle = LuckyWheel::Normalize(engine::Random::Shared().Range(0, 360) * LuckyWheel::TENTHS);
    ApplyAngle();
    engine::Weak<PopupLuckySpin> self(this);
    Timer::Instance()->AddListener(this, "UpdateTimer", [self] {
        if (PopupLuckySpin* popup = self.Get()) popup->UpdateTimer();
    });
}

void PopupLuckySpin::Hide(bool _ani) {
    Timer::RemoveListener(this, "UpdateTimer");
    PopupParts::ShowGoodsInTown();
    Popup::Hide(_ani);
}

void PopupLuckySpin::OnFree() {
    Timer::RemoveListener(this, "UpdateTimer");
    Popup::OnFree();
}

void PopupLuckySpin::UpdateTimer() {
    int status = STATUS_VIDEO;
    const int remain = User::GetRemainFreeLuckySpinTime();
    if (User::FreeLuckySpinUse() <= 0) {
        status = STATUS_FREE;
    } else if (remain > 0) {
        status = STATUS_WAIT;
        mTextRemainTime->SetText(Util::SecToStr(remain));
    }
    for (int i = 0; i < 3; ++i) mButtonStatus[i]->SetActive(i == status);
}

void PopupLuckySpin::ClickFreeSpin() {
    if (IsLocked() || User::FreeLuckySpinUse() > 0) return;
    User::SetFreeLuckySpinUse(User::FreeLuckySpinUse() + 1);
    User::Save();
    Spin();
}

void PopupLuckySpin::ClickWatchAds() {
    if (IsLocked() || User::GetRemainFreeLuckySpinTime() > 0) return;
    engine::Weak<PopupLuckySpin> self(this);
    User::ShowRewardVideo(false, eREWARD_ADS_TYPE::luckyspin, [self] {
        PopupLuckySpin* popup = self.Get();
        if (popup == nullptr || popup->mIsSpinning) return;
        User::SetFreeLuckySpinTime(engine::Clock::Main().LocalTicks());
        User::Save();
        popup->Spin();
    });
}

void PopupLuckySpin::Spin() {
    UpdateTimer();
    StartRoutine(ProcessSpin());
}

engine::Routine PopupLuckySpin::ProcessSpin() {
    SetLock(true);
    mIsSpinning = true;
    const int k = LuckyWheel::PrizeIndex(engine::Random::Shared().Range(1, 101));
    mLastPrize = k;
    int speed = LuckyWheel::PlanStartSpeed(mAngle, k);
    int travelled = 0;
    for (;;) {
        mAngle = LuckyWheel::Normalize(mAngle - speed);
        ApplyAngle();
        travelled += speed;
        speed -= LuckyWheel::SPEED_STEP;
        while (travelled >= TICK_EVERY) {
            travelled -= TICK_EVERY;
            SndMgr::Instance()->PlayEffOneShot(TICK_SOUND, 1.0f);
        }
        if (speed <= 0) break;
        co_await engine::NextFrame();
    }
    Item::AddCount(LuckyWheel::ARR_TYPE[k], INT(LuckyWheel::ARR_CNT[k]), false);
    Item::Save();
    co_await engine::NextFrame();

    SndMgr::Instance()->PlayEffOneShot(REWARD_SOUND, 1.0f);
    mGroupResult->SetActive(true);
    for (int i = 0; i < LuckyWheel::SEGMENT_CNT; ++i) mResultItems[i]->SetActive(i == k);
    PopupParts::RefreshGoods();
    mIsSpinning = false;
    SetLock(false);
    // The shine turns while the result shows.
    while (mGroupResult->IsActiveSelf()) {
        mResultShine->SetRotation(mResultShine->Rotation() - SHINE_TURN);
        co_await engine::NextFrame();
    }
}

void PopupLuckySpin::ApplyAngle() {
    mSpinPanel->SetRotation(static_cast<float>(mAngle) / LuckyWheel::TENTHS);
}

void PopupLuckySpin::ClickBack() {
    if (IsLocked()) return;
    if (mGroupResult->IsActiveSelf()) {
        mGroupResult->SetActive(false);
        return;
    }
    Popup::ClickBack();
}

int PopupLuckySpin::ButtonStatus() const {
    for (int i = 0; i < 3; ++i)
        if (mButtonStatus[i]->IsActiveSelf()) return i;
    return -1;
}

const std::string& PopupLuckySpin::RemainTimeText() const {
    return mTextRemainTime->text();
}
bool PopupLuckySpin::IsResultShown() const {
    return mGroupResult->IsActiveSelf();
}
