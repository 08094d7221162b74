// The reward chest popup.
#include "progress/popups/PopupStageReward.h"

#include <cmath>

#include "data/TextId.h"
#include "progress/Building.h"
#include "progress/Item.h"
#include "progress/StageReward.h"
#include "progress/popups/GoodsDisplayer.h"
#include "progress/popups/GoodsIcon.h"
#include "progress/popups/PopupDoubleReward.h"
#include "progress/popups/PopupParts.h"
#include "save/RewardAdsType.h"
#include "save/SaveRecord.h"
#include "save/User.h"
#include "sound/SndMgr.h"
#include "ui/AnimClip.h"
#include "ui/PopupLayout.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"

POPUP_FACTORY(PopupStageReward)

namespace {

constexpr const char* OPEN_CLIP = "Open";
constexpr const char* POPUP_SOUND = "Sound/se_popup00";
constexpr const char* CHEST_SOUND = "Sound/chest00";
constexpr const char* REWARD_SOUND = "Sound/se_reward00";
constexpr float CHEST_SIZE = 250;
constexpr float CHEST_Y = 10;
constexpr float ITEM_ICON = 150;
constexpr float LID_WAIT = 0.45f;
constexpr float FADE_SECONDS = 0.2f;
constexpr float STEP = 1.f / 60.f;
constexpr float SHINE_TURN = 0.6f;
constexpr int SLOT_CNT = 3;
// The chest wobbles, gathers itself and bursts open at OPEN_AT.
constexpr float CLIP_LENGTH = 1.0f;
constexpr float OPEN_AT = 0.72f;

void PoseChest(engine::Node& _chest, float _t) {
    float rotation = 0, scale = 1, lift = 0;
    if (_t < 0.5f) {
        rotation = 7.f * std::sin(_t * 40.f) * (_t / 0.5f);
    } else if (_t < OPEN_AT) {
        const float k = (_t - 0.5f) / (OPEN_AT - 0.5f);
        scale = 1.f - 0.12f * k;
        lift = -10 * k;
    } else {
        const float k = std::min(1.f, (_t - OPEN_AT) / (CLIP_LENGTH - OPEN_AT));
        scale = 0.88f + 0.32f * std::sin(k * 3.14159265f * 0.5f);
        lift = 24 * k;
        _chest.SetAlpha(1.f - k);
    }
    _chest.SetRotation(rotation);
    _chest.SetScale(scale);
    _chest.SetPosition(0, CHEST_Y + lift);
}

}  // namespace

void PopupStageReward::OnInit() {
    Popup::OnInit();
    engine::Node& panel = *Panel();
    UiStyle::DressPanel(panel, PANEL_HEIGHT, TextId::REWARD_CHEST);
    const float top = UiStyle::ContentTop(PANEL_HEIGHT);
    auto* message =
        UiStyle::AddLabel(panel, "Message", TextId::REWARD_CHEST_MESSAGE, UiStyle::BODY_FONT, {0, top - 44},
                          {UiStyle::PANEL_WIDTH - 2 * UiStyle::PADDING, 90}, UiStyle::INK_SOFT);
    message->SetBestFit(true, 20);
    mShine = PopupParts::AddShine(panel, 440);
    mShine->SetPosition(0, CHEST_Y);
    mImageChest = panel.AddChild<engine::SpriteNode>("Chest");
    mImageChest->SetSize(CHEST_SIZE, CHEST_SIZE);
    mImageChest->SetPosition(0, CHEST_Y);
    mAnimClipChest = panel.AddChild<AnimClip>(mImageChest, "ChestAnim");
    mAnimClipChest->SetPosition(0, CHEST_Y);
    mAnimClipChest->ANIM_NAME = OPEN_CLIP;
    AnimClip::Clip clip;
    clip.length = CLIP_LENGTH;
    clip.apply = PoseChest;
    clip.events = {{OPEN_AT, OPEN_EVENT}};
    mAnimClipChest->AddClip(OPEN_CLIP, std::move(clip));

    mCanvasGroupResult = panel.AddChild<engine::Node>("Result");
    mCanvasGroupResult->SetPosition(0, CHEST_Y);
    mImageItem = mCanvasGroupResult->AddChild<GoodsIcon>("Icon", ITEM_ICON);
    mImageItem->SetPosition(0, 20);
    mTextGainCnt = UiStyle::AddLabel(*mCanvasGroupResult, "Count", 0, 58, {0, -100}, {400, 76},
                                     engine::Color::White(), true);
    mTextGainCnt->SetOutline(4, engine::Color::Rgb(0x5A3B1C));

    const float y = PopupLayout::ButtonRowY(PANEL_HEIGHT);
    PopupParts::AddVideoButton(panel, "Double", TextId::GET_DOUBLE, {-PopupLayout::PairX(), y},
                               UiStyle::BUTTON_WIDTH)
        ->AddOnClick([this] { ClickWatchAds(); });
    UiStyle::AddButton(panel, "Claim", TextId::CLAIM, UiStyle::ButtonKind::Confirm, {PopupLayout::PairX(), y})
        ->AddOnClick([this] { ClickClaim(); });
}

void PopupStageReward::Show(bool _ani, Callback _onClose) {
    (void)_ani;
    int order = 1;
    for (int slot = SLOT_CNT; slot >= 1; --slot)
        if (User::GetRewardStage(slot) == User::Stage() && !User::IsStageReward(slot)) order = slot;
    Show(order, std::move(_onClose));
}

void PopupStageReward::Show(int _order, Callback _onClose) {
    Popup::Show(false, std::move(_onClose));
    PopupParts::ShowGoodsAbove(*this);
    IsProcessing = true;
    mIsDoubled = false;
    mOpened = false;
    mOrder = _order;
    mImageChest->SetSprite(
        engine::SpriteStore::Get("Town/town#chest_" + std::to_string(std::clamp(_order, 1, SLOT_CNT))));
    mAnimClipChest->Stop();
    PoseChest(*mImageChest, 0);
    mImageChest->SetAlpha(1);
    mCanvasGroupResult->SetAlpha(0);
    mShine->SetAlpha(0);

    // The content is the player's from here on, whatever the player does next.
    int32_t value = 0;
    StageReward::GetRandomReward(_order, mItemType, value);
    mItemCount = static_cast<int64_t>(value) * Building::GetStageRewardFactor(mItemType);
    User::SetStageReward(_order, true);
    Item::AddCount(mItemType, INT(mItemCount), false);
    SaveTogether<User, Item>();
    mImageItem->Set(mItemType);
    mTextGainCnt->SetText(PopupParts::BigCountText(mpz_class(static_cast<long>(mItemCount))));
}

void PopupStageReward::OnShow() {
    if (!mOpened) {
        mOpened = true;
        StartRoutine(ProcessOpen());
    }
}

engine::Routine PopupStageReward::ProcessOpen() {
    co_await engine::NextFrame();
    mChestOpened = false;
    mAnimClipChest->Play([this](const std::string& _event) {
        if (_event == OPEN_EVENT) mChestOpened = true;
    });
    SndMgr::Instance()->PlayEffOneShot(POPUP_SOUND, 1.0f);
    co_await engine::Seconds(LID_WAIT);
    SndMgr::Instance()->PlayEffOneShot(CHEST_SOUND, 1.0f);
    co_await engine::Until([this] { return mChestOpened; });
    SndMgr::Instance()->PlayEffOneShot(REWARD_SOUND, 1.0f);
    for (float t = 0; t < FADE_SECONDS; t += STEP) {
        const float a = std::min(1.f, (t + STEP) / FADE_SECONDS);
        mCanvasGroupResult->SetAlpha(a);
        mShine->SetAlpha(a);
        co_await engine::NextFrame();
    }
    mCanvasGroupResult->SetAlpha(1);
    IsProcessing = false;
    // The shine keeps turning behind the prize.
    for (;;) {
        mShine->SetRotation(mShine->Rotation() - SHINE_TURN);
        co_await engine::NextFrame();
    }
}

void PopupStageReward::ClickClaim() {
    if (IsProcessing || IsLocked()) return;
    if (GoodsDisplayer::Exists()) GoodsDisplayer::Instance()->Refresh(ToGoodsType(mItemType));
    PopupParts::ShowGoodsInTown();
    Popup::ClickBack();
}

void PopupStageReward::ClickWatchAds() {
    if (IsProcessing || IsLocked() || mIsDoubled) return;
    engine::Weak<PopupStageReward> self(this);
    User::ShowRewardVideo(false, eREWARD_ADS_TYPE::stage_reward_x2, [self] {
        PopupStageReward* popup = self.Get();
        if (popup == nullptr || popup->mIsDoubled) return;
        popup->mIsDoubled = true;
        Item::AddCount(popup->mItemType, INT(popup->mItemCount), false);
        Item::Save();
        if (GoodsDisplayer::Exists()) GoodsDisplayer::Instance()->Refresh(ToGoodsType(popup->mItemType));
        popup->SetLock(true);
        std::map<eITEM_TYPE, int32_t> pair{{popup->mItemType, static_cast<int32_t>(popup->mItemCount)}};
        Popup::Make<PopupDoubleReward>("PopupDoubleReward")->Show(pair, [self] {
            if (PopupStageReward* owner = self.Get()) {
                PopupParts::ShowGoodsInTown();
                owner->Hide(false);
            }
        });
    });
}

float PopupStageReward::ResultAlpha() const {
    return mCanvasGroupResult->Alpha();
}
