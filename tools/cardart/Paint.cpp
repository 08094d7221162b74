// Suit shapes, face emblems and card geometry.
#include "Paint.h"

#include <cmath>
#include <initializer_list>

namespace cardart {

// Builds the shapes that the card drawings share. Suits and emblems are defined in unit
// coordinates around the origin, with y pointing down, and SuitPath and EmblemPath move and scale
// them into place. SuitPath, RoundedRect and CardBodyPath leave a path for the caller to fill or
// stroke, while CardShadow and EmblemPath paint straight away. SetColor and VerticalGradient only
// choose the source for what is painted next, so they must come before the fill or stroke.
void SetColor(cairo_t* _cr, const Rgb& _c, double _alpha) {
    cairo_set_source_rgba(_cr, _c.r, _c.g, _c.b, _alpha);
}

// Four clockwise quarter arcs, joined by the straight lines cairo adds between them. The new
// sub-path prevents a line from an earlier point to the first corner, and _r must not exceed half
// the shorter side.
void RoundedRect(cairo_t* _cr, double _x, double _y, double _w, double _h, double _r) {
    cairo_new_sub_path(_cr);
    cairo_arc(_cr, _x + _w - _r, _y + _r, _r, -M_PI / 2, 0);
    cairo_arc(_cr, _x + _w - _r, _y + _h - _r, _r, 0, M_PI / 2);
    cairo_arc(_cr, _x + _r, _y + _h - _r, _r, M_PI / 2, M_PI);
    cairo_arc(_cr, _x + _r, _y + _r, _r, M_PI, 3 * M_PI / 2);
    cairo_close_path(_cr);
}

void CardShadow(cairo_t* _cr) {
    // Layers of faint rounded rectangles stand in for a blur.
    for (int i = 0; i < 4; ++i) {
        // Over the four layers grow rises from 0 to 0.9 and alpha falls from 0.10 to 0.04, so the
        // edge fades outwards. The highest top edge is at 0.85, still below the body's at 0.5, so
        // the shadow shows at the sides and bottom.
        const double grow = 0.3 * i;
        RoundedRect(_cr, BODY_X - grow, BODY_Y + 0.8 - grow * 0.5, BODY_W + 2 * grow, BODY_H + 0.9 + grow,
                    CORNER_RADIUS + grow);
        cairo_set_source_rgba(_cr, 0, 0, 0, 0.10 - 0.02 * i);
        cairo_fill(_cr);
    }
}

void CardBodyPath(cairo_t* _cr) {
    RoundedRect(_cr, BODY_X, BODY_Y, BODY_W, BODY_H, CORNER_RADIUS);
}

// Paints nothing itself. The context keeps its own reference to the pattern, so the local one is
// dropped. Outside _y0 to _y1 the end colours carry on.
void VerticalGradient(cairo_t* _cr, const Rgb& _top, const Rgb& _bottom, double _y0, double _y1) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, _y0, 0, _y1);
    cairo_pattern_add_color_stop_rgb(pattern, 0, _top.r, _top.g, _top.b);
    cairo_pattern_add_color_stop_rgb(pattern, 1, _bottom.r, _bottom.g, _bottom.b);
    cairo_set_source(_cr, pattern);
    cairo_pattern_destroy(pattern);
}

namespace {

void Heart(cairo_t* _cr) {
    cairo_move_to(_cr, 0, 0.92);
    cairo_curve_to(_cr, -0.18, 0.7, -1.0, 0.22, -1.0, -0.36);
    cairo_curve_to(_cr, -1.0, -0.76, -0.72, -0.98, -0.46, -0.98);
    cairo_curve_to(_cr, -0.22, -0.98, -0.06, -0.84, 0, -0.62);
    cairo_curve_to(_cr, 0.06, -0.84, 0.22, -0.98, 0.46, -0.98);
    cairo_curve_to(_cr, 0.72, -0.98, 1.0, -0.76, 1.0, -0.36);
    cairo_curve_to(_cr, 1.0, 0.22, 0.18, 0.7, 0, 0.92);
    cairo_close_path(_cr);
}

void Spade(cairo_t* _cr) {
    cairo_move_to(_cr, 0, -1.0);
    cairo_curve_to(_cr, -0.16, -0.74, -0.98, -0.3, -0.98, 0.2);
    cairo_curve_to(_cr, -0.98, 0.52, -0.74, 0.72, -0.48, 0.72);
    cairo_curve_to(_cr, -0.3, 0.72, -0.14, 0.64, -0.06, 0.5);
    cairo_curve_to(_cr, -0.08, 0.72, -0.2, 0.88, -0.4, 1.0);
    cairo_line_to(_cr, 0.4, 1.0);
    cairo_curve_to(_cr, 0.2, 0.88, 0.08, 0.72, 0.06, 0.5);
    cairo_curve_to(_cr, 0.14, 0.64, 0.3, 0.72, 0.48, 0.72);
    cairo_curve_to(_cr, 0.74, 0.72, 0.98, 0.52, 0.98, 0.2);
    cairo_curve_to(_cr, 0.98, -0.3, 0.16, -0.74, 0, -1.0);
    cairo_close_path(_cr);
}

void Diamond(cairo_t* _cr) {
    cairo_move_to(_cr, 0, -1.0);
    cairo_curve_to(_cr, 0.22, -0.62, 0.46, -0.3, 0.8, 0);
    cairo_curve_to(_cr, 0.46, 0.3, 0.22, 0.62, 0, 1.0);
    cairo_curve_to(_cr, -0.22, 0.62, -0.46, 0.3, -0.8, 0);
    cairo_curve_to(_cr, -0.46, -0.3, -0.22, -0.62, 0, -1.0);
    cairo_close_path(_cr);
}

void Club(cairo_t* _cr) {
    const double r = 0.43;
    const struct { double x, y; } lobes[] = {{0, -0.52}, {-0.52, 0.12}, {0.52, 0.12}};
    for (const auto& lobe : lobes) {
        cairo_new_sub_path(_cr);
        cairo_arc(_cr, lobe.x, lobe.y, r, 0, 2 * M_PI);
    }
    // The lower lobes have centres 1.04 apart but are only 0.86 wide, so this disc closes the gap
    // in the middle.
    cairo_new_sub_path(_cr);
    cairo_arc(_cr, 0, -0.02, 0.3, 0, 2 * M_PI);
    // Drawn the same way round as the lobes, so the winding fill joins them.
    cairo_move_to(_cr, 0.07, 0.05);
    cairo_curve_to(_cr, 0.08, 0.6, 0.2, 0.86, 0.42, 1.0);
    cairo_line_to(_cr, -0.42, 1.0);
    cairo_curve_to(_cr, -0.2, 0.86, -0.08, 0.6, -0.07, 0.05);
    cairo_close_path(_cr);
}

}  // namespace

// A unit point p lands at the centre plus p * _size / 2, so size 30 scales by 15. The path
// outlives the restore, and a number outside 1 to 3 gives a club.
void SuitPath(cairo_t* _cr, int _suit, double _cx, double _cy, double _size) {
    cairo_save(_cr);
    cairo_translate(_cr, _cx, _cy);
    cairo_scale(_cr, _size / 2, _size / 2);
    switch (_suit) {
        case 1:
            Spade(_cr);
            break;
        case 2:
            Diamond(_cr);
            break;
        case 3:
            Heart(_cr);
            break;
        default:
            Club(_cr);
            break;
    }
    cairo_restore(_cr);
}

namespace {

// A King's crown: five points with orbs, a band with jewels cut out.
void Crown(cairo_t* _cr) {
    cairo_move_to(_cr, -1.0, 0);
    cairo_line_to(_cr, -1.0, -0.2);
    cairo_line_to(_cr, -1.08, -0.78);
    cairo_line_to(_cr, -0.62, -0.42);
    cairo_line_to(_cr, -0.42, -0.95);
    cairo_line_to(_cr, -0.2, -0.46);
    cairo_line_to(_cr, 0, -1.12);
    cairo_line_to(_cr, 0.2, -0.46);
    cairo_line_to(_cr, 0.42, -0.95);
    cairo_line_to(_cr, 0.62, -0.42);
    cairo_line_to(_cr, 1.08, -0.78);
    cairo_line_to(_cr, 1.0, -0.2);
    cairo_line_to(_cr, 1.0, 0);
    cairo_close_path(_cr);
    // Centre x, centre y and radius of each orb. The circles dip below the crown's tips, to -1.09
    // over the middle tip at -1.12, so they join on.
    const double tips[][3] = {
        {-1.08, -0.84, 0.11}, {-0.42, -1.02, 0.1}, {0, -1.22, 0.13}, {0.42, -1.02, 0.1}, {1.08, -0.84, 0.11}};
    for (const auto& tip : tips) {
        cairo_new_sub_path(_cr);
        cairo_arc(_cr, tip[0], tip[1], tip[2], 0, 2 * M_PI);
    }
    cairo_fill(_cr);
    // Jewels on the band show the card through.
    cairo_set_operator(_cr, CAIRO_OPERATOR_CLEAR);
    for (const double x : {-0.55, 0.0, 0.55}) {
        cairo_new_sub_path(_cr);
        cairo_arc(_cr, x, -0.1, 0.07, 0, 2 * M_PI);
    }
    cairo_rectangle(_cr, -0.92, -0.3, 1.84, 0.045);
    cairo_fill(_cr);
    cairo_set_operator(_cr, CAIRO_OPERATOR_OVER);
}

// A Queen's tiara: a low band under three rounded arches, a heart-shaped jewel at the top.
void Tiara(cairo_t* _cr) {
    cairo_move_to(_cr, -0.95, 0);
    cairo_curve_to(_cr, -1.0, -0.3, -0.95, -0.55, -0.78, -0.6);
    cairo_curve_to(_cr, -0.62, -0.42, -0.48, -0.4, -0.36, -0.52);
    cairo_curve_to(_cr, -0.28, -0.78, -0.12, -0.84, 0, -0.8);
    cairo_curve_to(_cr, 0.12, -0.84, 0.28, -0.78, 0.36, -0.52);
    cairo_curve_to(_cr, 0.48, -0.4, 0.62, -0.42, 0.78, -0.6);
    cairo_curve_to(_cr, 0.95, -0.55, 1.0, -0.3, 0.95, 0);
    cairo_close_path(_cr);
    for (const double x : {-0.78, 0.78}) {
        cairo_new_sub_path(_cr);
        cairo_arc(_cr, x, -0.72, 0.1, 0, 2 * M_PI);
    }
    cairo_save(_cr);
    cairo_translate(_cr, 0, -1.02);
    cairo_scale(_cr, 0.2, 0.2);
    Heart(_cr);
    cairo_restore(_cr);
    cairo_fill(_cr);
    // The jewels are erased only after the body is filled, as a later fill would close them again.
    cairo_set_operator(_cr, CAIRO_OPERATOR_CLEAR);
    cairo_save(_cr);
    cairo_translate(_cr, 0, -0.36);
    cairo_scale(_cr, 0.1, 0.14);
    Diamond(_cr);
    cairo_restore(_cr);
    for (const double x : {-0.52, 0.52}) {
        cairo_new_sub_path(_cr);
        cairo_arc(_cr, x, -0.2, 0.065, 0, 2 * M_PI);
    }
    cairo_fill(_cr);
    cairo_set_operator(_cr, CAIRO_OPERATOR_OVER);
}

void Blade(cairo_t* _cr) {
    // One sword pointing up from the hilt at the origin, length 1.
    cairo_move_to(_cr, -0.085, 0);
    cairo_line_to(_cr, -0.085, -0.8);
    cairo_line_to(_cr, 0, -1.0);
    cairo_line_to(_cr, 0.085, -0.8);
    cairo_line_to(_cr, 0.085, 0);
    cairo_close_path(_cr);
    RoundedRect(_cr, -0.27, -0.03, 0.54, 0.11, 0.05);
    cairo_rectangle(_cr, -0.055, 0.07, 0.11, 0.2);
    cairo_new_sub_path(_cr);
    cairo_arc(_cr, 0, 0.33, 0.09, 0, 2 * M_PI);
}

// A Jack's crossed swords.
void Swords(cairo_t* _cr) {
    for (const double angle : {-0.72, 0.72}) {
        cairo_save(_cr);
        // The sword leaning left starts on the right and the other on the left, so at length 1.2
        // they cross at x = 0, near y = -0.85.
        cairo_translate(_cr, angle < 0 ? 0.62 : -0.62, -0.14);
        cairo_rotate(_cr, angle);
        cairo_scale(_cr, 1.2, 1.2);
        Blade(_cr);
        cairo_restore(_cr);
    }
    // One winding fill for both swords keeps the crossing solid.
    cairo_fill(_cr);
}

}  // namespace

// Fills with the current source and erases the jewels straight on the target, so set the colour
// first and add no fill after. Numbers other than 12 and 13 give the swords. The restore returns
// the transform, fill rule and operator to the caller's values.
void EmblemPath(cairo_t* _cr, int _number, double _cx, double _base, double _w) {
    cairo_save(_cr);
    cairo_translate(_cr, _cx, _base);
    cairo_scale(_cr, _w / 2, _w / 2);
    cairo_set_fill_rule(_cr, CAIRO_FILL_RULE_WINDING);
    if (_number == 13) {
        Crown(_cr);
    } else if (_number == 12) {
        Tiara(_cr);
    } else {
        Swords(_cr);
    }
    cairo_restore(_cr);
}

}  // namespace cardart
