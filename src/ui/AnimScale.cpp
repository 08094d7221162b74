// The scale pulse and the endless turn.
#include "ui/AnimScale.h"
#include "ui/AnimRotate.h"

void AnimScale::Update() {
    const float half = 0.5f * mDuration;
    mTime += FRAME_DELTA_TIME_FOR_SCALE();
    if (mTime > half) {
        mTime = 0;
        std::swap(mStart, mEnd);
    }
    const float s = engine::Lerp(mStart, mEnd, half > 0 ? mTime / half : 1.f);
    SetScale(engine::Vec2{s, s});
}

void AnimRotate::OnStart() {
    SetRotation(mStartRotation);
    Begin();
}

void AnimRotate::Begin() {
    mStep = 0;
    if (AnglePerSec > 0) {
        // Our rotation runs counter-clockwise, so clockwise on screen is negative.
        mStep = Clockwise ? -static_cast<float>(AnglePerSec) : static_cast<float>(AnglePerSec);
    }
}

void AnimRotate::LateUpdate() {
    if (!IsSelfUpdate || mStep == 0) return;
    mAngle += mStep * FRAME_DELTA_TIME_FOR_SCALE() * TimeScale;
    if (mAngle >= 360 || mAngle <= -360) mAngle = 0;
    SetRotation(mStartRotation + mAngle);
}
