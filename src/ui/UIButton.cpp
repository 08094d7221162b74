// The button with its click sound.
#include "ui/UIButton.h"

#include "ui/UiSound.h"

void UIButton::OnButtonClick() {
    UiSound::Play(CLICK_SOUND);
    InvokeClick();
}
