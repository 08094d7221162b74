// Turned whole pictures (flying cards) on SDL's software renderer: scaled once to the size they
// are drawn at, then turned and blended by the engine's own rasteriser each frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/SoftwareRaster.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class TurnedPictures {
public:
    static constexpr size_t MAX_BYTES = size_t{8} << 20;
    static constexpr int MAX_IDLE_FRAMES = 120;  // drawn frames without a use

    struct Source {
        SDL_Texture* texture = nullptr;
        uint64_t id = 0;
        int x = 0, y = 0, w = 0, h = 0;  // the picture's region in its texture
    };
    // _format: the pixel format of the renderer's textures. The picture goes onto _target (the
    // renderer's own surface, flushed), cut to _clip; false when the target's pixels are not in
    // the pictures' order (SDL then turns it itself).
    bool Draw(SDL_Renderer* _renderer, uint32_t _format, SDL_Surface* _target, const Source& _source,
              int _drawnW, int _drawnH, const TurnedPlacement& _place, uint32_t _tint, const PixelRect& _clip,
              int64_t& _pixels);
    // After each frame drawn: pictures not turned for a while, or beyond the budget, go.
    void EndFrame();
    void Forget(uint64_t _source);
    void Clear();
    size_t Bytes() const { return mBytes; }

private:
    struct Key {
        uint64_t source = 0;
        int x = 0, y = 0, w = 0, h = 0, drawnW = 0, drawnH = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& _k) const;
    };
    struct Entry {
        TurnablePicture picture;
        int64_t lastUsed = 0;
    };
    static bool Make(SDL_Renderer* _renderer, uint32_t _format, const Source& _source, int _w, int _h,
                     TurnablePicture& _out);

    std::unordered_map<Key, Entry, KeyHash> mEntries;
    int64_t mFrame = 0;
    size_t mBytes = 0;
};

}  // namespace engine
