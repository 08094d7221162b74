// A row of tabs: two pictures per tab (2k unselected, 2k + 1 selected), one selected at a time.
#pragma once

#include <functional>
#include <vector>

#include "engine/Widgets.h"
#include "ui/OBJ.h"

class UIButtonTab : public OBJ {
public:
    explicit UIButtonTab(std::string _name = "Tabs") : OBJ(std::move(_name)) {}
    std::string_view TypeName() const override { return "UIButtonTab"; }

    // A tab: its button (bound to Click(k)) and its two pictures.
    void AddTab(engine::Button* _button, engine::Node* _unselected, engine::Node* _selected);
    size_t TabCount() const { return mImages.size() / 2; }
    engine::Node* Image(size_t _i) const { return _i < mImages.size() ? mImages[_i].Get() : nullptr; }

    void Set(int _idx);
    void Set(int _idx, std::function<void(int)> _onClick);
    void SetOnClick(std::function<void(int)> _onClick) { mOnClick = std::move(_onClick); }
    void Click(int _idx) { Set(_idx); }

protected:
    void OnFree() override { mOnClick = nullptr; }

private:
    std::vector<engine::Weak<engine::Node>> mImages;
    std::function<void(int)> mOnClick;
};
