// The clip player.
#include "ui/AnimClip.h"

#include <cmath>

void AnimClip::Play(const std::string& _name, engine::Vec2 _pos, Callback _onFinish) {
    Anim::Play(_name, _pos, std::move(_onFinish));
    mEnabled = true;
    const auto it = mClips.find(_name);
    mClip = it == mClips.end() ? nullptr : &it->second;
    mTime = 0;
    if (mClip != nullptr && mClip->apply) mClip->apply(mTarget ? *mTarget.Get() : *this, 0);
}

void AnimClip::Play(std::function<void(const std::string&)> _onEvent) {
    SetOnEventCallback(std::move(_onEvent));
    Play(ANIM_NAME, WorldPosition(), nullptr);
}

void AnimClip::Stop() {
    Anim::Stop();
    mEnabled = false;
}

void AnimClip::Pause() {
    mEnabled = false;
    mIsPause = true;
}

void AnimClip::Resume() {
    mEnabled = true;
    mIsPause = false;
}

int AnimClip::GetInteger(const std::string& _name) const {
    const auto it = mIntegers.find(_name);
    return it == mIntegers.end() ? 0 : it->second;
}

void AnimClip::OnEvent(const std::string& _name) {
    if (mOnEventCallback) mOnEventCallback(_name);
}

void AnimClip::OnFree() {
    mOnEventCallback = nullptr;
    Anim::OnFree();
}

void AnimClip::Update() {
    if (!mEnabled || !mIsPlaying || mClip == nullptr || mClip->length <= 0) return;
    const Clip* clip = mClip;
    const float length = clip->length;
    const float before = mTime;
    float after = before + FRAME_DELTA_TIME_FOR_SCALE() * Speed;
    const bool ended = !clip->loop && after >= length;
    if (ended) after = length;
    mTime = after;
    engine::Node& target = mTarget ? *mTarget.Get() : *this;
    if (clip->apply) clip->apply(target, clip->loop ? std::fmod(after, length) : after);
    // An event fires when its moment (in every pass of a loop) falls within this frame's step.
    for (const auto& [at, name] : clip->events) {
        const bool passed = clip->loop
                                ? std::floor((after - at) / length) > std::floor((before - at) / length)
                                : before < at && at <= after;
        if (passed || (before == 0 && at == 0)) OnEvent(name);
        if (mClip != clip || !mIsPlaying) return;  // an event played another clip or stopped it
    }
    if (ended) OnFinish();
}
