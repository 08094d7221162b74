// Scaled or tinted pictures on SDL's software renderer, kept as copies at the size they are drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/Damage.h"
#include "engine/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// An axis of a quad drawn by the software renderer looks the same sampled nearest: it is within a
// pixel of the picture's own size, or it stretches a strip a few pixels wide (a panel's edge).
bool LooksSameSampledNearest(float _drawn, float _source);

// SDL's software renderer scales a blended picture through a temporary surface of the drawn
// size on every draw, and tints in plain C pixel by pixel. A picture that keeps its size and
// colour from frame to frame (the sky, the ground, a house while the street scrolls, each step of
// a pulse) is scaled and tinted once instead, when a second frame shows it, and then copied
// pixel for pixel.
// Copies go when their picture is released, when they have not been drawn for a while, and the
// oldest first beyond a memory budget.
class ScaledCache {
public:
    static constexpr int MAX_IDLE_FRAMES = 180;  // drawn frames without a use
    static constexpr size_t MAX_BYTES = size_t{16} << 20;

    // The renderer's own texture of id _source (null when unknown), and whether it is opaque.
    using Lookup = std::function<SDL_Texture*(uint64_t _source, bool& _opaque)>;
    // Makes an SDL texture one of the renderer's own, released with the last reference.
    using Adopt = std::function<TextureRef(SDL_Texture* _texture, bool _opaque)>;

    void Attach(SDL_Renderer* _renderer, uint32_t _format, Lookup _lookup, Adopt _adopt);
    // Off (as at the start), nothing is substituted and every copy is let go.
    void SetEnabled(bool _enabled);
    bool Enabled() const { return mEnabled; }
    // Before a frame's commands are drawn (or found unchanged): _damage has compared them with the
    // frame before's. A command given exactly as then keeps the copy it used without a look-up.
    void BeginFrame(const DamageTracker& _damage, size_t _count);
    // _cmd, the _index-th command, as it is to be drawn: from its picture's copy at the drawn size
    // (written to _copy) when it is an upright quad drawn scaled or with a steady tint, else _cmd.
    const DrawCommand& Substitute(const DrawCommand& _cmd, const OutputMapping& _map, DrawCommand& _copy,
                                  size_t _index);
    // The _index-th command is shown but not drawn again (outside a partial redraw): its copy
    // stays in use, as though it were drawn.
    void KeepShown(const DrawCommand& _cmd, const OutputMapping& _map, size_t _index);
    // Off: every command is looked up afresh (checks that the remembered uses change nothing).
    void SetRecallsUses(bool _recalls) { mRecalls = _recalls; }
    // After each frame drawn: copies unused for too long, or beyond the budget, are let go.
    void EndFrame();
    // The picture _source was released: its copies go with it.
    void Forget(uint64_t _source);
    void Clear();

    size_t Count() const;
    size_t Bytes() const { return mBytes; }
    int CopiesMade() const { return mMade; }

private:
    struct Key {
        uint64_t source = 0;
        int x = 0, y = 0, w = 0, h = 0;  // the picture's region in its texture
        int drawnW = 0, drawnH = 0;      // output pixels
        uint32_t tint = 0xFFFFFFFFu;     // RGBA8 mixed into the copy
        bool nearest = false;            // sampled as the renderer does: nearest, else smoothly
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& _k) const;
    };
    struct Entry {
        TextureRef copy;  // null: seen once, or it could not be made
        bool failed = false;
        int64_t firstSeen = 0;
        int64_t lastUsed = 0;
        size_t bytes = 0;
    };
    // What a command's look-up found, valid while no entry has gone since (generation).
    struct Use {
        enum class Kind : uint8_t { Unknown, NoCopy, Entry };
        Kind kind = Kind::Unknown;
        uint64_t generation = 0;
        Entry* entry = nullptr;
    };
    void Remember(size_t _index, Use::Kind _kind, Entry* _entry);
    TextureRef Make(const Key& _key);
    // _drawn (the render target holding a copy just drawn) as a texture whose pixels can be read.
    SDL_Texture* Readable(SDL_Texture* _drawn, int _w, int _h);
    // Lets copies unused this frame go, the oldest first, until _bytes more fit the budget.
    bool MakeRoom(size_t _bytes);
    void Drop(std::vector<TextureRef>& _released,
              const std::function<bool(const Key&, const Entry&)>& _which);

    SDL_Renderer* mRenderer = nullptr;
    bool mEnabled = false;
    uint32_t mFormat = 0;
    Lookup mLookup;
    Adopt mAdopt;
    std::unordered_map<Key, Entry, KeyHash> mEntries;
    int64_t mFrame = 0;
    size_t mBytes = 0;
    int mMade = 0;
    std::vector<Use> mUses, mUsesBefore;
    uint64_t mGeneration = 1;
    bool mRecalls = true;
};

}  // namespace engine
