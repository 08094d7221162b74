// The look shared by every popup and widget: one palette, one spacing table, and the builders
// that put labels, buttons and panels together from them.
#pragma once

#include <string>

#include "engine/Drawables.h"

class UIButton;
class UITextFont;

namespace UiStyle {

using engine::Color;

// Palette.
inline constexpr Color BACKDROP = Color::Rgb(0x000000, 0.62f);
inline constexpr Color PANEL = Color::Rgb(0xFFF7E8);
inline constexpr Color PANEL_EDGE = Color::Rgb(0xC99A5B);
inline constexpr Color RIBBON = Color::Rgb(0x2F7A55);
inline constexpr Color RIBBON_SHADE = Color::Rgb(0x1F5A3D);
inline constexpr Color TITLE_INK = Color::Rgb(0xFFFFFF);
inline constexpr Color INK = Color::Rgb(0x4A3B2A);
inline constexpr Color INK_SOFT = Color::Rgb(0x8A7356);
inline constexpr Color WELL = Color::Rgb(0xF1E3C8);
inline constexpr Color CONFIRM = Color::Rgb(0x4FA84A);
inline constexpr Color CONFIRM_SHADE = Color::Rgb(0x3A7F36);
inline constexpr Color CANCEL = Color::Rgb(0xE0684B);
inline constexpr Color CANCEL_SHADE = Color::Rgb(0xAE4B33);
inline constexpr Color NEUTRAL = Color::Rgb(0x4C8DD6);
inline constexpr Color NEUTRAL_SHADE = Color::Rgb(0x3569A6);
inline constexpr Color BUTTON_INK = Color::Rgb(0xFFFFFF);
inline constexpr Color STAR_ON = Color::Rgb(0xFFC83D);
inline constexpr Color STAR_OFF = Color::Rgb(0xD9CCB4);
inline constexpr Color FELT = Color::Rgb(0x2E7D57);
inline constexpr Color FELT_DARK = Color::Rgb(0x1E5C3F);
inline constexpr Color TOAST_BG = Color::Rgb(0x2B2520, 0.92f);

// Spacing, in reference pixels of the 720 x 1280 canvas.
inline constexpr float PANEL_WIDTH = 620;
inline constexpr float PANEL_RADIUS = 36;
inline constexpr float PANEL_EDGE_WIDTH = 6;
inline constexpr float PADDING = 40;
inline constexpr float RIBBON_HEIGHT = 104;
inline constexpr float RIBBON_OVERHANG = 22;
inline constexpr float TITLE_FONT = 44;
inline constexpr float BODY_FONT = 32;
inline constexpr float SMALL_FONT = 28;
inline constexpr float BUTTON_FONT = 36;
inline constexpr float BUTTON_HEIGHT = 96;
inline constexpr float BUTTON_WIDTH = 250;
inline constexpr float BUTTON_WIDE = 360;
inline constexpr float BUTTON_RADIUS = 28;
inline constexpr float BUTTON_SHADE_DROP = 8;
inline constexpr float BUTTON_GAP = 36;
inline constexpr float CLOSE_SIZE = 76;
inline constexpr float GAP = 24;
inline constexpr float BODY_LINE_SPACING = 1.15f;

enum class ButtonKind { Confirm, Cancel, Neutral };

// Mixes _b into _a by _t (opaque results where both are opaque).
constexpr Color Mix(Color _a, Color _b, float _t) {
    return {_a.r + (_b.r - _a.r) * _t, _a.g + (_b.g - _a.g) * _t, _a.b + (_b.b - _a.b) * _t,
            _a.a + (_b.a - _a.a) * _t};
}

// A rounded box of an opaque colour, patched as below.
engine::SpriteNode* AddRounded(engine::Node& _parent, const std::string& _name, engine::Vec2 _size,
                               Color _color, int _radius);
// Two plain bars of the node's colour across a rounded sprite node (again after its size or colour
// changed). They fill the faint pixel where each corner's curve meets a straight edge, so every
// box's edges run solid up to the curve. Only for boxes drawn opaque: under a fade they overlap.
void PatchSeams(engine::SpriteNode& _node, int _radius);

// A label that follows the language: text id (0 = set by code), size, colour, bold or not.
UITextFont* AddLabel(engine::Node& _parent, const std::string& _name, int _textId, float _fontSize,
                     engine::Vec2 _position, engine::Vec2 _box, Color _color = INK, bool _bold = false);
// A rounded button with a drop shade and a bold label; its listeners are the caller's.
UIButton* AddButton(engine::Node& _parent, const std::string& _name, int _textId, ButtonKind _kind,
                    engine::Vec2 _position, float _width = BUTTON_WIDTH);
// One state of a switch: a pill of a colour with a bold white label, at the parent's origin.
engine::SpriteNode* AddStatePill(engine::Node& _parent, const std::string& _name, int _textId, Color _color,
                                 engine::Vec2 _size);
// The round close mark at the panel's top-right corner.
UIButton* AddCloseButton(engine::Node& _panel, float _panelHeight);
// The panel body: edge, face and title ribbon, sized _height, centred on the parent's origin.
// Returns the title label (text id given, 0 for none).
UITextFont* DressPanel(engine::Node& _panel, float _height, int _titleId);
// The top of the content area under the ribbon, in the panel's units.
float ContentTop(float _panelHeight);

}  // namespace UiStyle
