// The lucky wheel's pictures, drawn in code: the six-segment disc with its rim and bulbs, and the
// pointer. Segment i covers 60 i to 60 i + 60 degrees clockwise from the top of the disc.
#pragma once

#include "engine/Texture.h"

namespace WheelArt {

inline constexpr int WHEEL_PIXELS = 640;

engine::SpriteRef MakeWheel();
engine::SpriteRef MakePointer();

}  // namespace WheelArt
