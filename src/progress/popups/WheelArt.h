// Pictures drawn in code: the lucky wheel's six-segment disc with its rim and bulbs, its pointer,
// and whole rounded boxes for see-through shades. Segment i covers 60 i to 60 i + 60 degrees clockwise from
// the top of the disc.
#pragma once

#include "engine/Texture.h"

namespace WheelArt {

inline constexpr int WHEEL_PIXELS = 640;

engine::SpriteRef MakeWheel();
engine::SpriteRef MakePointer();
// A white rounded box drawn whole at its size (no slices, so no seams under a see-through tint).
engine::SpriteRef MakeRoundedBox(int _width, int _height, float _radius);

}  // namespace WheelArt
