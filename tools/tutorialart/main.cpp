// tutorialart: the tutorial's pictures as one atlas: the pointing fingers, the highlight frame, the
// rounded corners that shape the mask's cut-out and the mark that says another page follows.
#include <cmath>
#include <cstdio>
#include <string>

#include "Art.h"

using namespace townart;

namespace {

constexpr int FINGER = 144;
// The cut-out's corner radius and the frame around it, in pixels of the reference screen.
constexpr int HOLE_RADIUS = 34;
constexpr int FRAME = 128;
constexpr int FRAME_RADIUS = 40;
constexpr int FRAME_BORDER = 56;
constexpr int NEXT = 48;

const Rgb GOLD = Rgb::Of(0xFFC83D);
const Rgb GOLD_DEEP = Rgb::Of(0xE39B1B);

// The finger with a soft dark halo, so that it reads on the dimmed town and on bright popups alike.
void DrawFinger(cairo_t* _cr, Emoji& _emoji, const std::string& _glyph, bool& _ok) {
    const double c = FINGER / 2.0;
    cairo_pattern_t* halo = cairo_pattern_create_radial(c, c, FINGER * 0.18, c, c, FINGER * 0.5);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1, 1, 1, 0);
    cairo_set_source(_cr, halo);
    cairo_paint(_cr);
    cairo_pattern_destroy(halo);
    _ok = _emoji.Draw(_cr, _glyph, c, c, FINGER * 0.74) && _ok;
}

// White where the mask dims, clear inside a rounded rectangle that fills the whole picture: sliced
// at its radius, it rounds the corners of a cut-out of any size.
void DrawHoleCorners(cairo_t* _cr, int _size) {
    cairo_set_source_rgba(_cr, 1, 1, 1, 1);
    cairo_paint(_cr);
    cairo_set_operator(_cr, CAIRO_OPERATOR_CLEAR);
    RoundedRect(_cr, 0, 0, _size, _size, HOLE_RADIUS);
    cairo_fill(_cr);
    cairo_set_operator(_cr, CAIRO_OPERATOR_OVER);
}

// A gold ring with a soft glow outside and a thin light line inside.
void DrawFrame(cairo_t* _cr) {
    const double inset = 14;
    for (int i = 10; i >= 1; --i) {
        RoundedRect(_cr, inset - i * 1.2, inset - i * 1.2, FRAME - 2 * (inset - i * 1.2),
                    FRAME - 2 * (inset - i * 1.2), FRAME_RADIUS - inset + i * 1.2);
        cairo_set_line_width(_cr, 2.4);
        SetColor(_cr, GOLD, 0.05 * (11 - i));
        cairo_stroke(_cr);
    }
    RoundedRect(_cr, inset, inset, FRAME - 2 * inset, FRAME - 2 * inset, FRAME_RADIUS - inset);
    cairo_set_line_width(_cr, 9);
    SetColor(_cr, GOLD_DEEP);
    cairo_stroke_preserve(_cr);
    cairo_set_line_width(_cr, 6);
    SetColor(_cr, GOLD);
    cairo_stroke(_cr);
    RoundedRect(_cr, inset + 4.5, inset + 4.5, FRAME - 2 * inset - 9, FRAME - 2 * inset - 9,
                FRAME_RADIUS - inset - 4.5);
    cairo_set_line_width(_cr, 2);
    cairo_set_source_rgba(_cr, 1, 1, 1, 0.85);
    cairo_stroke(_cr);
}

// A small rounded triangle pointing down.
void DrawNext(cairo_t* _cr) {
    const double m = NEXT / 2.0;
    cairo_move_to(_cr, 8, 12);
    cairo_line_to(_cr, NEXT - 8, 12);
    cairo_line_to(_cr, m, NEXT - 10);
    cairo_close_path(_cr);
    cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(_cr, 6);
    cairo_set_source_rgba(_cr, 1, 1, 1, 1);
    cairo_stroke_preserve(_cr);
    cairo_fill(_cr);
}

}  // namespace

int main(int _argc, char** _argv) {
    std::string emojiFile, out;
    for (int i = 1; i + 1 < _argc; i += 2) {
        const std::string key = _argv[i];
        if (key == "--emoji") emojiFile = _argv[i + 1];
        if (key == "--out") out = _argv[i + 1];
    }
    if (emojiFile.empty() || out.empty()) {
        std::fprintf(stderr, "usage: tutorialart --emoji FONT --out DIR\n");
        return 2;
    }
    Emoji emoji(emojiFile);
    bool ok = emoji.Ok();
    Atlas atlas("tutorial", 1024);
    atlas.Add("finger_up", FINGER, FINGER, [&](cairo_t* _cr) { DrawFinger(_cr, emoji, "👆", ok); });
    atlas.Add("finger_down", FINGER, FINGER, [&](cairo_t* _cr) { DrawFinger(_cr, emoji, "👇", ok); });
    const int hole = 2 * HOLE_RADIUS + 2;
    atlas.Add("hole", hole, hole, [&](cairo_t* _cr) { DrawHoleCorners(_cr, hole); },
              {HOLE_RADIUS, HOLE_RADIUS, HOLE_RADIUS, HOLE_RADIUS});
    atlas.Add("frame", FRAME, FRAME, [](cairo_t* _cr) { DrawFrame(_cr); },
              {FRAME_BORDER, FRAME_BORDER, FRAME_BORDER, FRAME_BORDER});
    atlas.Add("next", NEXT, NEXT, [](cairo_t* _cr) { DrawNext(_cr); });
    if (!atlas.Write(out)) ok = false;
    if (!ok) std::fprintf(stderr, "tutorialart: could not draw every picture\n");
    return ok ? 0 : 1;
}
