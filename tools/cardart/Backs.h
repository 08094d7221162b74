// The six card back designs.
#pragma once

#include <cairo.h>

namespace cardart {

// Draws the whole back of card theme _theme (1..6), shadow included, in card units.
void DrawBack(cairo_t* _cr, int _theme);

}  // namespace cardart
