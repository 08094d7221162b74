// The button's own sound.
#include "ui/UIButtonSound.h"

#include "sound/SndMgr.h"

void UIButtonSound::OnCreate() {
    if (mButton == nullptr) mButton = dynamic_cast<engine::Button*>(Parent());
    if (mButton == nullptr) return;
    mButton->AddOnClick([clip = mAudioClip] { SndMgr::Instance()->PlayEffOneShot(clip, 1.0f); });
}
