// boardart: draws the eight board themes (a background and the outlines of the empty foundation, column
// and stock) into one PNG sheet per board with an index of named sprites, the same bytes on every run.
//
//   boardart --out DIR [--preview FILE.png]
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

namespace {

// The background covers the 720 x 1280 reference screen at half resolution; outlines match the cards
// (96 x 134 units at 2.5 pixels per unit).
constexpr int BG_W = 360, BG_H = 640;
constexpr double BG_PIXELS_PER_UNIT = 0.5;
constexpr double CARD_W = 96, CARD_H = 134;
constexpr double OUTLINE_PIXELS_PER_UNIT = 2.5;
constexpr int OUTLINE_W = static_cast<int>(CARD_W * OUTLINE_PIXELS_PER_UNIT);
constexpr int OUTLINE_H = static_cast<int>(CARD_H * OUTLINE_PIXELS_PER_UNIT);
constexpr int GAP = 4;
constexpr double CORNER = 9;
constexpr double PI = 3.14159265358979;

struct Rgb {
    double r, g, b;
    static constexpr Rgb Of(uint32_t _hex) {
        return {((_hex >> 16) & 0xFF) / 255.0, ((_hex >> 8) & 0xFF) / 255.0, (_hex & 0xFF) / 255.0};
    }
};

enum class Pattern { Felt, Velvet, Wood, Stars, Petals, Beach, Snow, Damask };

struct Board {
    const char* name;
    Pattern pattern;
    Rgb centre, edge;
    Rgb ink;  // the outlines' colour
    double inkAlpha;
};

const Board BOARDS[] = {
    {"green_felt", Pattern::Felt, Rgb::Of(0x2F8A58), Rgb::Of(0x17523A), Rgb::Of(0xFFFFFF), 0.42},
    {"blue_velvet", Pattern::Velvet, Rgb::Of(0x2F5597), Rgb::Of(0x142650), Rgb::Of(0xFFFFFF), 0.42},
    {"oak_table", Pattern::Wood, Rgb::Of(0xA7743F), Rgb::Of(0x6A4221), Rgb::Of(0xFFF1D6), 0.45},
    {"starry_night", Pattern::Stars, Rgb::Of(0x2C2F6E), Rgb::Of(0x0C1330), Rgb::Of(0xDCE3FF), 0.45},
    {"cherry_blossom", Pattern::Petals, Rgb::Of(0xC9657F), Rgb::Of(0x8E3552), Rgb::Of(0xFFF0F4), 0.5},
    {"sunset_beach", Pattern::Beach, Rgb::Of(0xD9774A), Rgb::Of(0x7A3B3C), Rgb::Of(0xFFF3E0), 0.5},
    {"snowy_cabin", Pattern::Snow, Rgb::Of(0x55769A), Rgb::Of(0x2A4058), Rgb::Of(0xFFFFFF), 0.45},
    {"royal_red", Pattern::Damask, Rgb::Of(0x9A2032), Rgb::Of(0x4C0A16), Rgb::Of(0xF6D98B), 0.45},
};

// A fixed pseudo-random sequence, so every build draws the same grain.
class Lcg {
public:
    explicit Lcg(uint32_t _seed) : mState(_seed) {}
    double Next() {
        mState = mState * 1664525u + 1013904223u;
        return static_cast<double>(mState >> 8) / static_cast<double>(1u << 24);
    }

private:
    uint32_t mState;
};

void SetColor(cairo_t* _cr, const Rgb& _c, double _alpha = 1) {
    cairo_set_source_rgba(_cr, _c.r, _c.g, _c.b, _alpha);
}

Rgb Mix(const Rgb& _a, const Rgb& _b, double _t) {
    return {_a.r + (_b.r - _a.r) * _t, _a.g + (_b.g - _a.g) * _t, _a.b + (_b.b - _a.b) * _t};
}

void RoundedRect(cairo_t* _cr, double _x, double _y, double _w, double _h, double _r) {
    cairo_new_sub_path(_cr);
    cairo_arc(_cr, _x + _w - _r, _y + _r, _r, -PI / 2, 0);
    cairo_arc(_cr, _x + _w - _r, _y + _h - _r, _r, 0, PI / 2);
    cairo_arc(_cr, _x + _r, _y + _h - _r, _r, PI / 2, PI);
    cairo_arc(_cr, _x + _r, _y + _r, _r, PI, 3 * PI / 2);
    cairo_close_path(_cr);
}

void RadialBase(cairo_t* _cr, const Board& _board) {
    cairo_pattern_t* glow =
        cairo_pattern_create_radial(BG_W * 0.5, BG_H * 0.42, 20, BG_W * 0.5, BG_H * 0.5, BG_H * 0.7);
    cairo_pattern_add_color_stop_rgb(glow, 0, _board.centre.r, _board.centre.g, _board.centre.b);
    cairo_pattern_add_color_stop_rgb(glow, 1, _board.edge.r, _board.edge.g, _board.edge.b);
    cairo_set_source(_cr, glow);
    cairo_paint(_cr);
    cairo_pattern_destroy(glow);
}

void VerticalBase(cairo_t* _cr, const Rgb& _top, const Rgb& _bottom) {
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, BG_H);
    cairo_pattern_add_color_stop_rgb(shade, 0, _top.r, _top.g, _top.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, _bottom.r, _bottom.g, _bottom.b);
    cairo_set_source(_cr, shade);
    cairo_paint(_cr);
    cairo_pattern_destroy(shade);
}

// Fine speckles of light and dark, like the nap of cloth.
void Grain(cairo_t* _cr, uint32_t _seed, int _count, double _alpha) {
    Lcg random(_seed);
    for (int i = 0; i < _count; ++i) {
        const double x = random.Next() * BG_W, y = random.Next() * BG_H;
        const bool light = random.Next() > 0.5;
        cairo_set_source_rgba(_cr, light ? 1 : 0, light ? 1 : 0, light ? 1 : 0,
                              _alpha * (0.4 + random.Next() * 0.6));
        cairo_rectangle(_cr, x, y, 1, 1);
        cairo_fill(_cr);
    }
}

void Vignette(cairo_t* _cr) {
    cairo_pattern_t* dark =
        cairo_pattern_create_radial(BG_W * 0.5, BG_H * 0.5, BG_H * 0.35, BG_W * 0.5, BG_H * 0.5, BG_H * 0.75);
    cairo_pattern_add_color_stop_rgba(dark, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(dark, 1, 0, 0, 0, 0.35);
    cairo_set_source(_cr, dark);
    cairo_paint(_cr);
    cairo_pattern_destroy(dark);
}

void Wood(cairo_t* _cr, const Board& _board) {
    VerticalBase(_cr, _board.centre, Mix(_board.centre, _board.edge, 0.5));
    constexpr int PLANKS = 5;
    const double plank = static_cast<double>(BG_W) / PLANKS;
    Lcg random(7);
    for (int p = 0; p < PLANKS; ++p) {
        const double tone = random.Next() * 0.35;
        SetColor(_cr, Mix(_board.centre, _board.edge, tone), 0.55);
        cairo_rectangle(_cr, p * plank, 0, plank, BG_H);
        cairo_fill(_cr);
        // Grain lines wander down each plank.
        for (int line = 0; line < 14; ++line) {
            const double x0 = p * plank + 3 + random.Next() * (plank - 6);
            const double phase = random.Next() * 2 * PI, wave = 1.5 + random.Next() * 3;
            cairo_move_to(_cr, x0, 0);
            for (int y = 0; y <= BG_H; y += 8) cairo_line_to(_cr, x0 + std::sin(y / 40.0 + phase) * wave, y);
            SetColor(_cr, _board.edge, 0.18 + random.Next() * 0.15);
            cairo_set_line_width(_cr, 0.8);
            cairo_stroke(_cr);
        }
        SetColor(_cr, Rgb::Of(0x2A180B), 0.55);
        cairo_rectangle(_cr, p * plank, 0, 1.2, BG_H);
        cairo_fill(_cr);
    }
}

void Stars(cairo_t* _cr, const Board& _board) {
    VerticalBase(_cr, _board.edge, _board.centre);
    Lcg random(11);
    for (int i = 0; i < 220; ++i) {
        const double x = random.Next() * BG_W, y = random.Next() * BG_H, size = 0.4 + random.Next() * 1.1;
        cairo_arc(_cr, x, y, size, 0, 2 * PI);
        cairo_set_source_rgba(_cr, 1, 1, 0.92, 0.35 + random.Next() * 0.55);
        cairo_fill(_cr);
    }
    // A soft band of the milky way across the board.
    cairo_save(_cr);
    cairo_translate(_cr, BG_W * 0.5, BG_H * 0.5);
    cairo_rotate(_cr, -0.5);
    cairo_scale(_cr, 1, 0.18);
    cairo_pattern_t* band = cairo_pattern_create_radial(0, 0, 0, 0, 0, BG_W * 0.9);
    cairo_pattern_add_color_stop_rgba(band, 0, 0.8, 0.8, 1, 0.16);
    cairo_pattern_add_color_stop_rgba(band, 1, 0.8, 0.8, 1, 0);
    cairo_set_source(_cr, band);
    cairo_arc(_cr, 0, 0, BG_W * 0.9, 0, 2 * PI);
    cairo_fill(_cr);
    cairo_pattern_destroy(band);
    cairo_restore(_cr);
}

void Petal(cairo_t* _cr, double _x, double _y, double _size, double _angle) {
    cairo_save(_cr);
    cairo_translate(_cr, _x, _y);
    cairo_rotate(_cr, _angle);
    cairo_move_to(_cr, 0, -_size);
    cairo_curve_to(_cr, _size * 0.8, -_size * 0.6, _size * 0.6, _size * 0.6, 0, _size);
    cairo_curve_to(_cr, -_size * 0.6, _size * 0.6, -_size * 0.8, -_size * 0.6, 0, -_size);
    cairo_restore(_cr);
}

void Petals(cairo_t* _cr, const Board& _board) {
    RadialBase(_cr, _board);
    Lcg random(23);
    for (int i = 0; i < 70; ++i) {
        Petal(_cr, random.Next() * BG_W, random.Next() * BG_H, 3 + random.Next() * 4, random.Next() * 2 * PI);
        cairo_set_source_rgba(_cr, 1, 0.86, 0.9, 0.18 + random.Next() * 0.22);
        cairo_fill(_cr);
    }
}

void Beach(cairo_t* _cr, const Board& _board) {
    VerticalBase(_cr, Rgb::Of(0xC76A4A), _board.edge);
    // Low sun and its shimmer, kept faint so the cards stay in front.
    cairo_pattern_t* sun =
        cairo_pattern_create_radial(BG_W * 0.5, BG_H * 0.3, 0, BG_W * 0.5, BG_H * 0.3, BG_W * 0.7);
    cairo_pattern_add_color_stop_rgba(sun, 0, 1, 0.85, 0.55, 0.45);
    cairo_pattern_add_color_stop_rgba(sun, 1, 1, 0.85, 0.55, 0);
    cairo_set_source(_cr, sun);
    cairo_paint(_cr);
    cairo_pattern_destroy(sun);
    Lcg random(31);
    for (int i = 0; i < 40; ++i) {
        const double y = BG_H * 0.35 + random.Next() * BG_H * 0.6, x = random.Next() * BG_W,
                     w = 10 + random.Next() * 40;
        cairo_rectangle(_cr, x, y, w, 1);
        cairo_set_source_rgba(_cr, 1, 0.9, 0.7, 0.12 + random.Next() * 0.12);
        cairo_fill(_cr);
    }
}

void Snow(cairo_t* _cr, const Board& _board) {
    VerticalBase(_cr, _board.centre, _board.edge);
    Lcg random(41);
    for (int i = 0; i < 160; ++i) {
        const double x = random.Next() * BG_W, y = random.Next() * BG_H, size = 0.6 + random.Next() * 1.6;
        cairo_arc(_cr, x, y, size, 0, 2 * PI);
        cairo_set_source_rgba(_cr, 1, 1, 1, 0.25 + random.Next() * 0.4);
        cairo_fill(_cr);
    }
    // Drifts along the bottom edge.
    cairo_move_to(_cr, 0, BG_H);
    for (int x = 0; x <= BG_W; x += 6)
        cairo_line_to(_cr, x, BG_H - 26 - std::sin(x / 37.0) * 8 - std::sin(x / 13.0) * 3);
    cairo_line_to(_cr, BG_W, BG_H);
    cairo_close_path(_cr);
    cairo_set_source_rgba(_cr, 0.93, 0.96, 1, 0.35);
    cairo_fill(_cr);
}

void Damask(cairo_t* _cr, const Board& _board) {
    RadialBase(_cr, _board);
    constexpr double STEP = 40;
    for (double y = 0; y < BG_H + STEP; y += STEP) {
        for (double x = 0; x < BG_W + STEP; x += STEP) {
            const double cx = x + (static_cast<int>(y / STEP) % 2 ? STEP / 2 : 0);
            cairo_move_to(_cr, cx, y - 9);
            cairo_line_to(_cr, cx + 6, y);
            cairo_line_to(_cr, cx, y + 9);
            cairo_line_to(_cr, cx - 6, y);
            cairo_close_path(_cr);
            SetColor(_cr, _board.ink, 0.07);
            cairo_fill(_cr);
        }
    }
}

void DrawBackground(cairo_t* _cr, const Board& _board, int _index) {
    switch (_board.pattern) {
        case Pattern::Felt:
        case Pattern::Velvet:
            RadialBase(_cr, _board);
            Grain(_cr, 101u + static_cast<uint32_t>(_index), 9000,
                  _board.pattern == Pattern::Felt ? 0.06 : 0.09);
            break;
        case Pattern::Wood:
            Wood(_cr, _board);
            break;
        case Pattern::Stars:
            Stars(_cr, _board);
            break;
        case Pattern::Petals:
            Petals(_cr, _board);
            break;
        case Pattern::Beach:
            Beach(_cr, _board);
            break;
        case Pattern::Snow:
            Snow(_cr, _board);
            break;
        case Pattern::Damask:
            Damask(_cr, _board);
            break;
    }
    Vignette(_cr);
}

// An empty pile: a soft well with a rounded frame; foundations carry a ring, the stock a turn arrow.
enum class Outline { Foundation, Column, Stock };

void DrawOutline(cairo_t* _cr, const Board& _board, Outline _kind) {
    const double inset = 2.5;
    RoundedRect(_cr, inset, inset, CARD_W - 2 * inset, CARD_H - 2 * inset, CORNER);
    cairo_set_source_rgba(_cr, 0, 0, 0, 0.16);
    cairo_fill_preserve(_cr);
    SetColor(_cr, _board.ink, _board.inkAlpha);
    cairo_set_line_width(_cr, 2.2);
    if (_kind == Outline::Column) {
        const double dashes[] = {7, 4};
        cairo_set_dash(_cr, dashes, 2, 0);
    }
    cairo_stroke(_cr);
    cairo_set_dash(_cr, nullptr, 0, 0);
    const double cx = CARD_W / 2, cy = CARD_H / 2;
    SetColor(_cr, _board.ink, _board.inkAlpha * 0.9);
    if (_kind == Outline::Foundation) {
        cairo_set_line_width(_cr, 3);
        cairo_arc(_cr, cx, cy, 26, 0, 2 * PI);
        cairo_stroke(_cr);
        // A small crown: the pile the cards go home to.
        cairo_move_to(_cr, cx - 16, cy + 9);
        cairo_line_to(_cr, cx - 16, cy - 7);
        cairo_line_to(_cr, cx - 8, cy + 1);
        cairo_line_to(_cr, cx, cy - 12);
        cairo_line_to(_cr, cx + 8, cy + 1);
        cairo_line_to(_cr, cx + 16, cy - 7);
        cairo_line_to(_cr, cx + 16, cy + 9);
        cairo_close_path(_cr);
        cairo_fill(_cr);
    } else if (_kind == Outline::Stock) {
        cairo_set_line_width(_cr, 5);
        cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
        cairo_arc(_cr, cx, cy, 22, -PI * 0.35, PI * 1.45);
        cairo_stroke(_cr);
        const double tipAngle = -PI * 0.35;
        const double tx = cx + 22 * std::cos(tipAngle), ty = cy + 22 * std::sin(tipAngle);
        cairo_move_to(_cr, tx + 10, ty - 3);
        cairo_line_to(_cr, tx - 3, ty - 10);
        cairo_line_to(_cr, tx - 1, ty + 6);
        cairo_close_path(_cr);
        cairo_fill(_cr);
    }
}

bool WritePng(cairo_surface_t* _surface, const fs::path& _file) {
    cairo_surface_flush(_surface);
    if (cairo_surface_write_to_png(_surface, _file.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "boardart: cannot write %s\n", _file.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out, preview;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--out") {
            out = argv[i + 1];
        } else if (option == "--preview") {
            preview = argv[i + 1];
        } else {
            std::fprintf(stderr, "boardart: unknown option %s\n", option.c_str());
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: boardart --out DIR [--preview FILE.png]\n");
        return 2;
    }
    std::error_code error;
    fs::create_directories(out, error);

    nlohmann::ordered_json index;
    index["pixels_per_unit"] = OUTLINE_PIXELS_PER_UNIT;
    index["sheets"] = nlohmann::ordered_json::array();
    const int sheetW = BG_W + GAP + 3 * (OUTLINE_W + GAP);
    const int sheetH = BG_H + GAP;
    const char* const OUTLINE_NAMES[] = {"foundation", "tableau", "stock"};
    const Outline OUTLINE_KINDS[] = {Outline::Foundation, Outline::Column, Outline::Stock};
    int number = 0;
    for (const Board& board : BOARDS) {
        ++number;
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetW, sheetH);
        nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
        {
            cairo_t* cr = cairo_create(sheet);
            cairo_translate(cr, GAP / 2, GAP / 2);
            cairo_rectangle(cr, 0, 0, BG_W, BG_H);
            cairo_clip(cr);
            DrawBackground(cr, board, number);
            cairo_destroy(cr);
            sprites.push_back({{"name", std::string("bg_") + board.name},
                               {"x", GAP / 2},
                               {"y", GAP / 2},
                               {"w", BG_W},
                               {"h", BG_H},
                               {"pixels_per_unit", BG_PIXELS_PER_UNIT}});
        }
        for (int k = 0; k < 3; ++k) {
            const int x = BG_W + GAP + GAP / 2 + k * (OUTLINE_W + GAP), y = GAP / 2;
            cairo_t* cr = cairo_create(sheet);
            cairo_rectangle(cr, x, y, OUTLINE_W, OUTLINE_H);
            cairo_clip(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, OUTLINE_PIXELS_PER_UNIT, OUTLINE_PIXELS_PER_UNIT);
            DrawOutline(cr, board, OUTLINE_KINDS[k]);
            cairo_destroy(cr);
            sprites.push_back({{"name", std::string(OUTLINE_NAMES[k]) + "_" + board.name},
                               {"x", x},
                               {"y", y},
                               {"w", OUTLINE_W},
                               {"h", OUTLINE_H}});
        }
        const std::string file = "board_" + std::to_string(number) + ".png";
        if (!WritePng(sheet, out / file)) return 1;
        cairo_surface_destroy(sheet);
        index["sheets"].push_back({{"file", file}, {"theme", board.name}, {"sprites", sprites}});
    }
    FILE* json = std::fopen((out / "boards.json").c_str(), "wb");
    if (json == nullptr) return 1;
    const std::string text = index.dump(1);
    std::fwrite(text.data(), 1, text.size(), json);
    std::fclose(json);

    if (!preview.empty()) {
        // The eight boards side by side, each with an outline of each kind, for a person to look at.
        cairo_surface_t* sheet =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8 * (BG_W / 2 + 8), BG_H / 2 + 8);
        cairo_t* cr = cairo_create(sheet);
        for (int b = 0; b < 8; ++b) {
            cairo_save(cr);
            cairo_translate(cr, 4 + b * (BG_W / 2 + 8), 4);
            cairo_scale(cr, 0.5, 0.5);
            cairo_rectangle(cr, 0, 0, BG_W, BG_H);
            cairo_clip(cr);
            DrawBackground(cr, BOARDS[b], b + 1);
            for (int k = 0; k < 3; ++k) {
                cairo_save(cr);
                cairo_translate(cr, 20 + k * 110, 40);
                cairo_scale(cr, 1, 1);
                DrawOutline(cr, BOARDS[b], OUTLINE_KINDS[k]);
                cairo_restore(cr);
            }
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        if (!WritePng(sheet, preview)) return 1;
        cairo_surface_destroy(sheet);
    }
    return 0;
}
