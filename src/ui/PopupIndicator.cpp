// The busy indicator.
#include "ui/PopupIndicator.h"

#include <cmath>

#include "engine/Texture.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"
#include "ui/UiTextId.h"

POPUP_FACTORY(PopupIndicator)

namespace {

constexpr int SPINNER_DOTS = 10;
constexpr float SPINNER_RADIUS = 56;
constexpr float DOT_SIZE = 26;
constexpr float CARD_WIDTH = 380;
constexpr float CARD_HEIGHT = 300;
constexpr float DEGREES_PER_FRAME = 1.0f;

}  // namespace

PopupIndicator* PopupIndicator::Instance() {
    if (!mInst) mInst = Popup::Make<PopupIndicator>("PopupIndicator");
    return mInst.Get();
}

void PopupIndicator::OnInit() {
    Popup::OnInit();
    mInst = this;
    // The whole screen answers a touch, which only counts once the wait is over.
    auto* touch = Panel()->AddChild<engine::Button>("Touch");
    touch->SetColor(engine::Color::Clear());
    touch->SetSize(6000, 6000);
    touch->AddOnClick([this] { OnTouch(); });

    auto* card = UiStyle::AddRounded(*Panel(), "Card", {CARD_WIDTH, CARD_HEIGHT}, UiStyle::PANEL, 36);
    mImg = card->AddChild<engine::Node>("Spinner");
    mImg->SetPosition(0, 40);
    for (int i = 0; i < SPINNER_DOTS; ++i) {
        const float angle = static_cast<float>(i) * 360.f / SPINNER_DOTS * 3.14159265f / 180.f;
        auto* dot = mImg->AddChild<engine::SpriteNode>("Dot", engine::SpriteStore::Circle(32));
        // The dots fade behind the leading one, so the turn reads as motion.
        dot->SetColor(UiStyle::RIBBON.WithAlpha(1.f - 0.085f * static_cast<float>(i)));
        const float size = DOT_SIZE * (1.f - 0.04f * static_cast<float>(i));
        dot->SetSize(size, size);
        dot->SetPosition(SPINNER_RADIUS * std::cos(angle), SPINNER_RADIUS * std::sin(angle));
    }
    UiStyle::AddLabel(*card, "Message", TextId::PLEASE_WAIT, UiStyle::SMALL_FONT, {0, -80},
                      {CARD_WIDTH - 30, 50}, UiStyle::INK, true);
    mTextCancel = UiStyle::AddLabel(*Panel(), "Cancel", TextId::TAP_TO_CANCEL, UiStyle::SMALL_FONT,
                                    {0, -CARD_HEIGHT * 0.5f - 50}, {600, 50}, UiStyle::TITLE_INK);
    mTextCancel->SetActive(false);
}

void PopupIndicator::OnFree() {
    mOnClick = nullptr;
    Popup::OnFree();
}

void PopupIndicator::OnDestroy() {
    // Gone with its scene (or the application) while up: the next one must be able to show.
    if (mInst.Get() == this) {
        mInst.Reset();
        mIsShowing = false;
    }
    Popup::OnDestroy();
}

void PopupIndicator::Show() {
    if (mIsShowing) return;
    Popup::Show(false, nullptr);
    SetActive(true);
    mIsShowing = true;
    mTime = 0;
    mTextCancel->SetActive(false);
}

void PopupIndicator::Hide() {
    mIsShowing = false;
    Popup::Hide(IsEnableAnimating());
}

void PopupIndicator::Update() {
    if (!mIsShowing) return;
    mTime += 1.0f / 60.0f;
    mImg->SetRotation(mImg->Rotation() - DEGREES_PER_FRAME);
    if (mTime >= MAX_DELAY_SEC && !mTextCancel->IsActiveSelf()) mTextCancel->SetActive(true);
}

void PopupIndicator::OnTouch() {
    if (IsLocked() || !mIsShowing || mTime < MAX_DELAY_SEC) return;
    SetOnClose(mOnClick);
    Hide();
}

void PopupIndicator::ClickBack() {
    if (IsReady() && mTime > MAX_DELAY_SEC) Popup::ClickBack();
}
