// The goods counter.
#include "progress/popups/GoodsCounter.h"

#include "progress/popups/GoodsIcon.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"

namespace {

constexpr float ICON_SHARE = 1.25f;
constexpr float TEXT_SHARE = 0.62f;

}  // namespace

void GoodsCounter::OnCreate() {
    SetSize(mBox);
    UiStyle::AddRounded(*this, "Pill", mBox, mPillColor, static_cast<int>(mBox.y * 0.5f));
    const float icon = mBox.y * ICON_SHARE;
    mIcon = AddChild<GoodsIcon>("Icon", icon);
    mIcon->SetPosition(-mBox.x * 0.5f + icon * 0.38f, 0);
    mText = AddChild<UITextFont>("Count");
    const float left = -mBox.x * 0.5f + icon * 0.8f;
    const float right = mBox.x * 0.5f - mBox.y * 0.25f;
    mText->SetSize(right - left, mBox.y);
    mText->SetPosition((left + right) * 0.5f, 1);
    mText->SetFontSize(mBox.y * TEXT_SHARE);
    mText->SetBold(true);
    mText->SetColor(mInk);
    mText->SetBestFit(true, mBox.y * 0.35f);
}

void GoodsCounter::Set(eITEM_TYPE _type, const std::string& _text) {
    mIcon->Set(_type);
    SetText(_text);
}

void GoodsCounter::SetText(const std::string& _text) {
    mText->SetText(_text);
}
const std::string& GoodsCounter::Text() const {
    return mText->text();
}
eITEM_TYPE GoodsCounter::Type() const {
    return mIcon->Type();
}
