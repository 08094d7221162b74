// Decorations, townsfolk, goods, chests and the small signs of the town.
#include <cmath>

#include "Pictures.h"

namespace townart {
namespace {

constexpr double DBASE = DECO_H - 16;
constexpr double CX = DECO_W / 2.0;

enum Base {
    GRASS,
    BED,
    LAMP,
    BENCH,
    WELL,
    ARCH,
    POND,
    BRIDGE,
    GAZEBO,
    SUNDIAL,
    FLAG,
    STALL,
    PEDESTAL,
    TRUNK,
    BANDSTAND,
    BALLOON,
    TOWER,
    POST
};

struct Glyph {
    const char* text;
    double dx, dy, size;  // centre from the base's middle, and height
};
struct Deco {
    Base base;
    Glyph glyphs[4];
};

const Deco DECOS[DECO_CNT] = {
    {BED, {{"🌷", -36, -22, 34}, {"🌼", 0, -26, 34}, {"🌷", 36, -22, 34}}},  // Flower Bed
    {BENCH, {}},                                                          // Wooden Bench
    {LAMP, {}},                                                           // Street Lamp
    {POST, {{"📮", 0, -56, 64}}},                                          // Mailbox
    {GRASS, {{"🌳", 0, -62, 130}}},                                        // Oak Tree
    {WELL, {}},                                                           // Stone Well
    {GRASS, {{"🪧", 0, -44, 90}}},                                      // Signpost
    {PEDESTAL, {{"🐦", -10, -84, 34}}},                                    // Bird Bath
    {TRUNK, {{"🌸", -26, -96, 52}, {"🌸", 24, -104, 56}, {"🌸", 0, -128, 54}, {"🌸", -4, -80, 44}}},  // Cherry
    {ARCH, {{"🌹", -46, -100, 26}, {"🌹", 46, -100, 26}, {"🌹", 0, -140, 28}}},  // Garden Arch
    {GRASS, {{"🌾", -20, -36, 56}, {"🌾", 22, -34, 52}, {"👒", 0, -92, 56}}},    // Scarecrow
    {GRASS, {{"🎃", -36, -20, 40}, {"🎃", 30, -22, 46}, {"🍂", 0, -18, 28}}},    // Pumpkin Patch
    {GRASS, {{"🛒", 0, -40, 80}, {"🌾", -6, -74, 44}}},                      // Hay Cart
    {LAMP, {{"🏮", 0, -112, 40}}},                                             // Lantern Post
    {POND, {{"🦆", -20, -26, 36}, {"🦆", 26, -18, 30}}},                  // Duck Pond
    {BRIDGE, {}},                                                             // Stone Bridge
    {GAZEBO, {}},                                                             // Gazebo
    {SUNDIAL, {}},                                                            // Sundial
    {BED, {{"🌹", -36, -24, 36}, {"🥀", 0, -22, 30}, {"🌹", 36, -24, 36}}},   // Rose Garden
    {GRASS, {{"🌳", 0, -62, 130}, {"🍎", -26, -76, 22}, {"🍎", 22, -96, 22}, {"🍎", 8, -60, 20}}},  // Apple
    {FLAG, {}},                                                                                 // Flagpole
    {STALL, {{"🍎", -30, -40, 24}, {"🍐", 0, -40, 24}, {"🍊", 30, -40, 24}}},     // Market Stall
    {GRASS, {{"🌳", -34, -40, 70}, {"🌳", 30, -50, 86}}},                        // Topiary
    {ARCH, {{"🔔", 0, -130, 40}}},                                              // Bell Arch
    {GRASS, {{"🌲", 0, -66, 136}}},                                             // Pine Tree
    {PEDESTAL, {{"🗽", 0, -110, 96}}},                                          // Town Statue
    {GRASS, {{"🌳", -30, -56, 100}, {"🍁", 28, -40, 50}, {"🍁", -50, -20, 30}}},  // Maple Grove
    {BANDSTAND, {{"🎺", 0, -62, 40}}},                                          // Bandstand
    {GRASS, {{"🎠", 0, -62, 124}}},                                             // Carousel
    {BALLOON, {}},                                                             // Hot Air Balloon
    {TOWER, {{"🎉", 0, -160, 60}, {"✨", -30, -196, 34}, {"✨", 34, -186, 28}}},  // Fireworks Tower
    {GRASS, {{"⛲", 0, -60, 124}}},                                             // Grand Fountain
};

const Rgb WOOD = Rgb::Of(0xB07A4A);
const Rgb STONE = Rgb::Of(0xC9C1B3);

void Bar(cairo_t* _cr, double _x, double _y, double _w, double _h, const Rgb& _c) {
    RoundedRect(_cr, _x, _y, _w, _h, std::min(_w, _h) * 0.3);
    FillOutlined(_cr, _c, 2.5);
}

void DrawBase(cairo_t* _cr, Emoji& _emoji, Base _base) {
    switch (_base) {
        case GRASS:
            for (int i = -1; i <= 1; i += 2) _emoji.Draw(_cr, "🌿", CX + i * 44, DBASE - 8, 22);
            break;
        case BED:
            RoundedRect(_cr, CX - 64, DBASE - 18, 128, 24, 11);
            FillOutlined(_cr, Rgb::Of(0x9A6A45));
            break;
        case LAMP:
            Bar(_cr, CX - 5, DBASE - 130, 10, 130, Rgb::Of(0x3E4652));
            Bar(_cr, CX - 14, DBASE - 10, 28, 10, Rgb::Of(0x3E4652));
            if (true) {
                cairo_arc(_cr, CX, DBASE - 138, 14, 0, 2 * M_PI);
                FillOutlined(_cr, Rgb::Of(0xFFE48A), 2.5);
                cairo_new_path(_cr);
                cairo_move_to(_cr, CX - 18, DBASE - 148);
                cairo_line_to(_cr, CX, DBASE - 164);
                cairo_line_to(_cr, CX + 18, DBASE - 148);
                cairo_close_path(_cr);
                FillOutlined(_cr, Rgb::Of(0x3E4652), 2);
            }
            break;
        case BENCH:
            Bar(_cr, CX - 56, DBASE - 68, 112, 12, WOOD);
            Bar(_cr, CX - 56, DBASE - 52, 112, 12, WOOD);
            Bar(_cr, CX - 60, DBASE - 34, 120, 12, WOOD.Shade(0.08));
            Bar(_cr, CX - 50, DBASE - 24, 8, 24, Rgb::Of(0x5A4A42));
            Bar(_cr, CX + 42, DBASE - 24, 8, 24, Rgb::Of(0x5A4A42));
            _emoji.Draw(_cr, "🐈", CX + 26, DBASE - 50, 30);
            break;
        case WELL:
            Bar(_cr, CX - 44, DBASE - 50, 88, 50, STONE);
            for (int r = 0; r < 2; ++r) {
                SetColor(_cr, STONE.Shade(-0.2));
                cairo_set_line_width(_cr, 1.5);
                cairo_move_to(_cr, CX - 42, DBASE - 34 + r * 16);
                cairo_line_to(_cr, CX + 42, DBASE - 34 + r * 16);
                cairo_stroke(_cr);
            }
            Bar(_cr, CX - 40, DBASE - 120, 8, 72, WOOD);
            Bar(_cr, CX + 32, DBASE - 120, 8, 72, WOOD);
            cairo_new_path(_cr);
            cairo_move_to(_cr, CX - 58, DBASE - 112);
            cairo_line_to(_cr, CX, DBASE - 150);
            cairo_line_to(_cr, CX + 58, DBASE - 112);
            cairo_close_path(_cr);
            FillOutlined(_cr, Rgb::Of(0xC8503C), 3);
            _emoji.Draw(_cr, "🪣", CX, DBASE - 80, 26);
            break;
        case ARCH:
            Bar(_cr, CX - 58, DBASE - 120, 14, 120, Rgb::Of(0xF3EEE4));
            Bar(_cr, CX + 44, DBASE - 120, 14, 120, Rgb::Of(0xF3EEE4));
            cairo_new_path(_cr);
            cairo_arc(_cr, CX, DBASE - 120, 58, M_PI, 2 * M_PI);
            cairo_arc_negative(_cr, CX, DBASE - 120, 44, 2 * M_PI, M_PI);
            cairo_close_path(_cr);
            FillOutlined(_cr, Rgb::Of(0xF3EEE4), 2.5);
            for (int i = 0; i < 7; ++i) {
                const double a = M_PI + i * M_PI / 6;
                _emoji.Draw(_cr, "🍃", CX + 51 * std::cos(a), DBASE - 120 + 51 * std::sin(a), 20);
            }
            break;
        case POND:
            cairo_save(_cr);
            cairo_translate(_cr, CX, DBASE - 14);
            cairo_scale(_cr, 70, 20);
            cairo_arc(_cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(_cr);
            FillOutlined(_cr, Rgb::Of(0x7CC4E4), 2.5);
            cairo_save(_cr);
            cairo_translate(_cr, CX - 16, DBASE - 18);
            cairo_scale(_cr, 30, 7);
            cairo_arc(_cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(_cr);
            SetColor(_cr, {1, 1, 1}, 0.4);
            cairo_fill(_cr);
            _emoji.Draw(_cr, "🪷", CX + 44, DBASE - 14, 22);
            break;
        case BRIDGE:
            cairo_new_path(_cr);
            cairo_move_to(_cr, CX - 72, DBASE);
            cairo_curve_to(_cr, CX - 50, DBASE - 70, CX + 50, DBASE - 70, CX + 72, DBASE);
            cairo_line_to(_cr, CX + 46, DBASE);
            cairo_curve_to(_cr, CX + 30, DBASE - 34, CX - 30, DBASE - 34, CX - 46, DBASE);
            cairo_close_path(_cr);
            FillOutlined(_cr, STONE, 3);
            cairo_save(_cr);
            cairo_translate(_cr, CX, DBASE - 4);
            cairo_scale(_cr, 40, 6);
            cairo_arc(_cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(_cr);
            SetColor(_cr, Rgb::Of(0x7CC4E4));
            cairo_fill(_cr);
            break;
        case GAZEBO:
            Bar(_cr, CX - 62, DBASE - 14, 124, 14, STONE);
            for (int i = 0; i < 4; ++i) Bar(_cr, CX - 54 + i * 34, DBASE - 100, 8, 88, Rgb::Of(0xFFFFFF));
            cairo_new_path(_cr);
            cairo_move_to(_cr, CX - 70, DBASE - 96);
            cairo_curve_to(_cr, CX - 30, DBASE - 110, CX - 10, DBASE - 140, CX, DBASE - 160);
            cairo_curve_to(_cr, CX + 10, DBASE - 140, CX + 30, DBASE - 110, CX + 70, DBASE - 96);
            cairo_close_path(_cr);
            FillOutlined(_cr, Rgb::Of(0x5E9E8A), 3);
            break;
        case SUNDIAL:
            Bar(_cr, CX - 22, DBASE - 60, 44, 60, STONE);
            cairo_save(_cr);
            cairo_translate(_cr, CX, DBASE - 62);
            cairo_scale(_cr, 44, 12);
            cairo_arc(_cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(_cr);
            FillOutlined(_cr, Rgb::Of(0xE8D9A8), 2.5);
            cairo_move_to(_cr, CX - 4, DBASE - 62);
            cairo_line_to(_cr, CX + 10, DBASE - 92);
            cairo_line_to(_cr, CX + 14, DBASE - 62);
            cairo_close_path(_cr);
            FillOutlined(_cr, Rgb::Of(0x8A6B3E), 2);
            break;
        case FLAG:
            Bar(_cr, CX - 4, DBASE - 170, 8, 170, Rgb::Of(0xD8D8D8));
            Bar(_cr, CX - 16, DBASE - 10, 32, 10, STONE);
            cairo_new_path(_cr);
            cairo_move_to(_cr, CX + 4, DBASE - 166);
            cairo_curve_to(_cr, CX + 30, DBASE - 176, CX + 44, DBASE - 150, CX + 70, DBASE - 160);
            cairo_line_to(_cr, CX + 70, DBASE - 118);
            cairo_curve_to(_cr, CX + 44, DBASE - 108, CX + 30, DBASE - 134, CX + 4, DBASE - 124);
            cairo_close_path(_cr);
            FillOutlined(_cr, Rgb::Of(0x4B8FD6), 2.5);
            cairo_arc(_cr, CX + 38, DBASE - 142, 8, 0, 2 * M_PI);
            SetColor(_cr, Rgb::Of(0xFFE27A));
            cairo_fill(_cr);
            break;
        case STALL:
            Bar(_cr, CX - 60, DBASE - 30, 120, 30, WOOD);
            Bar(_cr, CX - 56, DBASE - 110, 8, 80, WOOD.Shade(-0.1));
            Bar(_cr, CX + 48, DBASE - 110, 8, 80, WOOD.Shade(-0.1));
            for (int i = 0; i < 6; ++i) {
                cairo_new_path(_cr);
                cairo_move_to(_cr, CX - 66 + i * 22, DBASE - 120);
                cairo_line_to(_cr, CX - 44 + i * 22, DBASE - 120);
                cairo_line_to(_cr, CX - 44 + i * 22, DBASE - 100);
                cairo_arc(_cr, CX - 55 + i * 22, DBASE - 100, 11, 0, M_PI);
                cairo_close_path(_cr);
                SetColor(_cr, i % 2 == 0 ? Rgb::Of(0xE0604F) : Rgb::Of(0xFFF8EE));
                cairo_fill(_cr);
            }
            break;
        case PEDESTAL:
            Bar(_cr, CX - 30, DBASE - 56, 60, 56, STONE);
            Bar(_cr, CX - 38, DBASE - 64, 76, 12, STONE.Shade(0.1));
            break;
        case TRUNK:
            cairo_new_path(_cr);
            cairo_move_to(_cr, CX - 10, DBASE);
            cairo_curve_to(_cr, CX - 6, DBASE - 40, CX - 14, DBASE - 60, CX - 30, DBASE - 90);
            cairo_line_to(_cr, CX + 6, DBASE - 80);
            cairo_curve_to(_cr, CX + 8, DBASE - 50, CX + 10, DBASE - 30, CX + 12, DBASE);
            cairo_close_path(_cr);
            FillOutlined(_cr, Rgb::Of(0x7A5236), 2.5);
            break;
        case BANDSTAND:
            Bar(_cr, CX - 66, DBASE - 30, 132, 30, Rgb::Of(0xF3EEE4));
            for (int i = 0; i < 3; ++i) Bar(_cr, CX - 60 + i * 56, DBASE - 110, 8, 80, Rgb::Of(0xFFFFFF));
            cairo_new_path(_cr);
            cairo_move_to(_cr, CX - 74, DBASE - 104);
            cairo_line_to(_cr, CX, DBASE - 150);
            cairo_line_to(_cr, CX + 74, DBASE - 104);
            cairo_close_path(_cr);
            FillOutlined(_cr, Rgb::Of(0xC8503C), 3);
            break;
        case BALLOON: {
            cairo_move_to(_cr, CX - 40, DBASE - 92);
            cairo_line_to(_cr, CX - 16, DBASE - 36);
            cairo_move_to(_cr, CX + 40, DBASE - 92);
            cairo_line_to(_cr, CX + 16, DBASE - 36);
            SetColor(_cr, Rgb::Of(0x5A4A42));
            cairo_set_line_width(_cr, 2.5);
            cairo_stroke(_cr);
            Bar(_cr, CX - 20, DBASE - 40, 40, 28, WOOD);
            const Rgb stripes[3] = {Rgb::Of(0xE0604F), Rgb::Of(0xFFE27A), Rgb::Of(0x4B8FD6)};
            for (int i = 0; i < 5; ++i) {
                cairo_save(_cr);
                cairo_translate(_cr, CX, DBASE - 130);
                cairo_scale(_cr, 56 * (1 - i * 0.2), 58);
                cairo_arc(_cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(_cr);
                SetColor(_cr, stripes[i % 3]);
                cairo_fill(_cr);
            }
            cairo_save(_cr);
            cairo_translate(_cr, CX, DBASE - 130);
            cairo_scale(_cr, 56, 58);
            cairo_arc(_cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(_cr);
            SetColor(_cr, OUTLINE, 0.85);
            cairo_set_line_width(_cr, 2.5);
            cairo_stroke(_cr);
            // Tethered to the ground.
            cairo_move_to(_cr, CX, DBASE - 12);
            cairo_line_to(_cr, CX + 10, DBASE);
            cairo_stroke(_cr);
            break;
        }
        case TOWER:
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(_cr, CX + side * 40, DBASE);
                cairo_line_to(_cr, CX + side * 12, DBASE - 120);
            }
            cairo_move_to(_cr, CX - 34, DBASE - 30);
            cairo_line_to(_cr, CX + 26, DBASE - 80);
            cairo_move_to(_cr, CX + 34, DBASE - 30);
            cairo_line_to(_cr, CX - 26, DBASE - 80);
            SetColor(_cr, Rgb::Of(0x7A5236));
            cairo_set_line_width(_cr, 6);
            cairo_stroke(_cr);
            Bar(_cr, CX - 26, DBASE - 128, 52, 12, WOOD);
            _emoji.Draw(_cr, "🚀", CX, DBASE - 104, 30);
            break;
        case POST:
            Bar(_cr, CX - 5, DBASE - 40, 10, 40, WOOD);
            break;
    }
}

// Townsfolk in the order of the townsfolk table.
const char* const NPCS[NPC_CNT] = {
    "👴",
    "👩‍🍳",
    "👩‍🌾",
    "👨‍💼",
    "👧",
    "👨‍🏫",
    "👨‍🏭",
    "👩‍🦰",
    "👱‍♂️",
    "🧓",
    "👩‍🦳",
    "👩‍🎤",
    "🧒",
    "🧙",
    "👩‍🔬",
    "👵",
    "👩‍🏫",
    "👩‍🚀",
    "🧔",
    "👦",
    "👨‍🦳",
    "🧝",
    "👩‍💻",
    "💃",
    "🧚",
    "👨‍🌾",
    "🤵",
    "👩‍🎨",
    "👩‍⚕️",
    "👱‍♀️",
    "👨‍🎨",
    "👸",
    "🥷",
    "🧕",
    "💂",
    "🧛‍♀️",
    "🧑‍✈️",
    "🤠",
    "🕵️",
    "🤴",
};

}  // namespace

void DrawDecoPicture(cairo_t* _cr, Emoji& _emoji, int _index) {
    const Deco& d = DECOS[_index];
    GroundShadow(_cr, CX + 6, DBASE + 2, 62, 12);
    DrawBase(_cr, _emoji, d.base);
    for (const Glyph& g : d.glyphs)
        if (g.text != nullptr) _emoji.Draw(_cr, g.text, CX + g.dx, DBASE + g.dy, g.size);
}

bool DrawNpcPicture(cairo_t* _cr, Emoji& _emoji, int _index) {
    GroundShadow(_cr, NPC_W / 2.0 + 4, NPC_H - 8, 30, 7, 0.35);
    return _emoji.Draw(_cr, NPCS[_index], NPC_W / 2.0, NPC_H / 2.0 - 4, 84);
}

void DrawGoods(cairo_t* _cr, Emoji& _emoji, int _kind, double _size) {
    static const char* const GOODS[4] = {"", "🪙", "💎", "🎟️"};
    _emoji.Draw(_cr, GOODS[_kind], _size / 2, _size / 2, _size * 0.92);
}

void DrawChest(cairo_t* _cr, int _slot, double _size) {
    static const uint32_t BODY[3] = {0xB07A4A, 0x8FA3B8, 0xE2A93A};
    static const uint32_t BAND[3] = {0x7A5236, 0xE9EEF2, 0xFFF1B0};
    const Rgb body = Rgb::Of(BODY[_slot - 1]), band = Rgb::Of(BAND[_slot - 1]);
    cairo_save(_cr);
    cairo_scale(_cr, _size / 120, _size / 120);
    GroundShadow(_cr, 64, 104, 50, 9);
    RoundedRect(_cr, 14, 50, 92, 52, 6);
    FillOutlined(_cr, body, 3);
    cairo_new_path(_cr);
    cairo_move_to(_cr, 10, 54);
    cairo_curve_to(_cr, 12, 18, 108, 18, 110, 54);
    cairo_close_path(_cr);
    FillOutlined(_cr, body.Shade(0.12), 3);
    for (double x : {26.0, 84.0}) {
        cairo_rectangle(_cr, x, 28, 10, 74);
        FillOutlined(_cr, band, 2);
    }
    cairo_rectangle(_cr, 10, 50, 100, 9);
    FillOutlined(_cr, band, 2);
    RoundedRect(_cr, 50, 50, 20, 24, 4);
    FillOutlined(_cr, Rgb::Of(0xFFD54A), 2);
    cairo_arc(_cr, 60, 60, 3, 0, 2 * M_PI);
    SetColor(_cr, OUTLINE);
    cairo_fill(_cr);
    cairo_restore(_cr);
}

void DrawCollectBubble(cairo_t* _cr, Emoji& _emoji) {
    cairo_new_path(_cr);
    cairo_arc(_cr, 48, 44, 38, 0, 2 * M_PI);
    FillOutlined(_cr, Rgb::Of(0xFFFDF4), 3);
    cairo_move_to(_cr, 38, 80);
    cairo_line_to(_cr, 48, 94);
    cairo_line_to(_cr, 58, 80);
    cairo_close_path(_cr);
    FillOutlined(_cr, Rgb::Of(0xFFFDF4), 3);
    cairo_rectangle(_cr, 36, 76, 24, 6);
    SetColor(_cr, Rgb::Of(0xFFFDF4));
    cairo_fill(_cr);
    _emoji.Draw(_cr, "🪙", 48, 44, 50);
}

void DrawIconBadge(cairo_t* _cr, Emoji& _emoji, const char* _emojiText) {
    cairo_arc(_cr, 54, 56, 46, 0, 2 * M_PI);
    SetColor(_cr, {0, 0, 0}, 0.25);
    cairo_fill(_cr);
    cairo_arc(_cr, 52, 52, 46, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 6, 0, 98);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.76);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.91, 0.74, 0.48);
    cairo_set_source(_cr, p);
    cairo_fill_preserve(_cr);
    cairo_pattern_destroy(p);
    SetColor(_cr, OUTLINE, 0.85);
    cairo_set_line_width(_cr, 4);
    cairo_stroke(_cr);
    _emoji.Draw(_cr, _emojiText, 52, 52, 56);
}

void DrawStageButton(cairo_t* _cr, Emoji& _emoji, int _look) {
    static const uint32_t FACE[3] = {0xFFB23E, 0x6CC46A, 0x9AA3AE};
    const Rgb face = Rgb::Of(FACE[_look]);
    RoundedRect(_cr, 8, 14, 124, 124, 30);
    SetColor(_cr, {0, 0, 0}, 0.22);
    cairo_fill(_cr);
    RoundedRect(_cr, 6, 6, 124, 124, 30);
    SetColor(_cr, face.Shade(-0.25));
    cairo_fill(_cr);
    RoundedRect(_cr, 6, 6, 124, 116, 30);
    VerticalGradient(_cr, face.Shade(0.2), face, 6, 122);
    RoundedRect(_cr, 20, 14, 96, 30, 14);
    SetColor(_cr, {1, 1, 1}, 0.28);
    cairo_fill(_cr);
    RoundedRect(_cr, 6, 6, 124, 124, 30);
    SetColor(_cr, OUTLINE, 0.8);
    cairo_set_line_width(_cr, 3);
    cairo_stroke(_cr);
    if (_look == 1) _emoji.Draw(_cr, "⭐", 112, 22, 30);
    if (_look == 2) _emoji.Draw(_cr, "🔒", 108, 110, 34);
}

void DrawSparkle(cairo_t* _cr, double _size) {
    const double c = _size / 2;
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.25, 1, 0.95, 0.6, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.4, 0);
    cairo_set_source(_cr, p);
    cairo_move_to(_cr, c, 0);
    cairo_curve_to(_cr, c + 4, c - 4, c + 4, c - 4, _size, c);
    cairo_curve_to(_cr, c + 4, c + 4, c + 4, c + 4, c, _size);
    cairo_curve_to(_cr, c - 4, c + 4, c - 4, c + 4, 0, c);
    cairo_curve_to(_cr, c - 4, c - 4, c - 4, c - 4, c, 0);
    cairo_fill(_cr);
    cairo_pattern_destroy(p);
}

void DrawLightRays(cairo_t* _cr, double _size) {
    const double c = _size / 2;
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.97, 0.8, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.9, 0.5, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.4, 0);
    cairo_set_source(_cr, p);
    const int rays = 14;
    for (int i = 0; i < rays; ++i) {
        const double a0 = 2 * M_PI * i / rays, a1 = a0 + M_PI / rays * 0.8;
        cairo_move_to(_cr, c, c);
        cairo_arc(_cr, c, c, c, a0, a1);
        cairo_close_path(_cr);
    }
    cairo_fill(_cr);
    cairo_pattern_destroy(p);
}

void DrawBubbleTail(cairo_t* _cr) {
    cairo_move_to(_cr, 0, 0);
    cairo_line_to(_cr, 28, 0);
    cairo_line_to(_cr, 8, 22);
    cairo_close_path(_cr);
    SetColor(_cr, {1, 1, 1});
    cairo_fill(_cr);
}

void DrawBanner(cairo_t* _cr, double _w, double _h) {
    const Rgb red = Rgb::Of(0xD9484A);
    for (int side = -1; side <= 1; side += 2) {
        const double x = side < 0 ? 0 : _w - 70;
        cairo_move_to(_cr, x, _h * 0.32);
        cairo_line_to(_cr, x + 70, _h * 0.32);
        cairo_line_to(_cr, x + 70, _h * 0.92);
        cairo_line_to(_cr, x, _h * 0.92);
        cairo_line_to(_cr, side < 0 ? x + 24 : x + 46, _h * 0.62);
        cairo_close_path(_cr);
        FillOutlined(_cr, red.Shade(-0.25), 3);
    }
    cairo_new_path(_cr);
    cairo_move_to(_cr, 40, _h * 0.16);
    cairo_curve_to(_cr, _w * 0.35, _h * 0.04, _w * 0.65, _h * 0.04, _w - 40, _h * 0.16);
    cairo_line_to(_cr, _w - 40, _h * 0.78);
    cairo_curve_to(_cr, _w * 0.65, _h * 0.66, _w * 0.35, _h * 0.66, 40, _h * 0.78);
    cairo_close_path(_cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, _h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.93, 0.38, 0.36);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.74, 0.22, 0.25);
    cairo_set_source(_cr, p);
    cairo_fill_preserve(_cr);
    cairo_pattern_destroy(p);
    SetColor(_cr, OUTLINE, 0.9);
    cairo_set_line_width(_cr, 4);
    cairo_stroke(_cr);
}

}  // namespace townart
