// Spreads a row of items over a panel's width in proportion to their widths at the 720-wide
// reference layout.
#pragma once

#include <vector>

#include "ui/OBJ.h"

class UIAlignPanel : public OBJ {
public:
    static constexpr float REFERENCE_WIDTH = 720;

    struct Target {
        engine::Weak<engine::Node> obj;
        float width = 0;
    };

    // _panel: the node whose width is shared out (this object's parent when null).
    explicit UIAlignPanel(engine::Node* _panel = nullptr, std::string _name = "AlignPanel")
        : OBJ(std::move(_name)), mPanel(_panel) {}
    std::string_view TypeName() const override { return "UIAlignPanel"; }

    void AddTarget(engine::Node* _obj, float _width) {
        mTargets.push_back({engine::Weak<engine::Node>(_obj), _width});
    }
    void Repos();

protected:
    void OnInit() override;
    void OnFree() override;
    void OnEnable() override { Repos(); }

private:
    engine::Weak<engine::Node> mPanel;
    std::vector<Target> mTargets;
};
