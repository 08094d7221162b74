// Which part of the picture changed since the last frame drawn, from the frames' quads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Renderer.h"

namespace engine {

// Output pixels, half-open: [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t Area() const { return Empty() ? 0 : static_cast<int64_t>(x1 - x0) * (y1 - y0); }
    PixelRect Union(const PixelRect& _o) const;
    PixelRect Intersect(const PixelRect& _o) const;
    bool Overlaps(const PixelRect& _o) const { return !Intersect(_o).Empty(); }
    bool operator==(const PixelRect&) const = default;
};

// Where render pixels land in the output: out = render * scale + offset.
struct OutputMapping {
    float scale = 1, offsetX = 0, offsetY = 0;
    int width = 0, height = 0;
    bool operator==(const OutputMapping&) const = default;
};

// The output pixels one command can touch (its quad, cut by its clip, one pixel of margin for
// filtering).
PixelRect CommandBounds(const DrawCommand& _command, const OutputMapping& _map);

// A quad whose edges run along the axes (corners top-left, top-right, bottom-right, bottom-left).
bool IsUpright(const DrawCommand& _command);
// The output pixels an upright quad covers where the back end puts it: each edge on the nearest
// whole pixel.
PixelRect UprightPixels(const DrawCommand& _command, const OutputMapping& _map);

class DamageTracker {
public:
    // The area to draw again for this frame: empty when it would look the same as the last one,
    // the whole output after Invalidate() or a change of mapping. Commands that differ are
    // found as the span between the longest equal head and tail of the two lists.
    PixelRect Update(const std::vector<DrawCommand>& _commands, const OutputMapping& _map);
    // The next frame is drawn whole (the window was uncovered, resized, or a picture asked for).
    void Invalidate() { mValid = false; }
    // The back end puts upright quads on whole output pixels: one that moves or grows by less
    // than that lands where it was and changes nothing (a slow pulse shows every other step).
    void SetSnapsUpright(bool _snaps) { mSnapsUpright = _snaps; }
    // Of the last Update's commands: how many at the head were the same as the frame before's
    // (0 when it was drawn whole), and the output pixels the i-th can touch.
    size_t UnchangedHead() const { return mHead; }
    const PixelRect& Bounds(size_t _i) const { return mLast[_i].bounds; }
    static constexpr size_t NONE = static_cast<size_t>(-1);
    // Where the i-th command of the last Update stood in the frame before when it is the very
    // same quad there (not only the same pixels), else NONE.
    size_t PreviousIndex(size_t _i) const { return mPrevious[_i]; }

private:
    struct Seen {
        uint64_t texture = 0;  // 0: a plain fill
        Vertex v[4];           // as given
        Vec2 at[4];            // where the back end puts the corners
        bool clipped = false;
        Rect clip;
        PixelRect bounds;
        bool SameAs(const Seen& _o) const;
    };
    Seen Look(const DrawCommand& _command) const;
    // As given, to the bit where it matters: then its pixels and bounds are the same too.
    static bool Unchanged(const Seen& _seen, const DrawCommand& _command);
    // A frame's commands mostly repeat the last one's: those are compared as given and kept, and
    // only the ones that differ are looked at again.
    std::vector<Seen> mLast;
    std::vector<size_t> mPrevious;
    OutputMapping mMap;
    bool mValid = false;
    bool mSnapsUpright = false;
    size_t mHead = 0;
};

}  // namespace engine
