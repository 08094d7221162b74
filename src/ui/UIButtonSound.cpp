// The button's own sound.
#include "ui/UIButtonSound.h"

#include "ui/UiSound.h"

void UIButtonSound::OnCreate() {
    if (mButton == nullptr) mButton = dynamic_cast<engine::Button*>(Parent());
    if (mButton == nullptr) return;
    mButton->AddOnClick([clip = mAudioClip] { UiSound::Play(clip); });
}
