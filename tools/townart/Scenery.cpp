// The town's sky, the hills and trees behind it, and the ground it stands on, by day and by night.
#include <cmath>

#include "Pictures.h"

namespace townart {
namespace {

// A profile that repeats every _w units, for layers that tile side by side.
double Wave(double _x, double _w, const double* _amp, int _n, double _phase) {
    double y = 0;
    for (int k = 0; k < _n; ++k) y += _amp[k] * std::sin(2 * M_PI * (k + 1) * _x / _w + _phase * (k + 1));
    return y;
}

void Cloud(cairo_t* _cr, double _x, double _y, double _s, const Rgb& _c, double _alpha) {
    const double puffs[5][3] = {{0, 0, 30}, {34, -14, 36}, {72, -4, 30}, {100, 6, 22}, {-26, 8, 20}};
    cairo_new_path(_cr);
    for (const auto& p : puffs) {
        cairo_new_sub_path(_cr);
        cairo_arc(_cr, _x + p[0] * _s, _y + p[1] * _s, p[2] * _s, 0, 2 * M_PI);
    }
    cairo_rectangle(_cr, _x - 26 * _s, _y, 126 * _s, 28 * _s);
    SetColor(_cr, _c, _alpha);
    cairo_fill(_cr);
    // The underside in the cloud's own shade.
    cairo_rectangle(_cr, _x - 26 * _s, _y + 14 * _s, 126 * _s, 14 * _s);
    SetColor(_cr, _c.Shade(-0.12), _alpha * 0.6);
    cairo_fill(_cr);
}

}  // namespace

void DrawSky(cairo_t* _cr, bool _night, double _w, double _h) {
    cairo_rectangle(_cr, 0, 0, _w, _h);
    if (_night)
        VerticalGradient(_cr, Rgb::Of(0x0B1434), Rgb::Of(0x3B4F86), 0, _h);
    else
        VerticalGradient(_cr, Rgb::Of(0x4FA8E6), Rgb::Of(0xD8F1FB), 0, _h);
    if (!_night) return;
    Dice dice(7);
    for (int i = 0; i < 160; ++i) {
        const double x = dice.Range(0, _w), y = dice.Range(0, _h * 0.7), r = dice.Range(0.6, 1.8);
        cairo_arc(_cr, x, y, r, 0, 2 * M_PI);
        SetColor(_cr, Rgb::Of(0xFFF6D8), dice.Range(0.35, 0.95) * (1 - y / _h));
        cairo_fill(_cr);
    }
}

void DrawSkyDeco(cairo_t* _cr, Emoji& _emoji, bool _night, double _w, double _h) {
    (void)_emoji;
    const double sx = _w * 0.2, sy = _h * 0.22;
    cairo_pattern_t* glow = cairo_pattern_create_radial(sx, sy, 0, sx, sy, 170);
    if (_night) {
        cairo_pattern_add_color_stop_rgba(glow, 0, 0.85, 0.9, 1, 0.35);
        cairo_pattern_add_color_stop_rgba(glow, 1, 0.85, 0.9, 1, 0);
    } else {
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.96, 0.75, 0.8);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.96, 0.75, 0);
    }
    cairo_set_source(_cr, glow);
    cairo_arc(_cr, sx, sy, 170, 0, 2 * M_PI);
    cairo_fill(_cr);
    cairo_pattern_destroy(glow);
    if (_night) {
        // A crescent: the moon less a disc shifted toward the light's far side.
        cairo_push_group(_cr);
        cairo_arc(_cr, sx, sy, 44, 0, 2 * M_PI);
        SetColor(_cr, Rgb::Of(0xFFF3C4));
        cairo_fill(_cr);
        cairo_set_operator(_cr, CAIRO_OPERATOR_CLEAR);
        cairo_arc(_cr, sx + 22, sy - 12, 40, 0, 2 * M_PI);
        cairo_fill(_cr);
        cairo_pop_group_to_source(_cr);
        cairo_paint(_cr);
        Dice dice(11);
        for (int i = 0; i < 9; ++i) {
            const double x = dice.Range(0.3, 0.98) * _w, y = dice.Range(0.05, 0.6) * _h,
                         s = dice.Range(10, 18);
            for (int k = 0; k < 2; ++k) {
                cairo_save(_cr);
                cairo_translate(_cr, x, y);
                cairo_rotate(_cr, k * M_PI / 2);
                cairo_scale(_cr, s, s * 0.18);
                cairo_arc(_cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(_cr);
                SetColor(_cr, Rgb::Of(0xFFF6D8), 0.9);
                cairo_fill(_cr);
            }
        }
        Cloud(_cr, _w * 0.55, _h * 0.5, 0.9, Rgb::Of(0x5A6A9E), 0.55);
        Cloud(_cr, _w * 0.05, _h * 0.7, 0.7, Rgb::Of(0x5A6A9E), 0.45);
        return;
    }
    cairo_arc(_cr, sx, sy, 46, 0, 2 * M_PI);
    SetColor(_cr, Rgb::Of(0xFFE37A));
    cairo_fill(_cr);
    cairo_arc(_cr, sx, sy, 36, 0, 2 * M_PI);
    SetColor(_cr, Rgb::Of(0xFFF2B0));
    cairo_fill(_cr);
    Cloud(_cr, _w * 0.5, _h * 0.3, 1.1, Rgb::Of(0xFFFFFF), 0.95);
    Cloud(_cr, _w * 0.08, _h * 0.62, 0.8, Rgb::Of(0xFFFFFF), 0.9);
    Cloud(_cr, _w * 0.72, _h * 0.66, 0.7, Rgb::Of(0xFFFFFF), 0.85);
}

void DrawHills(cairo_t* _cr, bool _night, double _w, double _h) {
    const Rgb far = _night ? Rgb::Of(0x2E4A6E) : Rgb::Of(0x9CCFB8);
    const Rgb near = _night ? Rgb::Of(0x274A55) : Rgb::Of(0x7CC08A);
    const double ampA[3] = {40, 26, 14}, ampB[3] = {30, 18, 12};
    for (int layer = 0; layer < 2; ++layer) {
        const double* amp = layer == 0 ? ampA : ampB;
        const double base = layer == 0 ? _h * 0.32 : _h * 0.55;
        cairo_move_to(_cr, 0, _h);
        for (double x = 0; x <= _w; x += 8) cairo_line_to(_cr, x, base + Wave(x, _w, amp, 3, layer * 1.7));
        cairo_line_to(_cr, _w, _h);
        cairo_close_path(_cr);
        const Rgb c = layer == 0 ? far : near;
        VerticalGradient(_cr, c.Shade(0.08), c.Shade(-0.1), base - 60, _h);
    }
    // Far houses on the hills: small roofs in the haze.
    Dice dice(3);
    for (int i = 0; i < 14; ++i) {
        const double x = dice.Range(0, _w), y = _h * 0.55 + Wave(x, _w, ampB, 3, 1.7) + 6;
        const double w = dice.Range(18, 30);
        cairo_rectangle(_cr, x - w / 2, y - w * 0.7, w, w * 0.7 + 4);
        SetColor(_cr, _night ? Rgb::Of(0x3E5A78) : Rgb::Of(0xE8F1EC), 0.9);
        cairo_fill(_cr);
        cairo_move_to(_cr, x - w / 2 - 3, y - w * 0.7);
        cairo_line_to(_cr, x, y - w * 1.15);
        cairo_line_to(_cr, x + w / 2 + 3, y - w * 0.7);
        cairo_close_path(_cr);
        SetColor(_cr, _night ? Rgb::Of(0x2B3F5E) : Rgb::Of(0xC98C7A), 0.9);
        cairo_fill(_cr);
        if (_night) {
            cairo_rectangle(_cr, x - 3, y - w * 0.45, 6, 6);
            SetColor(_cr, Rgb::Of(0xFFD56A), 0.9);
            cairo_fill(_cr);
        }
    }
}

void DrawTreeline(cairo_t* _cr, bool _night, double _w, double _h) {
    const Rgb leaf = _night ? Rgb::Of(0x1F4A45) : Rgb::Of(0x4E9E5C);
    Dice dice(5);
    const int n = 46;
    for (int i = 0; i < n; ++i) {
        const double x = (i + dice.Range(-0.3, 0.3)) * _w / n, r = dice.Range(26, 44);
        const double y = _h - r * dice.Range(0.9, 1.5);
        const Rgb c = leaf.Shade(dice.Range(-0.08, 0.08));
        for (double dx : {-_w, 0.0, _w}) {
            cairo_arc(_cr, x + dx, y, r, 0, 2 * M_PI);
            SetColor(_cr, c);
            cairo_fill(_cr);
            cairo_arc(_cr, x + dx - r * 0.3, y - r * 0.3, r * 0.45, 0, 2 * M_PI);
            SetColor(_cr, c.Shade(0.1), 0.6);
            cairo_fill(_cr);
        }
    }
    cairo_rectangle(_cr, 0, _h - 30, _w, 30);
    SetColor(_cr, leaf.Shade(-0.08));
    cairo_fill(_cr);
}

void DrawGround(cairo_t* _cr, double _w, double _h) {
    const double amp[3] = {0, 3, 2};
    cairo_move_to(_cr, 0, _h);
    for (double x = 0; x <= _w; x += 4) cairo_line_to(_cr, x, 14 + Wave(x, _w, amp, 3, 0.4));
    cairo_line_to(_cr, _w, _h);
    cairo_close_path(_cr);
    VerticalGradient(_cr, Rgb::Of(0xFFFFFF), Rgb::Of(0xB8B8B8), 0, _h);
    Dice dice(9);
    for (int i = 0; i < 120; ++i) {
        const double x = dice.Range(0, _w), y = dice.Range(30, _h - 10), s = dice.Range(3, 7);
        for (double dx : {-_w, 0.0, _w}) {
            cairo_move_to(_cr, x + dx - s, y);
            cairo_line_to(_cr, x + dx, y - s * 1.6);
            cairo_line_to(_cr, x + dx + s, y);
            SetColor(_cr, Rgb::Of(0x8A8A8A), 0.35);
            cairo_set_line_width(_cr, 1.6);
            cairo_stroke(_cr);
        }
    }
    // A lighter lip where the grass meets the sky behind.
    cairo_rectangle(_cr, 0, 10, _w, 6);
    SetColor(_cr, {1, 1, 1}, 0.5);
    cairo_fill(_cr);
}

void DrawRoad(cairo_t* _cr, double _w, double _h) {
    cairo_rectangle(_cr, 0, 0, _w, _h);
    VerticalGradient(_cr, Rgb::Of(0xE9D2A6), Rgb::Of(0xD2B482), 0, _h);
    Dice dice(13);
    const int cols = 16;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < cols; ++c) {
            const double cw = _w / cols, x = c * cw + (r % 2) * cw / 2, y = 6 + r * (_h - 12) / 3;
            for (double dx : {-_w, 0.0}) {
                RoundedRect(_cr, x + dx + 2, y + 2, cw - 4, (_h - 12) / 3 - 4, 5);
                SetColor(_cr, Rgb::Of(0xF2E0BC).Shade(dice.Range(-0.06, 0.04)));
                cairo_fill(_cr);
            }
        }
    cairo_rectangle(_cr, 0, 0, _w, 4);
    SetColor(_cr, Rgb::Of(0xB89A6A), 0.8);
    cairo_fill(_cr);
}

}  // namespace townart
