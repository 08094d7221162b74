// iconart: draws the game's icon at build time, as PNGs for the desktop's icon sizes and as one
// SVG: two of the table's cards, a card back and the Ace of hearts, over a house on the felt.
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Backs.h"
#include "Paint.h"

namespace fs = std::filesystem;
using namespace cardart;

namespace {

// The icon is drawn on a square of this many units.
constexpr double SIZE = 512;
constexpr int PNG_SIZES[] = {48, 64, 128, 256, 512};
const Rgb FELT_TOP = Rgb::Of(0x3F9E68);
const Rgb FELT_BOTTOM = Rgb::Of(0x1E6742);
const Rgb OUTLINE = Rgb::Of(0x173D2A);
const Rgb FACE = Rgb::Of(0xFFFDF8);
const Rgb RED = Rgb::Of(0xD8343F);
const Rgb WALL = Rgb::Of(0xF6C453);
const Rgb ROOF = Rgb::Of(0xC8553D);
const Rgb DOOR = Rgb::Of(0x7A4A2E);

// One card of the table at its own size, its centre at (_cx, _cy), turned by _degrees.
template <class Face>
void Card(cairo_t* _cr, double _cx, double _cy, double _scale, double _degrees, Face _face) {
    cairo_save(_cr);
    cairo_translate(_cr, _cx, _cy);
    cairo_rotate(_cr, _degrees * M_PI / 180);
    cairo_scale(_cr, _scale, _scale);
    cairo_translate(_cr, -CARD_W / 2, -CARD_H / 2);
    CardShadow(_cr);
    _face(_cr);
    CardBodyPath(_cr);
    SetColor(_cr, OUTLINE, 0.55);
    cairo_set_line_width(_cr, 1.2);
    cairo_stroke(_cr);
    cairo_restore(_cr);
}

void AceOfHearts(cairo_t* _cr) {
    CardBodyPath(_cr);
    SetColor(_cr, FACE);
    cairo_fill(_cr);
    SuitPath(_cr, 3, CARD_W / 2, CARD_H / 2 + 4, 52);
    SetColor(_cr, RED);
    cairo_fill(_cr);
    // The corner pips stand in for the rank, which would not read at the small sizes.
    SuitPath(_cr, 3, 15, 17, 15);
    cairo_fill(_cr);
    SuitPath(_cr, 3, CARD_W - 15, CARD_H - 17, 15);
    cairo_fill(_cr);
}

// The town: a house the cards lean on.
void House(cairo_t* _cr) {
    const double x = 292, y = 320, w = 156, h = 120;
    cairo_rectangle(_cr, x, y, w, h);
    SetColor(_cr, WALL);
    cairo_fill_preserve(_cr);
    SetColor(_cr, OUTLINE);
    cairo_set_line_width(_cr, 9);
    cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(_cr);
    cairo_move_to(_cr, x - 26, y + 6);
    cairo_line_to(_cr, x + w / 2, y - 78);
    cairo_line_to(_cr, x + w + 26, y + 6);
    cairo_close_path(_cr);
    SetColor(_cr, ROOF);
    cairo_fill_preserve(_cr);
    SetColor(_cr, OUTLINE);
    cairo_stroke(_cr);
    RoundedRect(_cr, x + w / 2 - 24, y + h - 72, 48, 72, 12);
    SetColor(_cr, DOOR);
    cairo_fill_preserve(_cr);
    SetColor(_cr, OUTLINE);
    cairo_set_line_width(_cr, 6);
    cairo_stroke(_cr);
}

void DrawIcon(cairo_t* _cr) {
    RoundedRect(_cr, 16, 16, SIZE - 32, SIZE - 32, 92);
    VerticalGradient(_cr, FELT_TOP, FELT_BOTTOM, 16, SIZE - 16);
    cairo_fill_preserve(_cr);
    SetColor(_cr, OUTLINE);
    cairo_set_line_width(_cr, 10);
    cairo_stroke(_cr);
    House(_cr);
    Card(_cr, 188, 236, 2.15, -13, [](cairo_t* _c) { DrawBack(_c, 1); });
    Card(_cr, 262, 262, 2.15, 9, AceOfHearts);
}

bool WritePng(const fs::path& _file, int _size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _size, _size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, _size / SIZE, _size / SIZE);
    DrawIcon(cr);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, _file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

bool WriteSvg(const fs::path& _file) {
    cairo_surface_t* surface = cairo_svg_surface_create(_file.c_str(), SIZE, SIZE);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    DrawIcon(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

// iconart --name NAME --out DIR: DIR/<n>x<n>/apps/NAME.png for each size and DIR/scalable/apps/NAME.svg,
// the hicolor theme's layout.
int main(int argc, char** argv) {
    std::string name;
    fs::path out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--name") name = argv[i + 1];
        if (arg == "--out") out = argv[i + 1];
    }
    if (name.empty() || out.empty()) {
        std::fprintf(stderr, "usage: iconart --name NAME --out DIR\n");
        return 2;
    }
    bool ok = true;
    for (const int size : PNG_SIZES) {
        const fs::path dir = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        fs::create_directories(dir);
        ok = WritePng(dir / (name + ".png"), size) && ok;
    }
    fs::create_directories(out / "scalable" / "apps");
    ok = WriteSvg(out / "scalable" / "apps" / (name + ".svg")) && ok;
    if (!ok) std::fprintf(stderr, "iconart: cannot write the icons under %s\n", out.c_str());
    return ok ? 0 : 1;
}
