// The builders of the shared look.
#include "ui/UiStyle.h"

#include <algorithm>

#include "engine/Texture.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"

namespace UiStyle {

namespace {

struct ButtonColors {
    Color face;
    Color shade;
};

ButtonColors ColorsOf(ButtonKind _kind) {
    switch (_kind) {
        case ButtonKind::Confirm:
            return {CONFIRM, CONFIRM_SHADE};
        case ButtonKind::Cancel:
            return {CANCEL, CANCEL_SHADE};
        case ButtonKind::Neutral:
            break;
    }
    return {NEUTRAL, NEUTRAL_SHADE};
}

constexpr float LABEL_INSET = 24;
constexpr float CLOSE_INSET = 18;
constexpr float CLOSE_MARK_FONT = 44;
constexpr float GLOSS_HEIGHT = 0.42f;
constexpr float GLOSS_ALPHA = 0.16f;
constexpr int BUTTON_RADIUS_PX = 32;

}  // namespace

engine::SpriteNode* AddRounded(engine::Node& _parent, const std::string& _name, engine::Vec2 _size,
                               Color _color, int _radius) {
    auto* box = _parent.AddChild<engine::SpriteNode>(_name, engine::SpriteStore::RoundedRect(_radius));
    box->SetColor(_color);
    box->SetSize(_size);
    PatchSeams(*box, _radius);
    return box;
}

void PatchSeams(engine::SpriteNode& _node, int _radius) {
    constexpr float OVERLAP = 3;
    const engine::Vec2 size = _node.Size();
    const float r = static_cast<float>(_radius);
    const engine::Vec2 sizes[2] = {{size.x - 2 * r + 2 * OVERLAP, size.y},
                                   {size.x, size.y - 2 * r + 2 * OVERLAP}};
    const char* names[2] = {"SeamV", "SeamH"};
    for (int i = 0; i < 2; ++i) {
        auto* bar = dynamic_cast<engine::SpriteNode*>(_node.FindChild(names[i]));
        if (bar == nullptr) {
            bar = _node.AddChild<engine::SpriteNode>(names[i], engine::SpriteStore::White());
            bar->SetSiblingIndex(i);
        }
        bar->SetColor(_node.GetColor());
        bar->SetSize(std::max(0.f, sizes[i].x), std::max(0.f, sizes[i].y));
        // The box's own rectangle may not be centred on its position.
        bar->SetPosition(_node.LocalRect().Center());
    }
}

engine::SpriteNode* AddStatePill(engine::Node& _parent, const std::string& _name, int _textId, Color _color,
                                 engine::Vec2 _size) {
    constexpr float PILL_FONT = 28;
    constexpr float PILL_SMALLEST_FONT = 18;
    auto* pill = AddRounded(_parent, _name, _size, _color, static_cast<int>(_size.y * 0.5f));
    auto* label =
        AddLabel(*pill, "Label", _textId, PILL_FONT, {0, 1}, {_size.x - 16, _size.y - 6}, BUTTON_INK, true);
    label->SetWrap(false);
    label->SetBestFit(true, PILL_SMALLEST_FONT);
    return pill;
}

UITextFont* AddLabel(engine::Node& _parent, const std::string& _name, int _textId, float _fontSize,
                     engine::Vec2 _position, engine::Vec2 _box, Color _color, bool _bold) {
    auto* label = _parent.AddChild<UITextFont>(_name, _textId);
    label->SetPosition(_position);
    label->SetSize(_box);
    label->SetFontSize(_fontSize);
    label->SetColor(_color);
    label->SetWrap(true);
    label->SetBold(_bold);
    label->Refresh();
    return label;
}

UIButton* AddButton(engine::Node& _parent, const std::string& _name, int _textId, ButtonKind _kind,
                    engine::Vec2 _position, float _width) {
    const ButtonColors colors = ColorsOf(_kind);
    // The shade sits under the button and does not dip with it, so a press looks like a push.
    auto* shade =
        AddRounded(_parent, _name + "Shade", {_width, BUTTON_HEIGHT}, colors.shade, BUTTON_RADIUS_PX);
    shade->SetPosition(_position.x, _position.y - BUTTON_SHADE_DROP);
    auto* button = _parent.AddChild<UIButton>(_name, engine::SpriteStore::RoundedRect(BUTTON_RADIUS_PX));
    button->SetColor(colors.face);
    button->SetSize(_width, BUTTON_HEIGHT);
    button->SetPosition(_position);
    PatchSeams(*button, BUTTON_RADIUS_PX);
    auto* gloss = AddRounded(*button, "Gloss", {_width - 16, BUTTON_HEIGHT * GLOSS_HEIGHT},
                             Mix(colors.face, Color::White(), GLOSS_ALPHA), BUTTON_RADIUS_PX - 6);
    gloss->SetPosition(0, BUTTON_HEIGHT * (0.5f - GLOSS_HEIGHT * 0.5f) - 8);
    auto* label = AddLabel(*button, "Label", _textId, BUTTON_FONT, {0, 2},
                           {_width - LABEL_INSET, BUTTON_HEIGHT - 8}, BUTTON_INK, true);
    label->SetWrap(false);
    label->SetBestFit(true, SMALL_FONT);
    label->SetOutline(2, colors.shade);
    button->SetAccept(_kind == ButtonKind::Confirm);
    return button;
}

UIButton* AddCloseButton(engine::Node& _panel, float _panelHeight) {
    const float x = PANEL_WIDTH * 0.5f - CLOSE_SIZE * 0.5f - CLOSE_INSET;
    const float y = _panelHeight * 0.5f - CLOSE_SIZE * 0.5f - CLOSE_INSET + RIBBON_OVERHANG;
    auto* button = _panel.AddChild<UIButton>("Close", engine::SpriteStore::Circle(64));
    button->SetColor(RIBBON_SHADE);
    button->SetSize(CLOSE_SIZE, CLOSE_SIZE);
    button->SetPosition(x, y);
    auto* mark = button->AddChild<engine::TextNode>("Mark", "\xC3\x97");  // multiplication sign
    mark->SetFace({"Font/DejaVuSans-Bold.ttf", 0});
    mark->SetFontSize(CLOSE_MARK_FONT);
    mark->SetColor(TITLE_INK);
    mark->SetSize(CLOSE_SIZE, CLOSE_SIZE);
    mark->SetPosition(0, 3);
    return button;
}

float ContentTop(float _panelHeight) {
    return _panelHeight * 0.5f - RIBBON_HEIGHT + RIBBON_OVERHANG - GAP;
}

UITextFont* DressPanel(engine::Node& _panel, float _height, int _titleId) {
    auto* edge = AddRounded(
        _panel, "Edge", {PANEL_WIDTH + 2 * PANEL_EDGE_WIDTH, _height + 2 * PANEL_EDGE_WIDTH}, PANEL_EDGE, 40);
    edge->SetPosition(0, -PANEL_EDGE_WIDTH);
    auto* face = AddRounded(_panel, "Face", {PANEL_WIDTH, _height}, PANEL, 36);
    // Touches on the panel stop here rather than reaching the backdrop.
    face->SetTouchable(true);

    const float ribbonY = _height * 0.5f - RIBBON_HEIGHT * 0.5f + RIBBON_OVERHANG;
    auto* ribbonShade =
        AddRounded(_panel, "RibbonShade", {PANEL_WIDTH - 40, RIBBON_HEIGHT}, RIBBON_SHADE, 32);
    ribbonShade->SetPosition(0, ribbonY - 6);
    auto* ribbon = AddRounded(_panel, "Ribbon", {PANEL_WIDTH - 40, RIBBON_HEIGHT}, RIBBON, 32);
    ribbon->SetPosition(0, ribbonY);
    if (_titleId <= 0) return nullptr;
    auto* title = AddLabel(*ribbon, "Title", _titleId, TITLE_FONT, {0, 2},
                           {PANEL_WIDTH - 40 - 2 * CLOSE_SIZE - 20, RIBBON_HEIGHT - 12}, TITLE_INK, true);
    title->SetWrap(false);
    title->SetBestFit(true, SMALL_FONT);
    title->SetOutline(2, RIBBON_SHADE);
    return title;
}

}  // namespace UiStyle
