// The town screen's keys: Enter plays the centred stage, Left and Right move the stage strip.
#include <vector>

#include "screens/Menu.h"
#include "screens/StageItem.h"
#include "screens/StagePanel.h"
#include "screens/StripScroll.h"
#include "ui/UIButton.h"

void Menu::ClickAccept() {
    if (InputLocked() || mStagePanel == nullptr) return;
    std::vector<StageItem*> items;
    mStagePanel->CollectOfType(items);
    for (StageItem* item : items) {
        // Only the centred button takes presses, as only it takes touches.
        if (!item->IsLock() && item->IsActiveInHierarchy()) {
            item->ButtonBg()->Press();
            return;
        }
    }
}

bool Menu::OnKey(const engine::KeyPress& _key) {
    if (_key.Is(engine::Key::Left) || _key.Is(engine::Key::Right)) {
        if (InputLocked() || mStagePanel == nullptr) return false;
        auto* strip = dynamic_cast<StripScroll*>(mStagePanel->FindChild("Scroll"));
        if (strip == nullptr) return false;
        strip->MoveOnward(_key.key == engine::Key::Right ? 1.f : -1.f);
        return true;
    }
    return WND::OnKey(_key);
}
