// The 32 houses of the town and the looks of a building site: for sale, under construction, finished.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Pictures.h"

namespace townart {
namespace {

enum Shape {
    GABLE,
    MANSARD,
    FLAT,
    DOME,
    TEMPLE,
    CLOCKTOWER,
    LIGHTHOUSE,
    WINDMILL,
    GREENHOUSE,
    TENT,
    CASTLE,
    PAGODA
};
enum Extra { NONE = 0, CHIMNEY = 1, AWNING = 2, FLOWERS = 4, UPPER = 8, BELL = 16, SMOKE = 32 };

struct House {
    Shape shape;
    double w, h;  // the walls
    uint32_t wall, roof, trim;
    const char* sign;
    int extras;
};

// In the order of the town strip, house 1 first.
const House HOUSES[HOUSE_CNT] = {
    {GABLE, 150, 100, 0xF6E7C8, 0xC8503C, 0xFFFFFF, "🎩", CHIMNEY | FLOWERS},          // Mayor's Cottage
    {GABLE, 160, 105, 0xF5D48A, 0x9A5B34, 0xFFF4DD, "🥐", AWNING | CHIMNEY},        // Bakery
    {GABLE, 150, 100, 0xF7C6CF, 0x5E9E5A, 0xFFFFFF, "💐", AWNING | FLOWERS},           // Flower Shop
    {FLAT, 170, 120, 0xD9735A, 0x7A3A2E, 0xF3E3C9, "✉️", UPPER},                  // Post Office
    {PAGODA, 160, 95, 0xF1E4C6, 0x3E7F6E, 0xB8433A, "🍵", NONE},                       // Tea House
    {GABLE, 140, 130, 0x8FB3D9, 0x4B5A8C, 0xFFFFFF, "📚", UPPER},                      // Bookshop
    {GABLE, 160, 100, 0xB9B2A6, 0x5B534C, 0xE9E2D3, "⚒️", CHIMNEY | SMOKE},       // Smithy
    {MANSARD, 150, 110, 0xD8C3E8, 0x6A5A8E, 0xFFFFFF, "🧵", AWNING},                // Tailor's Shop
    {FLAT, 170, 100, 0xA9D6E5, 0x2F6F8F, 0xFFFFFF, "🐟", AWNING},                      // Fish Market
    {CLOCKTOWER, 160, 105, 0xF0DDB8, 0x8C4A3A, 0xFFFFFF, "🕰️", NONE},            // Clock Shop
    {GABLE, 150, 100, 0xFBE38E, 0xD28A2E, 0xFFFFFF, "🧀", AWNING},                  // Cheese Shop
    {DOME, 180, 115, 0xF3E9D8, 0x5C8FC4, 0xE6C36A, "🎵", UPPER},                       // Music Hall
    {GABLE, 155, 105, 0xA6DDC4, 0xE0604F, 0xFFE27A, "🧸", FLOWERS},                 // Toy Workshop
    {MANSARD, 150, 110, 0xCFE3B8, 0x3F6B4A, 0xFFFFFF, "⚗️", NONE},                // Apothecary
    {GABLE, 140, 105, 0xFFE9C2, 0x9C4F6B, 0xFFFFFF, "🕯️", CHIMNEY},              // Candle Shop
    {GABLE, 190, 130, 0xE8CFA6, 0x7B4B2A, 0xFFF1DA, "🍺", UPPER | CHIMNEY | FLOWERS},  // Inn
    {GABLE, 180, 110, 0xD9534F, 0x5A4A42, 0xFFFFFF, "✏️", BELL},                  // Schoolhouse
    {DOME, 150, 110, 0xE3E1EC, 0x54607F, 0xFFFFFF, "🔭", NONE},                        // Observatory
    {GABLE, 150, 110, 0xFFF3E0, 0x4FA3A5, 0xF28C8C, "🎨", FLOWERS},                    // Painter's Studio
    {FLAT, 160, 100, 0xFFD6E7, 0xF08CB4, 0xFFFFFF, "🍦", AWNING},                      // Ice Cream Parlor
    {LIGHTHOUSE, 90, 190, 0xFFFFFF, 0xC7423B, 0x3A3F4B, "", NONE},                    // Lighthouse
    {WINDMILL, 110, 150, 0xF1E2C4, 0x8E5A3C, 0xFFFFFF, "🌾", NONE},                    // Windmill
    {TEMPLE, 190, 110, 0xEDE6D6, 0x9B8F7A, 0xFFFFFF, "📖", NONE},                      // Library
    {DOME, 140, 95, 0xD98E5E, 0xA4583A, 0xF5E1C8, "🏺", CHIMNEY | SMOKE},           // Pottery
    {TEMPLE, 200, 120, 0xC94C4C, 0x7E2F3A, 0xF4D27A, "🎭", NONE},                      // Theater
    {GREENHOUSE, 180, 110, 0xCFEFEA, 0x5E8C6A, 0xFFFFFF, "🌱", NONE},                  // Greenhouse
    {TEMPLE, 190, 120, 0xF2EEE4, 0x8A8F9E, 0xFFFFFF, "💰", NONE},                      // Bank
    {GABLE, 150, 105, 0xB07A55, 0x5C3521, 0xF3D6B0, "🍫", AWNING},                     // Chocolate Shop
    {TEMPLE, 210, 125, 0xE9E2D0, 0x6F7F94, 0xFFFFFF, "🖼️", NONE},                // Museum
    {FLAT, 170, 110, 0x9CC4D4, 0x4D6E80, 0xFFFFFF, "🔮", CHIMNEY | SMOKE},             // Glassworks
    {TENT, 170, 100, 0xF7E6B5, 0xD8463C, 0xFFFFFF, "🪆", NONE},                     // Puppet Theater
    {CASTLE, 200, 130, 0xEDE3CF, 0x3F5FA8, 0xF2C14E, "👑", FLOWERS},                   // Grand Hall
};

constexpr double BASE = HOUSE_H - 20;  // where the walls meet the ground
const Rgb GLASS = Rgb::Of(0xFFF1B8);
const Rgb GLASS_DARK = Rgb::Of(0xE9B85C);
const Rgb DOOR = Rgb::Of(0x8A5A3B);
const Rgb STONE = Rgb::Of(0xC9BFAE);

// The windows of the house being drawn, for lighting them by night.
struct Pane {
    double x, y, w, h;
    Rgb trim;
};
std::vector<Pane>* gPanes = nullptr;

void Window(cairo_t* _cr, double _x, double _y, double _w, double _h, const Rgb& _trim) {
    if (gPanes != nullptr) gPanes->push_back({_x, _y, _w, _h, _trim});
    RoundedRect(_cr, _x - 3, _y - 3, _w + 6, _h + 6, 4);
    FillOutlined(_cr, _trim, 2);
    cairo_rectangle(_cr, _x, _y, _w, _h);
    cairo_pattern_t* p = cairo_pattern_create_linear(_x, _y, _x + _w, _y + _h);
    cairo_pattern_add_color_stop_rgb(p, 0, GLASS.r, GLASS.g, GLASS.b);
    cairo_pattern_add_color_stop_rgb(p, 1, GLASS_DARK.r, GLASS_DARK.g, GLASS_DARK.b);
    cairo_set_source(_cr, p);
    cairo_fill(_cr);
    cairo_pattern_destroy(p);
    SetColor(_cr, _trim);
    cairo_set_line_width(_cr, 2.5);
    cairo_move_to(_cr, _x + _w / 2, _y);
    cairo_line_to(_cr, _x + _w / 2, _y + _h);
    cairo_move_to(_cr, _x, _y + _h / 2);
    cairo_line_to(_cr, _x + _w, _y + _h / 2);
    cairo_stroke(_cr);
}

void Door(cairo_t* _cr, double _cx, double _w, double _h) {
    cairo_new_path(_cr);
    cairo_move_to(_cr, _cx - _w / 2, BASE);
    cairo_line_to(_cr, _cx - _w / 2, BASE - _h + _w / 2);
    cairo_arc(_cr, _cx, BASE - _h + _w / 2, _w / 2, M_PI, 2 * M_PI);
    cairo_line_to(_cr, _cx + _w / 2, BASE);
    cairo_close_path(_cr);
    FillOutlined(_cr, DOOR, 2.5);
    SetColor(_cr, Rgb::Of(0xF2C14E));
    cairo_arc(_cr, _cx + _w * 0.25, BASE - _h * 0.45, 2.5, 0, 2 * M_PI);
    cairo_fill(_cr);
}

// Walls lit from the left: a gentle gradient and a darker band under the eaves.
void Walls(cairo_t* _cr, double _x, double _top, double _w, double _h, const Rgb& _c) {
    cairo_rectangle(_cr, _x, _top, _w, _h);
    cairo_pattern_t* p = cairo_pattern_create_linear(_x, 0, _x + _w, 0);
    const Rgb a = _c.Shade(LIGHT * 0.6), b = _c.Shade(SHADE * 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(_cr, p);
    cairo_fill_preserve(_cr);
    cairo_pattern_destroy(p);
    SetColor(_cr, OUTLINE, 0.85);
    cairo_set_line_width(_cr, 2.5);
    cairo_stroke(_cr);
    cairo_rectangle(_cr, _x, _top, _w, 10);
    SetColor(_cr, {0, 0, 0}, 0.12);
    cairo_fill(_cr);
    // A stone footing.
    cairo_rectangle(_cr, _x - 4, BASE - 10, _w + 8, 10);
    FillOutlined(_cr, STONE, 2);
}

void Sign(cairo_t* _cr, Emoji& _emoji, const char* _sign, double _cx, double _cy, double _r) {
    if (_sign[0] == 0) return;
    cairo_arc(_cr, _cx, _cy, _r, 0, 2 * M_PI);
    FillOutlined(_cr, Rgb::Of(0xFFF8E8), 2.5);
    _emoji.Draw(_cr, _sign, _cx, _cy, _r * 1.45);
}

void GableRoof(cairo_t* _cr, double _x, double _top, double _w, double _rise, const Rgb& _c) {
    const double cx = _x + _w / 2;
    cairo_new_path(_cr);
    cairo_move_to(_cr, _x - 14, _top + 6);
    cairo_line_to(_cr, cx, _top - _rise);
    cairo_line_to(_cr, _x + _w + 14, _top + 6);
    cairo_close_path(_cr);
    FillOutlined(_cr, _c, 3);
    // The far slope in shade, and rows of tiles.
    cairo_move_to(_cr, cx, _top - _rise);
    cairo_line_to(_cr, _x + _w + 14, _top + 6);
    cairo_line_to(_cr, cx, _top + 6);
    cairo_close_path(_cr);
    SetColor(_cr, {0, 0, 0}, 0.16);
    cairo_fill(_cr);
    SetColor(_cr, _c.Shade(-0.3), 0.6);
    cairo_set_line_width(_cr, 1.5);
    for (int row = 1; row < 4; ++row) {
        const double t = row / 4.0, y = _top - _rise + (_rise + 6) * t, half = (_w / 2 + 14) * t;
        cairo_move_to(_cr, cx - half, y);
        cairo_line_to(_cr, cx + half, y);
    }
    cairo_stroke(_cr);
}

void Chimney(cairo_t* _cr, double _x, double _top, bool _smoke) {
    cairo_rectangle(_cr, _x, _top - 30, 18, 34);
    FillOutlined(_cr, Rgb::Of(0xB0644E), 2.5);
    cairo_rectangle(_cr, _x - 3, _top - 34, 24, 7);
    FillOutlined(_cr, Rgb::Of(0x8E4E3E), 2);
    if (!_smoke) return;
    for (int i = 0; i < 3; ++i) {
        cairo_arc(_cr, _x + 9 + i * 9, _top - 46 - i * 16, 8 + i * 3, 0, 2 * M_PI);
        SetColor(_cr, Rgb::Of(0xF4F4F4), 0.8 - i * 0.2);
        cairo_fill(_cr);
    }
}

void Awning(cairo_t* _cr, double _x, double _y, double _w, const Rgb& _c) {
    const int stripes = 7;
    const double sw = (_w + 16) / stripes;
    for (int i = 0; i < stripes; ++i) {
        const double x = _x - 8 + i * sw;
        cairo_new_path(_cr);
        cairo_move_to(_cr, x, _y);
        cairo_line_to(_cr, x + sw, _y);
        cairo_line_to(_cr, x + sw, _y + 16);
        cairo_arc(_cr, x + sw / 2, _y + 16, sw / 2, 0, M_PI);
        cairo_close_path(_cr);
        SetColor(_cr, i % 2 == 0 ? _c : Rgb::Of(0xFFFFFF));
        cairo_fill(_cr);
    }
    cairo_rectangle(_cr, _x - 8, _y, _w + 16, 16);
    SetColor(_cr, OUTLINE, 0.7);
    cairo_set_line_width(_cr, 2);
    cairo_stroke(_cr);
}

void FlowerBox(cairo_t* _cr, Emoji& _emoji, double _x, double _y, double _w) {
    cairo_rectangle(_cr, _x - 4, _y, _w + 8, 9);
    FillOutlined(_cr, Rgb::Of(0x8A5A3B), 2);
    for (int i = 0; i < 3; ++i) _emoji.Draw(_cr, i == 1 ? "🌼" : "🌷", _x + _w * (0.15 + 0.35 * i), _y - 4, 16);
}

// Windows in a row between _x0 and _x1.
void WindowRow(cairo_t* _cr, double _x0, double _x1, double _y, int _n, const Rgb& _trim, double _h = 28) {
    const double w = 24, gap = (_x1 - _x0 - _n * w) / (_n + 1);
    for (int i = 0; i < _n; ++i) Window(_cr, _x0 + gap + i * (w + gap), _y, w, _h, _trim);
}

void Columns(cairo_t* _cr, double _x, double _top, double _w, int _n) {
    const double cw = 14, gap = (_w - _n * cw) / (_n - 1);
    for (int i = 0; i < _n; ++i) {
        const double x = _x + i * (cw + gap);
        cairo_rectangle(_cr, x, _top, cw, BASE - 10 - _top);
        FillOutlined(_cr, Rgb::Of(0xFBF8F0), 2);
        cairo_rectangle(_cr, x + cw * 0.6, _top + 2, cw * 0.3, BASE - 14 - _top);
        SetColor(_cr, {0, 0, 0}, 0.1);
        cairo_fill(_cr);
    }
}

void DrawHouse(cairo_t* _cr, Emoji& _emoji, const House& _h) {
    const double cx = HOUSE_W / 2, x = cx - _h.w / 2, top = BASE - _h.h;
    const Rgb wall = Rgb::Of(_h.wall), roof = Rgb::Of(_h.roof), trim = Rgb::Of(_h.trim);
    GroundShadow(_cr, cx + 10, BASE + 2, _h.w * 0.72, 16);
    switch (_h.shape) {
        case LIGHTHOUSE: {
            const double bw = _h.w, tw = _h.w * 0.62, tt = BASE - _h.h;
            for (int band = 0; band < 4; ++band) {
                const double y0 = BASE - 10 - (_h.h - 10) * band / 4.0,
                             y1 = BASE - 10 - (_h.h - 10) * (band + 1) / 4.0;
                const double w0 = bw + (tw - bw) * band / 4.0, w1 = bw + (tw - bw) * (band + 1) / 4.0;
                cairo_new_path(_cr);
                cairo_move_to(_cr, cx - w0 / 2, y0);
                cairo_line_to(_cr, cx - w1 / 2, y1);
                cairo_line_to(_cr, cx + w1 / 2, y1);
                cairo_line_to(_cr, cx + w0 / 2, y0);
                cairo_close_path(_cr);
                FillOutlined(_cr, band % 2 == 0 ? wall : roof, 2.5);
            }
            cairo_rectangle(_cr, cx + bw * 0.05, tt, bw * 0.3, _h.h - 10);
            SetColor(_cr, {0, 0, 0}, 0.08);
            cairo_fill(_cr);
            cairo_rectangle(_cr, cx - tw / 2 - 8, tt - 8, tw + 16, 10);
            FillOutlined(_cr, trim, 2);
            cairo_rectangle(_cr, cx - tw / 2 + 4, tt - 44, tw - 8, 36);
            FillOutlined(_cr, GLASS, 2.5);
            cairo_new_path(_cr);
            cairo_move_to(_cr, cx - tw / 2, tt - 44);
            cairo_line_to(_cr, cx, tt - 74);
            cairo_line_to(_cr, cx + tw / 2, tt - 44);
            cairo_close_path(_cr);
            FillOutlined(_cr, roof, 2.5);
            Window(_cr, cx - 10, BASE - 110, 20, 26, trim);
            Door(_cr, cx, 26, 40);
            return;
        }
        case WINDMILL: {
            cairo_new_path(_cr);
            cairo_move_to(_cr, cx - _h.w / 2, BASE - 10);
            cairo_line_to(_cr, cx - _h.w * 0.34, top);
            cairo_line_to(_cr, cx + _h.w * 0.34, top);
            cairo_line_to(_cr, cx + _h.w / 2, BASE - 10);
            cairo_close_path(_cr);
            FillOutlined(_cr, wall, 3);
            cairo_rectangle(_cr, cx + 4, top, _h.w * 0.3, _h.h - 10);
            SetColor(_cr, {0, 0, 0}, 0.08);
            cairo_fill(_cr);
            cairo_arc(_cr, cx, top, _h.w * 0.36, M_PI, 2 * M_PI);
            FillOutlined(_cr, roof, 3);
            Window(_cr, cx - 11, top + 30, 22, 26, trim);
            Door(_cr, cx, 30, 44);
            Sign(_cr, _emoji, _h.sign, cx + 30, BASE - 40, 14);
            // Sails, turned a little so they read as moving.
            const double hubY = top - 8;
            for (int k = 0; k < 4; ++k) {
                cairo_save(_cr);
                cairo_translate(_cr, cx, hubY);
                cairo_rotate(_cr, M_PI / 4 * 0.4 + k * M_PI / 2);
                cairo_rectangle(_cr, 4, -5, 100, 10);
                FillOutlined(_cr, Rgb::Of(0x8E5A3C), 2);
                cairo_rectangle(_cr, 22, 5, 78, 22);
                FillOutlined(_cr, Rgb::Of(0xFFF8EA), 2);
                cairo_restore(_cr);
            }
            cairo_arc(_cr, cx, hubY, 9, 0, 2 * M_PI);
            FillOutlined(_cr, trim, 2);
            return;
        }
        case TENT: {
            const int stripes = 8;
            for (int i = 0; i < stripes; ++i) {
                cairo_new_path(_cr);
                cairo_move_to(_cr, cx, top - 50);
                cairo_line_to(_cr, x + _h.w * i / stripes, BASE - 10);
                cairo_line_to(_cr, x + _h.w * (i + 1) / stripes, BASE - 10);
                cairo_close_path(_cr);
                SetColor(_cr, (i % 2 == 0 ? roof : wall).Shade(i >= stripes / 2 ? SHADE * 0.5 : 0));
                cairo_fill(_cr);
            }
            cairo_move_to(_cr, cx, top - 50);
            cairo_line_to(_cr, x, BASE - 10);
            cairo_line_to(_cr, x + _h.w, BASE - 10);
            cairo_close_path(_cr);
            SetColor(_cr, OUTLINE, 0.85);
            cairo_set_line_width(_cr, 3);
            cairo_stroke(_cr);
            cairo_move_to(_cr, cx, top - 50);
            cairo_line_to(_cr, cx, top - 78);
            cairo_stroke(_cr);
            cairo_move_to(_cr, cx, top - 78);
            cairo_line_to(_cr, cx + 26, top - 70);
            cairo_line_to(_cr, cx, top - 62);
            cairo_close_path(_cr);
            FillOutlined(_cr, Rgb::Of(0xF2C14E), 2);
            // The stage opening with its curtains.
            cairo_arc(_cr, cx, BASE - 40, 34, M_PI, 2 * M_PI);
            cairo_line_to(_cr, cx + 34, BASE - 10);
            cairo_line_to(_cr, cx - 34, BASE - 10);
            cairo_close_path(_cr);
            FillOutlined(_cr, Rgb::Of(0x3A2A3F), 2.5);
            Sign(_cr, _emoji, _h.sign, cx, BASE - 44, 20);
            cairo_rectangle(_cr, x - 4, BASE - 10, _h.w + 8, 10);
            FillOutlined(_cr, STONE, 2);
            return;
        }
        default:
            break;
    }

    // Side towers go behind the main walls.
    if (_h.shape == CASTLE) {
        for (int side = -1; side <= 1; side += 2) {
            const double tx = cx + side * (_h.w / 2 + 6) - 24;
            Walls(_cr, tx, top - 40, 48, _h.h + 40, wall.Shade(-0.05));
            cairo_new_path(_cr);
            cairo_move_to(_cr, tx - 8, top - 40);
            cairo_line_to(_cr, tx + 24, top - 100);
            cairo_line_to(_cr, tx + 56, top - 40);
            cairo_close_path(_cr);
            FillOutlined(_cr, roof, 3);
            Window(_cr, tx + 14, top - 10, 20, 30, trim);
        }
    }
    if (_h.shape == CLOCKTOWER) {
        Walls(_cr, cx - 28, top - 90, 56, _h.h + 90, wall.Shade(-0.04));
        GableRoof(_cr, cx - 28, top - 90, 56, 44, roof);
        cairo_arc(_cr, cx, top - 50, 21, 0, 2 * M_PI);
        FillOutlined(_cr, Rgb::Of(0xFFFDF5), 3);
        SetColor(_cr, OUTLINE);
        cairo_set_line_width(_cr, 3);
        cairo_move_to(_cr, cx, top - 50);
        cairo_line_to(_cr, cx, top - 64);
        cairo_move_to(_cr, cx, top - 50);
        cairo_line_to(_cr, cx + 10, top - 46);
        cairo_stroke(_cr);
    }
    if (_h.extras & CHIMNEY) Chimney(_cr, x + _h.w * 0.68, top - 8, (_h.extras & SMOKE) != 0);

    const bool clockTower = _h.shape == CLOCKTOWER;
    if (_h.shape == GREENHOUSE) {
        cairo_rectangle(_cr, x, top, _h.w, _h.h);
        cairo_arc(_cr, cx, top, _h.w / 2, M_PI, 2 * M_PI);
        SetColor(_cr, Rgb::Of(0xDDF5F0), 0.9);
        cairo_fill_preserve(_cr);
        SetColor(_cr, roof);
        cairo_set_line_width(_cr, 4);
        cairo_stroke(_cr);
        cairo_set_line_width(_cr, 3);
        for (int i = 1; i < 6; ++i) {
            const double gx = x + _h.w * i / 6;
            const double dy = std::sqrt(std::max(0.0, _h.w * _h.w / 4 - (gx - cx) * (gx - cx)));
            cairo_move_to(_cr, gx, BASE - 10);
            cairo_line_to(_cr, gx, top - dy);
        }
        cairo_move_to(_cr, x, top + _h.h * 0.45);
        cairo_line_to(_cr, x + _h.w, top + _h.h * 0.45);
        cairo_stroke(_cr);
        for (int i = 0; i < 4; ++i)
            _emoji.Draw(_cr, i % 2 == 0 ? "🪴" : "🌿", x + 26 + i * (_h.w - 52) / 3, BASE - 34, 30);
        cairo_move_to(_cr, cx - 40, top - 40);
        cairo_curve_to(_cr, cx - 20, top - 75, cx + 20, top - 75, cx + 40, top - 40);
        SetColor(_cr, {1, 1, 1}, 0.55);
        cairo_set_line_width(_cr, 5);
        cairo_stroke(_cr);
        cairo_rectangle(_cr, x - 4, BASE - 10, _h.w + 8, 10);
        FillOutlined(_cr, STONE, 2);
        Sign(_cr, _emoji, _h.sign, cx, top - 10, 18);
        return;
    }

    Walls(_cr, x, top, _h.w, _h.h, wall);
    switch (_h.shape) {
        case GABLE:
        case CASTLE:
        case CLOCKTOWER:
            if (_h.shape == CASTLE) {
                for (int i = 0; i < 7; ++i) {
                    cairo_rectangle(_cr, x + i * _h.w / 6.5, top - 16, _h.w / 13, 16);
                    FillOutlined(_cr, wall.Shade(-0.05), 2);
                }
            } else {
                GableRoof(_cr, x, top, _h.w, clockTower ? 40 : _h.w * 0.42, roof);
            }
            break;
        case MANSARD:
            cairo_new_path(_cr);
            cairo_move_to(_cr, x - 12, top + 4);
            cairo_line_to(_cr, x + 14, top - 52);
            cairo_line_to(_cr, x + _h.w - 14, top - 52);
            cairo_line_to(_cr, x + _h.w + 12, top + 4);
            cairo_close_path(_cr);
            FillOutlined(_cr, roof, 3);
            Window(_cr, cx - 12, top - 40, 24, 26, trim);
            break;
        case FLAT:
            cairo_rectangle(_cr, x - 8, top - 18, _h.w + 16, 20);
            FillOutlined(_cr, roof, 3);
            cairo_rectangle(_cr, x - 8, top - 2, _h.w + 16, 4);
            SetColor(_cr, {0, 0, 0}, 0.18);
            cairo_fill(_cr);
            break;
        case DOME:
            cairo_arc(_cr, cx, top + 2, _h.w * 0.42, M_PI, 2 * M_PI);
            cairo_close_path(_cr);
            FillOutlined(_cr, roof, 3);
            cairo_arc(_cr, cx - _h.w * 0.14, top - _h.w * 0.2, _h.w * 0.1, 0, 2 * M_PI);
            SetColor(_cr, {1, 1, 1}, 0.25);
            cairo_fill(_cr);
            cairo_rectangle(_cr, x - 6, top - 4, _h.w + 12, 10);
            FillOutlined(_cr, trim, 2);
            break;
        case TEMPLE:
            cairo_rectangle(_cr, x - 10, top - 14, _h.w + 20, 16);
            FillOutlined(_cr, trim.Shade(-0.05), 2.5);
            cairo_new_path(_cr);
            cairo_move_to(_cr, x - 14, top - 14);
            cairo_line_to(_cr, cx, top - 58);
            cairo_line_to(_cr, x + _h.w + 14, top - 14);
            cairo_close_path(_cr);
            FillOutlined(_cr, roof, 3);
            break;
        case PAGODA:
            for (int tier = 0; tier < 2; ++tier) {
                const double ty = top - tier * 40, hw = _h.w / 2 + 22 - tier * 30;
                cairo_new_path(_cr);
                cairo_move_to(_cr, cx - hw - 8, ty + 4);
                cairo_curve_to(_cr, cx - hw * 0.6, ty - 6, cx - hw * 0.4, ty - 30, cx, ty - 36);
                cairo_curve_to(_cr, cx + hw * 0.4, ty - 30, cx + hw * 0.6, ty - 6, cx + hw + 8, ty + 4);
                cairo_close_path(_cr);
                FillOutlined(_cr, roof, 3);
                if (tier == 0) {
                    cairo_rectangle(_cr, cx - hw * 0.55, ty - 42, hw * 1.1, 14);
                    FillOutlined(_cr, wall, 2);
                }
            }
            break;
        default:
            break;
    }
    if (_h.extras & BELL) {
        cairo_rectangle(_cr, cx - 20, top - _h.w * 0.42 - 26, 40, 34);
        FillOutlined(_cr, Rgb::Of(0xF3E3C9), 2.5);
        _emoji.Draw(_cr, "🔔", cx, top - _h.w * 0.42 - 10, 24);
        GableRoof(_cr, cx - 20, top - _h.w * 0.42 - 26, 40, 22, roof);
    }

    // Front: windows, door, sign.
    const bool upper = (_h.extras & UPPER) != 0 || _h.h >= 120;
    const int n = _h.w >= 185 ? 4 : _h.w >= 150 ? 3 : 2;
    if (_h.shape == TEMPLE) {
        Columns(_cr, x + 10, top + 2, _h.w - 20, _h.w >= 200 ? 6 : 5);
        Door(_cr, cx, 34, 56);
        Sign(_cr, _emoji, _h.sign, cx, top - 32, 16);
        return;
    }
    if (upper) WindowRow(_cr, x, x + _h.w, top + 18, n, trim);
    const double lowY = BASE - 50;
    WindowRow(_cr, x, cx - 18, lowY, n >= 3 ? 2 : 1, trim);
    WindowRow(_cr, cx + 18, x + _h.w, lowY, n >= 3 ? 2 : 1, trim);
    if (_h.extras & AWNING) Awning(_cr, x, lowY - 22, _h.w, roof.Mix(Rgb::Of(0xE04848), 0.3));
    if (_h.extras & FLOWERS) {
        FlowerBox(_cr, _emoji, x + 8, lowY + 30, 40);
        FlowerBox(_cr, _emoji, x + _h.w - 48, lowY + 30, 40);
    }
    Door(_cr, cx, 30, 48);
    const double signY = upper ? top + 18 + 14 : lowY - 40;
    if (upper)
        Sign(_cr, _emoji, _h.sign, cx, signY - 4 < top + 16 ? top + 30 : signY, 17);
    else
        Sign(_cr, _emoji, _h.sign, cx, top - 2 - (_h.shape == GABLE ? _h.w * 0.16 : 0), 17);
}

void Plank(cairo_t* _cr, double _x0, double _y0, double _x1, double _y1, double _w, const Rgb& _c) {
    cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
    SetColor(_cr, OUTLINE, 0.85);
    cairo_set_line_width(_cr, _w + 4);
    cairo_move_to(_cr, _x0, _y0);
    cairo_line_to(_cr, _x1, _y1);
    cairo_stroke(_cr);
    SetColor(_cr, _c);
    cairo_set_line_width(_cr, _w);
    cairo_move_to(_cr, _x0, _y0);
    cairo_line_to(_cr, _x1, _y1);
    cairo_stroke(_cr);
}

void Plot(cairo_t* _cr, double _cx, double _w) {
    GroundShadow(_cr, _cx + 6, BASE + 2, _w * 0.62, 14, 0.22);
    RoundedRect(_cr, _cx - _w / 2, BASE - 20, _w, 28, 12);
    FillOutlined(_cr, Rgb::Of(0xB98A5E), 2.5);
    SetColor(_cr, Rgb::Of(0x8E6440), 0.6);
    cairo_set_line_width(_cr, 2);
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(_cr, _cx - _w / 2 + 18 + i * (_w - 36) / 4, BASE - 14);
        cairo_line_to(_cr, _cx - _w / 2 + 10 + i * (_w - 36) / 4, BASE + 2);
    }
    cairo_stroke(_cr);
}

}  // namespace

void DrawHousePicture(cairo_t* _cr, Emoji& _emoji, int _index, bool _night) {
    std::vector<Pane> panes;
    gPanes = &panes;
    cairo_push_group(_cr);
    DrawHouse(_cr, _emoji, HOUSES[_index]);
    gPanes = nullptr;
    cairo_pop_group_to_source(_cr);
    cairo_paint(_cr);
    if (!_night) return;
    // Moonlight over the whole house, then the windows lit from inside.
    cairo_set_operator(_cr, CAIRO_OPERATOR_ATOP);
    cairo_set_source_rgba(_cr, 0.10, 0.14, 0.34, 0.45);
    cairo_paint(_cr);
    cairo_set_operator(_cr, CAIRO_OPERATOR_OVER);
    for (const Pane& p : panes) {
        const double cx = p.x + p.w / 2, cy = p.y + p.h / 2, r = std::max(p.w, p.h) * 1.1;
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.85, 0.45, 0.45);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.85, 0.45, 0);
        cairo_set_source(_cr, glow);
        cairo_arc(_cr, cx, cy, r, 0, 2 * M_PI);
        cairo_fill(_cr);
        cairo_pattern_destroy(glow);
        cairo_rectangle(_cr, p.x, p.y, p.w, p.h);
        VerticalGradient(_cr, Rgb::Of(0xFFE9A0), Rgb::Of(0xF5B850), p.y, p.y + p.h);
        SetColor(_cr, p.trim.Shade(-0.45));
        cairo_set_line_width(_cr, 2.5);
        cairo_move_to(_cr, cx, p.y);
        cairo_line_to(_cr, cx, p.y + p.h);
        cairo_move_to(_cr, p.x, cy);
        cairo_line_to(_cr, p.x + p.w, cy);
        cairo_stroke(_cr);
    }
}

void DrawSiteForSale(cairo_t* _cr, Emoji& _emoji) {
    const double cx = SITE_W / 2;
    Plot(_cr, cx, 180);
    const Rgb wood = Rgb::Of(0xD9A66B);
    for (int i = 0; i < 6; ++i) Plank(_cr, cx - 86 + i * 34, BASE - 6, cx - 86 + i * 34, BASE - 40, 7, wood);
    Plank(_cr, cx - 92, BASE - 30, cx + 90, BASE - 30, 6, wood);
    Plank(_cr, cx + 40, BASE - 8, cx + 40, BASE - 110, 8, Rgb::Of(0xB07A4A));
    RoundedRect(_cr, cx + 2, BASE - 150, 76, 52, 8);
    FillOutlined(_cr, Rgb::Of(0xFFF4DC), 3);
    _emoji.Draw(_cr, "🔨", cx + 40, BASE - 124, 36);
}

void DrawSiteBuilding(cairo_t* _cr, Emoji& _emoji) {
    const double cx = SITE_W / 2;
    Plot(_cr, cx, 190);
    // A half-built frame inside scaffolding.
    cairo_rectangle(_cr, cx - 70, BASE - 70, 140, 60);
    FillOutlined(_cr, Rgb::Of(0xE9D6B8), 2.5);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) {
            cairo_rectangle(_cr, cx - 68 + c * 28 + (r % 2) * 12, BASE - 68 + r * 20, 24, 16);
            SetColor(_cr, Rgb::Of(0xC77B5B).Shade(((r + c) % 3 - 1) * 0.08));
            cairo_fill(_cr);
        }
    const Rgb pole = Rgb::Of(0x9C6B3F), board = Rgb::Of(0xE0B377);
    for (int i = 0; i < 4; ++i) Plank(_cr, cx - 84 + i * 56, BASE - 4, cx - 84 + i * 56, BASE - 150, 6, pole);
    for (int lv = 0; lv < 3; ++lv)
        Plank(_cr, cx - 92, BASE - 44 - lv * 46, cx + 92, BASE - 44 - lv * 46, 8, board);
    Plank(_cr, cx - 84, BASE - 44, cx - 28, BASE - 90, 4, pole);
    Plank(_cr, cx + 28, BASE - 90, cx + 84, BASE - 136, 4, pole);
    _emoji.Draw(_cr, "🚧", cx - 62, BASE - 12, 34);
    _emoji.Draw(_cr, "🧱", cx + 58, BASE - 66, 28);
    _emoji.Draw(_cr, "🪣", cx + 6, BASE - 160, 26);
}

void DrawSiteFinished(cairo_t* _cr, Emoji& _emoji) {
    const double cx = SITE_W / 2;
    GroundShadow(_cr, cx + 8, BASE + 2, 120, 16);
    // The new house under a wrapping cloth, tied with a ribbon: the player unveils it.
    cairo_new_path(_cr);
    cairo_move_to(_cr, cx - 92, BASE);
    cairo_curve_to(_cr, cx - 96, BASE - 80, cx - 88, BASE - 120, cx - 60, BASE - 140);
    cairo_line_to(_cr, cx, BASE - 186);
    cairo_line_to(_cr, cx + 60, BASE - 140);
    cairo_curve_to(_cr, cx + 88, BASE - 120, cx + 96, BASE - 80, cx + 92, BASE);
    cairo_close_path(_cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - 90, 0, cx + 90, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.98, 0.86, 0.62);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.86, 0.66, 0.42);
    cairo_set_source(_cr, p);
    cairo_fill_preserve(_cr);
    cairo_pattern_destroy(p);
    SetColor(_cr, OUTLINE, 0.85);
    cairo_set_line_width(_cr, 3);
    cairo_stroke(_cr);
    SetColor(_cr, Rgb::Of(0xB88850), 0.7);
    cairo_set_line_width(_cr, 2);
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(_cr, cx + i * 28, BASE - 150 + std::abs(i) * 14);
        cairo_curve_to(_cr, cx + i * 32, BASE - 90, cx + i * 26, BASE - 40, cx + i * 34, BASE);
    }
    cairo_stroke(_cr);
    const Rgb ribbon = Rgb::Of(0xE04858);
    cairo_rectangle(_cr, cx - 93, BASE - 78, 186, 18);
    FillOutlined(_cr, ribbon, 2.5);
    cairo_rectangle(_cr, cx - 9, BASE - 178, 18, 178);
    FillOutlined(_cr, ribbon, 2.5);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(_cr);
        cairo_translate(_cr, cx, BASE - 70);
        cairo_scale(_cr, side, 1);
        cairo_move_to(_cr, 0, 0);
        cairo_curve_to(_cr, 20, -40, 56, -30, 40, 0);
        cairo_curve_to(_cr, 56, 30, 20, 30, 0, 0);
        cairo_restore(_cr);
        FillOutlined(_cr, ribbon.Shade(0.1), 2.5);
    }
    _emoji.Draw(_cr, "✨", cx - 62, BASE - 150, 34);
    _emoji.Draw(_cr, "✨", cx + 70, BASE - 118, 26);
}

}  // namespace townart
