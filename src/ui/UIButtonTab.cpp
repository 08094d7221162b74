// The tab row.
#include "ui/UIButtonTab.h"

void UIButtonTab::AddTab(engine::Button* _button, engine::Node* _unselected, engine::Node* _selected) {
    const int k = static_cast<int>(TabCount());
    mImages.emplace_back(_unselected);
    mImages.emplace_back(_selected);
    if (_button != nullptr) {
        engine::Weak<UIButtonTab> self(this);
        _button->AddOnClick([self, k] {
            if (self) self->Click(k);
        });
    }
}

void UIButtonTab::Set(int _idx) {
    for (size_t k = 0; k < TabCount(); ++k) {
        const bool selected = static_cast<int>(k) == _idx;
        if (auto* off = mImages[2 * k].Get()) off->SetActive(!selected);
        if (auto* on = mImages[2 * k + 1].Get()) on->SetActive(selected);
    }
    if (mOnClick) mOnClick(_idx);
}

void UIButtonTab::Set(int _idx, std::function<void(int)> _onClick) {
    mOnClick = std::move(_onClick);
    Set(_idx);
}
