// Pictures blended onto 32-bit pixels on the CPU: turned ones (SDL's software renderer turns a
// picture through two temporary surfaces per copy, which costs a millisecond per card), and
// upright ones drawn at their own size, which SDL blends one pixel at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Damage.h"
#include "engine/Math2D.h"

namespace engine {

// A picture ready to be turned: premultiplied by its alpha, with a transparent border of one
// pixel all round (so that filtering at the edges reads no further checks). Channels in the
// order of the target, alpha in the top byte.
struct TurnablePicture {
    int width = 0, height = 0;     // without the border
    std::vector<uint32_t> pixels;  // (width + 2) x (height + 2)

    // From straight-alpha pixels, rows top to bottom.
    static TurnablePicture FromStraight(const uint32_t* _pixels, int _width, int _height, int _pitchPixels);
};

// Where a picture goes: its top-left corner and the edges from there to its top-right and its
// bottom-left corners, in target pixels (a mirrored picture has them the other way round).
struct TurnedPlacement {
    Vec2 origin, across, down;
    bool flipX = false, flipY = false;  // the picture is read right to left / bottom to top
};

// Blends _picture, filtered bilinearly, onto the target over the part inside _clip (which must
// lie inside the target). _tint multiplies each channel (same order as the pixels; 0xFFFFFFFF
// leaves the picture as it is). Returns the pixels written.
int64_t BlendTurned(uint32_t* _target, int _pitchPixels, const PixelRect& _clip,
                    const TurnablePicture& _picture, const TurnedPlacement& _place,
                    uint32_t _tint = 0xFFFFFFFFu);

// Blends a straight-alpha picture over target pixels of the same channel order, pixel for pixel,
// _width x _height of them, as SDL's blitter for pictures with their own alpha does: a pixel of
// full alpha replaces the target's, one of none leaves it, the others mix each channel as
// s * a / 256 + t * (255 - a) / 256 (each part rounded down; the alpha as though s were 255).
void BlendStraight(uint32_t* _target, int _targetPitchPixels, const uint32_t* _source, int _sourcePitchPixels,
                   int _width, int _height);

}  // namespace engine
