// The button with its click sound.
#include "ui/UIButton.h"

#include "sound/SndMgr.h"

void UIButton::OnButtonClick() {
    SndMgr::Instance()->PlayEffOneShot(CLICK_SOUND, 1.0f);
    InvokeClick();
}
