// The opacity pulses.
#include "ui/AlphaChanger.h"

#include "ui/MathUtil.h"

namespace {
constexpr float PI = 3.14159265f;
}

void AlphaChanger::OnEnable() {
    mTime = 0;
    mAlpha = StartAlpha();
    Apply(mAlpha);
}

float AlphaChanger::Step() {
    mAlpha = engine::Lerp(mMinAlpha, mMaxAlpha, Math::Sin(mTime / mDuration * PI));
    mTime += FRAME_DELTA_TIME_FOR_SCALE();
    if (mTime > 1) mTime = 0;
    return mAlpha;
}

void AlphaChanger::Update() {
    Apply(Step());
}

void AlphaChanger::Apply(float _alpha) {
    for (const auto& weak : mSprites) {
        if (auto* sprite = weak.Get()) sprite->SetColor(sprite->GetColor().WithAlpha(_alpha));
    }
    for (const auto& weak : mTexts) {
        if (auto* text = weak.Get()) text->SetColor(text->GetColor().WithAlpha(_alpha));
    }
}

void UIAlphaChanger::Apply(float _alpha) {
    engine::Node* group = mGroup ? mGroup.Get() : this;
    if (group != nullptr) group->SetAlpha(_alpha);
}
