// The card backs: one pattern and one centre medallion per theme, inside a framed card body.
#include "Backs.h"

#include <cmath>
#include <initializer_list>

#include "Paint.h"

namespace cardart {

namespace {

constexpr double FRAME = 5.5;  // width of the plain frame around the pattern
constexpr double INNER_X = BODY_X + FRAME, INNER_Y = BODY_Y + FRAME;
constexpr double INNER_W = BODY_W - 2 * FRAME, INNER_H = BODY_H - 2 * FRAME;
constexpr double CX = BODY_X + BODY_W / 2, CY = BODY_Y + BODY_H / 2;

void InnerPath(cairo_t* _cr) {
    RoundedRect(_cr, INNER_X, INNER_Y, INNER_W, INNER_H, CORNER_RADIUS - 3);
}

void Lattice(cairo_t* _cr, const Rgb& _line, double _step, double _width, double _alpha) {
    SetColor(_cr, _line, _alpha);
    cairo_set_line_width(_cr, _width);
    for (double d = -CARD_H; d < CARD_W + CARD_H; d += _step) {
        cairo_move_to(_cr, d, 0);
        cairo_line_to(_cr, d + CARD_H, CARD_H);
        cairo_move_to(_cr, d, CARD_H);
        cairo_line_to(_cr, d + CARD_H, 0);
    }
    cairo_stroke(_cr);
}

void Star(cairo_t* _cr, double _x, double _y, double _r, int _points, double _inner) {
    for (int i = 0; i < 2 * _points; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / _points;
        const double r = (i % 2 == 0) ? _r : _r * _inner;
        if (i == 0) {
            cairo_move_to(_cr, _x + r * std::cos(angle), _y + r * std::sin(angle));
        } else {
            cairo_line_to(_cr, _x + r * std::cos(angle), _y + r * std::sin(angle));
        }
    }
    cairo_close_path(_cr);
}

void Medallion(cairo_t* _cr, double _rx, double _ry, const Rgb& _fill, const Rgb& _ring) {
    cairo_save(_cr);
    cairo_translate(_cr, CX, CY);
    cairo_scale(_cr, _rx, _ry);
    cairo_arc(_cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(_cr);
    SetColor(_cr, _fill);
    cairo_fill_preserve(_cr);
    SetColor(_cr, _ring);
    cairo_set_line_width(_cr, 1.6);
    cairo_stroke(_cr);
}

// 1: classic navy with a fine lattice and a white star medallion.
void ClassicBack(cairo_t* _cr) {
    const Rgb navy = Rgb::Of(0x1D3F8F), deep = Rgb::Of(0x132A63), light = Rgb::Of(0x6F93E0);
    VerticalGradient(_cr, navy, deep, INNER_Y, INNER_Y + INNER_H);
    cairo_paint(_cr);
    Lattice(_cr, light, 7, 0.8, 0.55);
    Lattice(_cr, Rgb::Of(0xFFFFFF), 14, 0.35, 0.25);
    Medallion(_cr, 20, 26, deep, Rgb::Of(0xFFFFFF));
    SetColor(_cr, Rgb::Of(0xFFFFFF));
    Star(_cr, CX, CY, 13, 8, 0.48);
    cairo_fill(_cr);
    SetColor(_cr, deep);
    cairo_arc(_cr, CX, CY, 3.2, 0, 2 * M_PI);
    cairo_fill(_cr);
}

// 2: a night sky with scattered stars and a crescent moon.
void MidnightBack(cairo_t* _cr) {
    cairo_pattern_t* sky = cairo_pattern_create_radial(CX, CY - 10, 5, CX, CY, 90);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.24, 0.2, 0.46);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.05, 0.05, 0.16);
    cairo_set_source(_cr, sky);
    cairo_paint(_cr);
    cairo_pattern_destroy(sky);
    Dice dice(2);
    for (int i = 0; i < 70; ++i) {
        const double x = dice.Range(INNER_X, INNER_X + INNER_W), y = dice.Range(INNER_Y, INNER_Y + INNER_H);
        const double r = dice.Range(0.35, 1.1);
        cairo_set_source_rgba(_cr, 1, 0.96, 0.82, dice.Range(0.45, 1.0));
        cairo_arc(_cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(_cr);
    }
    const Rgb gold = Rgb::Of(0xF3D27A);
    for (int i = 0; i < 9; ++i) {
        const double x = dice.Range(INNER_X + 6, INNER_X + INNER_W - 6);
        const double y = dice.Range(INNER_Y + 6, INNER_Y + INNER_H - 6);
        if (std::hypot(x - CX, y - CY) < 30) continue;
        SetColor(_cr, gold, 0.95);
        Star(_cr, x, y, dice.Range(2.2, 3.6), 4, 0.35);
        cairo_fill(_cr);
    }
    // The crescent: a disc with a second disc taken out of it.
    cairo_push_group(_cr);
    SetColor(_cr, gold);
    cairo_arc(_cr, CX, CY, 17, 0, 2 * M_PI);
    cairo_fill(_cr);
    cairo_set_operator(_cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(_cr, CX + 8, CY - 5, 15, 0, 2 * M_PI);
    cairo_fill(_cr);
    cairo_pop_group_to_source(_cr);
    cairo_paint(_cr);
    SetColor(_cr, gold);
    Star(_cr, CX + 10, CY + 4, 4.2, 5, 0.42);
    cairo_fill(_cr);
}

void Petal(cairo_t* _cr, double _x, double _y, double _angle, double _len, double _wide) {
    cairo_save(_cr);
    cairo_translate(_cr, _x, _y);
    cairo_rotate(_cr, _angle);
    cairo_move_to(_cr, 0, 0);
    cairo_curve_to(_cr, _wide, -_len * 0.3, _wide, -_len * 0.75, 0, -_len);
    cairo_curve_to(_cr, -_wide, -_len * 0.75, -_wide, -_len * 0.3, 0, 0);
    cairo_close_path(_cr);
    cairo_restore(_cr);
}

// 3: a garden green with a grid of small four-petal flowers and leaves.
void GardenBack(cairo_t* _cr) {
    VerticalGradient(_cr, Rgb::Of(0x2F7D4F), Rgb::Of(0x1C5A37), INNER_Y, INNER_Y + INNER_H);
    cairo_paint(_cr);
    const Rgb leaf = Rgb::Of(0x7CC48F), cream = Rgb::Of(0xFFF4D6), heart = Rgb::Of(0xF2B134);
    const double step = 17;
    for (int row = -1; row < 10; ++row) {
        for (int col = -1; col < 7; ++col) {
            const double x = INNER_X + col * step + (row % 2 == 0 ? 0 : step / 2);
            const double y = INNER_Y + row * step * 0.9;
            SetColor(_cr, leaf, 0.75);
            Petal(_cr, x, y, M_PI / 4, 6.5, 2.6);
            Petal(_cr, x, y, -3 * M_PI / 4, 6.5, 2.6);
            cairo_fill(_cr);
            SetColor(_cr, cream, 0.9);
            for (int p = 0; p < 4; ++p) Petal(_cr, x, y, p * M_PI / 2, 4.6, 2.4);
            cairo_fill(_cr);
            SetColor(_cr, heart);
            cairo_arc(_cr, x, y, 1.1, 0, 2 * M_PI);
            cairo_fill(_cr);
        }
    }
    Medallion(_cr, 21, 27, Rgb::Of(0x1C5A37), cream);
    SetColor(_cr, cream);
    for (int p = 0; p < 8; ++p) Petal(_cr, CX, CY, p * M_PI / 4, 15, 5);
    cairo_fill(_cr);
    SetColor(_cr, heart);
    cairo_arc(_cr, CX, CY, 4.2, 0, 2 * M_PI);
    cairo_fill(_cr);
}

// 4: charcoal with red rings spreading from a central diamond.
void EmberBack(cairo_t* _cr) {
    VerticalGradient(_cr, Rgb::Of(0x2A2A2E), Rgb::Of(0x141416), INNER_Y, INNER_Y + INNER_H);
    cairo_paint(_cr);
    const Rgb red = Rgb::Of(0xED2B2B), ember = Rgb::Of(0xFF8A3D);
    cairo_set_line_width(_cr, 1.1);
    for (int i = 1; i < 16; ++i) {
        SetColor(_cr, red, 0.75 - i * 0.035);
        cairo_save(_cr);
        cairo_translate(_cr, CX, CY);
        cairo_rotate(_cr, M_PI / 4);
        RoundedRect(_cr, -i * 5.2, -i * 5.2, i * 10.4, i * 10.4, 2);
        cairo_restore(_cr);
        cairo_stroke(_cr);
    }
    cairo_pattern_t* glow = cairo_pattern_create_radial(CX, CY, 0, CX, CY, 24);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.45, 0.2, 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.2, 0.1, 0);
    cairo_set_source(_cr, glow);
    cairo_paint(_cr);
    cairo_pattern_destroy(glow);
    cairo_pattern_t* gem = cairo_pattern_create_linear(CX, CY - 16, CX, CY + 16);
    cairo_pattern_add_color_stop_rgb(gem, 0, ember.r, ember.g, ember.b);
    cairo_pattern_add_color_stop_rgb(gem, 1, red.r * 0.8, red.g * 0.8, red.b * 0.8);
    cairo_set_source(_cr, gem);
    cairo_pattern_destroy(gem);
    SuitPath(_cr, 2, CX, CY, 30);
    cairo_fill(_cr);
}

void Fleur(cairo_t* _cr, double _x, double _y, double _s) {
    Petal(_cr, _x, _y + _s * 0.2, 0, _s * 1.1, _s * 0.38);
    Petal(_cr, _x, _y + _s * 0.2, -1.0, _s * 0.85, _s * 0.3);
    Petal(_cr, _x, _y + _s * 0.2, 1.0, _s * 0.85, _s * 0.3);
    cairo_rectangle(_cr, _x - _s * 0.45, _y + _s * 0.18, _s * 0.9, _s * 0.16);
}

// 5: burgundy damask in gold with a crowned centre.
void RoyalBack(cairo_t* _cr) {
    VerticalGradient(_cr, Rgb::Of(0x8E1B36), Rgb::Of(0x5E0F23), INNER_Y, INNER_Y + INNER_H);
    cairo_paint(_cr);
    const Rgb gold = Rgb::Of(0xE2B65B);
    SetColor(_cr, gold, 0.35);
    cairo_set_line_width(_cr, 0.7);
    Lattice(_cr, gold, 16, 0.7, 0.35);
    SetColor(_cr, gold, 0.55);
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 8; ++col) {
            const double x = -8 + col * 16 + (row % 2 == 0 ? 0 : 8);
            const double y = row * 11.3;
            Fleur(_cr, x, y, 4.2);
        }
    }
    cairo_fill(_cr);
    Medallion(_cr, 22, 28, Rgb::Of(0x5E0F23), gold);
    cairo_set_line_width(_cr, 0.8);
    cairo_save(_cr);
    cairo_translate(_cr, CX, CY);
    cairo_scale(_cr, 19, 25);
    cairo_arc(_cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(_cr);
    SetColor(_cr, gold);
    cairo_stroke(_cr);
    EmblemPath(_cr, 13, CX, CY + 9, 26);
}

// 6: teal sea with rows of scalloped waves and a compass star.
void OceanBack(cairo_t* _cr) {
    VerticalGradient(_cr, Rgb::Of(0x1A9AA6), Rgb::Of(0x0C5E74), INNER_Y, INNER_Y + INNER_H);
    cairo_paint(_cr);
    const Rgb foam = Rgb::Of(0xE6FBFF);
    const double r = 7;
    cairo_set_line_width(_cr, 1.0);
    for (int row = 0; row < 22; ++row) {
        const double y = row * r * 0.95;
        const double shift = row % 2 == 0 ? 0 : r;
        for (double x = -2 * r + shift; x < CARD_W + 2 * r; x += 2 * r) {
            SetColor(_cr, foam, 0.22 + 0.18 * ((row % 3) == 0));
            cairo_arc_negative(_cr, x, y, r, M_PI, 0);
            cairo_stroke(_cr);
            SetColor(_cr, foam, 0.12);
            cairo_arc_negative(_cr, x, y, r * 0.55, M_PI, 0);
            cairo_stroke(_cr);
        }
    }
    Medallion(_cr, 21, 21, Rgb::Of(0x0C5E74), foam);
    SetColor(_cr, foam);
    Star(_cr, CX, CY, 17, 4, 0.25);
    cairo_fill(_cr);
    SetColor(_cr, Rgb::Of(0x7FE3EA));
    cairo_save(_cr);
    cairo_translate(_cr, CX, CY);
    cairo_rotate(_cr, M_PI / 4);
    Star(_cr, 0, 0, 10, 4, 0.3);
    cairo_restore(_cr);
    cairo_fill(_cr);
    SetColor(_cr, Rgb::Of(0x0C5E74));
    cairo_arc(_cr, CX, CY, 2.2, 0, 2 * M_PI);
    cairo_fill(_cr);
}

struct BackFrame {
    Rgb frame;
    Rgb edge;
};

const BackFrame FRAMES[] = {
    {Rgb::Of(0xFFFFFF), Rgb::Of(0xB8C2D8)}, {Rgb::Of(0x1B1B3A), Rgb::Of(0x8C86C8)},
    {Rgb::Of(0xFFF8E7), Rgb::Of(0xB9CFA8)}, {Rgb::Of(0x0E0E10), Rgb::Of(0xED2B2B)},
    {Rgb::Of(0xF4E2B8), Rgb::Of(0xB8903F)}, {Rgb::Of(0xF5FCFF), Rgb::Of(0x8CC8D8)},
};

}  // namespace

void DrawBack(cairo_t* _cr, int _theme) {
    const BackFrame& frame = FRAMES[_theme - 1];
    CardShadow(_cr);
    CardBodyPath(_cr);
    SetColor(_cr, frame.frame);
    cairo_fill(_cr);

    cairo_save(_cr);
    InnerPath(_cr);
    cairo_clip(_cr);
    switch (_theme) {
        case 1:
            ClassicBack(_cr);
            break;
        case 2:
            MidnightBack(_cr);
            break;
        case 3:
            GardenBack(_cr);
            break;
        case 4:
            EmberBack(_cr);
            break;
        case 5:
            RoyalBack(_cr);
            break;
        default:
            OceanBack(_cr);
            break;
    }
    cairo_restore(_cr);

    InnerPath(_cr);
    SetColor(_cr, frame.edge, 0.9);
    cairo_set_line_width(_cr, 0.9);
    cairo_stroke(_cr);
    CardBodyPath(_cr);
    SetColor(_cr, frame.edge);
    cairo_set_line_width(_cr, 0.7);
    cairo_stroke(_cr);
}

}  // namespace cardart
