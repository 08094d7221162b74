// The animation player base.
#include "ui/Anim.h"

void Anim::Play(const std::string& _name, engine::Vec2 _pos, Callback _onFinish) {
    CancelAllCalls();
    StopAllRoutines();
    mIsPlaying = true;
    mIsPause = false;
    ANIM_NAME = _name;
    SetWorldPosition(_pos);
    mOnFinish = std::move(_onFinish);
    SetActive(true);
}

void Anim::Stop() {
    CancelAllCalls();
    StopAllRoutines();
    mIsPlaying = false;
    if (IsStopHide) SetActive(false);
}

void Anim::OnFinish() {
    Stop();
    Callback onFinish = std::move(mOnFinish);
    mOnFinish = nullptr;
    if (onFinish) onFinish();
}

void Anim::Pause() {
    mIsPause = true;
    OBJ::Pause();
}

void Anim::Resume() {
    mIsPause = false;
    OBJ::Resume();
}
