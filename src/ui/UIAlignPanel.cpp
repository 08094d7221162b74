// The row aligner.
#include "ui/UIAlignPanel.h"

#include "ui/MobileUtil.h"

void UIAlignPanel::OnInit() {
    if (!mPanel) mPanel = Parent();
    MobileUtil::AddResolutionChangedListener(BackKeyEvent(this, "Repos", [this] { Repos(); }));
}

void UIAlignPanel::OnFree() {
    MobileUtil::RemoveResolutionChangedListener(BackKeyEvent(this, "Repos", {}));
}

void UIAlignPanel::Repos() {
    engine::Node* panel = mPanel.Get();
    if (panel == nullptr || !IsActiveInHierarchy() || IsDestroying()) return;
    const float w = panel->Size().x;
    float s = 0;
    for (const auto& target : mTargets) {
        engine::Node* obj = target.obj.Get();
        if (obj == nullptr) continue;
        const float width = w * target.width / REFERENCE_WIDTH;
        obj->SetSize(width, obj->Size().y);
        obj->SetPosition(s, obj->Position().y);
        s += width;
    }
}
