// Drawing helpers shared by the card art: colours, card geometry, suit shapes and emblems, in card units.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace cardart {

// The card as the table lays it out, in table units; the art is drawn at PIXELS_PER_UNIT.
inline constexpr double CARD_W = 96;
inline constexpr double CARD_H = 134;
inline constexpr double PIXELS_PER_UNIT = 2.5;
inline constexpr double CORNER_RADIUS = 7;
// The card body leaves a thin margin for its shadow.
inline constexpr double BODY_X = 1, BODY_Y = 0.5, BODY_W = 94, BODY_H = 131.5;

struct Rgb {
    double r, g, b;
    static constexpr Rgb Of(uint32_t _hex) {
        return {((_hex >> 16) & 0xFF) / 255.0, ((_hex >> 8) & 0xFF) / 255.0, (_hex & 0xFF) / 255.0};
    }
    Rgb Mix(const Rgb& _o, double _t) const {
        return {r + (_o.r - r) * _t, g + (_o.g - g) * _t, b + (_o.b - b) * _t};
    }
};

void SetColor(cairo_t* _cr, const Rgb& _c, double _alpha = 1);
void RoundedRect(cairo_t* _cr, double _x, double _y, double _w, double _h, double _r);
// A soft shadow under the card body and the body's outline as the current path.
void CardShadow(cairo_t* _cr);
void CardBodyPath(cairo_t* _cr);
void VerticalGradient(cairo_t* _cr, const Rgb& _top, const Rgb& _bottom, double _y0, double _y1);

// Suit shapes fill a box of 2 x 2 around (_cx, _cy) scaled by _size / 2. Suit 1..4: spade, diamond,
// heart, club.
void SuitPath(cairo_t* _cr, int _suit, double _cx, double _cy, double _size);

// Emblems of the face cards (11 Jack, 12 Queen, 13 King), _w wide, centred on _cx, standing on _base.
void EmblemPath(cairo_t* _cr, int _number, double _cx, double _base, double _w);

// A tiny deterministic random source, so every drawing is the same on every run.
class Dice {
public:
    explicit Dice(uint32_t _seed) : mState(_seed * 2654435761u + 12345u) {}
    double Next() {
        mState = mState * 1664525u + 1013904223u;
        return static_cast<double>(mState >> 8) / static_cast<double>(1u << 24);
    }
    double Range(double _a, double _b) { return _a + (_b - _a) * Next(); }

private:
    uint32_t mState;
};

}  // namespace cardart
