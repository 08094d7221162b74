// Scaled copies of pictures for the software renderer.
#include "engine/ScaledCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// A texture coordinate that lands on a whole pixel of its texture, as sprite regions do.
bool WholePixel(float _uv, int _size, int& _pixel) {
    constexpr float TOLERANCE_PX = 0.01f;
    const float at = _uv * static_cast<float>(_size);
    _pixel = static_cast<int>(std::lround(at));
    return std::abs(at - static_cast<float>(_pixel)) < TOLERANCE_PX;
}

// RGBA8, red in the low byte, each channel as the renderer hands it to SDL.
uint32_t PackColor(Color _c) {
    auto channel = [](float _v) {
        return static_cast<uint32_t>(static_cast<uint8_t>(std::clamp(_v, 0.f, 1.f) * 255));
    };
    return channel(_c.r) | channel(_c.g) << 8 | channel(_c.b) << 16 | channel(_c.a) << 24;
}

}  // namespace

bool LooksSameSampledNearest(float _drawn, float _source) {
    constexpr float UNIFORM_STRIP_PX = 4;
    return std::abs(std::abs(_drawn) - std::abs(_source)) <= 1.f || std::abs(_source) <= UNIFORM_STRIP_PX;
}

size_t ScaledCache::KeyHash::operator()(const Key& _k) const {
    size_t h = std::hash<uint64_t>{}(_k.source);
    for (int v :
         {_k.x, _k.y, _k.w, _k.h, _k.drawnW, _k.drawnH, static_cast<int>(_k.tint), _k.nearest ? 1 : 0}) {
        h = h * 1000003u ^ std::hash<int>{}(v);
    }
    return h;
}

void ScaledCache::Attach(SDL_Renderer* _renderer, uint32_t _format, Lookup _lookup, Adopt _adopt) {
    Clear();  // copies made by an earlier renderer
    mRenderer = _renderer;
    mFormat = _format;
    mLookup = std::move(_lookup);
    mAdopt = std::move(_adopt);
}

void ScaledCache::SetEnabled(bool _enabled) {
    if (_enabled != mEnabled) ++mGeneration;
    mEnabled = _enabled;
    if (!_enabled) Clear();
}

void ScaledCache::BeginFrame(const DamageTracker& _damage, size_t _count) {
    std::swap(mUses, mUsesBefore);
    mUses.assign(_count, Use{});
    if (!mRecalls) return;
    for (size_t i = 0; i < _count; ++i) {
        const size_t before = _damage.PreviousIndex(i);
        if (before < mUsesBefore.size() && mUsesBefore[before].generation == mGeneration) {
            mUses[i] = mUsesBefore[before];
        }
    }
}

void ScaledCache::Remember(size_t _index, Use::Kind _kind, Entry* _entry) {
    if (_index < mUses.size()) mUses[_index] = {_kind, mGeneration, _entry};
}

void ScaledCache::KeepShown(const DrawCommand& _cmd, const OutputMapping& _map, size_t _index) {
    if (mRecalls && _index < mUses.size() && mUses[_index].generation == mGeneration) {
        const Use& use = mUses[_index];
        if (use.kind == Use::Kind::NoCopy) return;
        // With its copy made (or failed for good), a look-up would only mark it used.
        if (use.kind == Use::Kind::Entry && (use.entry->copy || use.entry->failed)) {
            use.entry->lastUsed = mFrame;
            return;
        }
    }
    DrawCommand ignored;
    Substitute(_cmd, _map, ignored, _index);
}

const DrawCommand& ScaledCache::Substitute(const DrawCommand& _cmd, const OutputMapping& _map,
                                           DrawCommand& _copy, size_t _index) {
    if (!mEnabled || mRenderer == nullptr) return _cmd;
    Remember(_index, Use::Kind::NoCopy, nullptr);
    if (_cmd.texture == nullptr) return _cmd;
    const Vertex* v = _cmd.v;
    const bool upright = IsUpright(_cmd) && v[0].pos.x < v[1].pos.x && v[0].pos.y < v[3].pos.y &&
                         v[0].uv.x < v[1].uv.x && v[0].uv.y < v[3].uv.y && v[0].uv.x == v[3].uv.x &&
                         v[0].uv.y == v[1].uv.y && v[1].uv.x == v[2].uv.x && v[2].uv.y == v[3].uv.y;
    const Color tint = v[0].color;
    if (!upright || !(v[1].color == tint) || !(v[2].color == tint) || !(v[3].color == tint)) return _cmd;
    Key key;
    key.source = _cmd.texture->Id();
    const int texW = _cmd.texture->Width(), texH = _cmd.texture->Height();
    int x1 = 0, y1 = 0;
    if (!WholePixel(v[0].uv.x, texW, key.x) || !WholePixel(v[0].uv.y, texH, key.y) ||
        !WholePixel(v[1].uv.x, texW, x1) || !WholePixel(v[3].uv.y, texH, y1)) {
        return _cmd;
    }
    key.w = x1 - key.x;
    key.h = y1 - key.y;
    // The renderer puts upright quads on whole output pixels; the copy is exactly that size.
    const PixelRect on = UprightPixels(_cmd, _map);
    key.drawnW = on.x1 - on.x0;
    key.drawnH = on.y1 - on.y0;
    key.nearest =
        LooksSameSampledNearest((v[1].pos.x - v[0].pos.x) * _map.scale, static_cast<float>(key.w)) &&
        LooksSameSampledNearest((v[3].pos.y - v[0].pos.y) * _map.scale, static_cast<float>(key.h));
    // A steady colour is mixed into the copy (SDL tints pixel by pixel in plain C); a fading
    // one stays on the quad, so that a fade makes no copy per step.
    const bool bake = tint.a >= 1.f && !(tint == Color::White());
    if (bake) key.tint = PackColor(tint);
    const bool scaled = key.drawnW != key.w || key.drawnH != key.h;
    const int64_t area = static_cast<int64_t>(key.drawnW) * key.drawnH;
    // Bigger than the screen: mostly off it, and cut to the part shown is cheaper. A source of a
    // few pixels each way (a plain square, a panel's middle) is stretched nearest by the renderer,
    // a plain loop: its copy would cost the whole drawn area in memory for little.
    constexpr int TINY_SOURCE_PX = 4;
    if ((!scaled && !bake) || key.w <= 0 || key.h <= 0 || key.drawnW <= 0 || key.drawnH <= 0 ||
        area > static_cast<int64_t>(_map.width) * _map.height ||
        (key.w <= TINY_SOURCE_PX && key.h <= TINY_SOURCE_PX)) {
        return _cmd;
    }
    auto [it, first] = mEntries.try_emplace(key);
    Entry& entry = it->second;
    if (first) entry.firstSeen = mFrame;
    entry.lastUsed = mFrame;
    Remember(_index, Use::Kind::Entry, &entry);
    // Until a later frame shows it again it is drawn as it is: a size that changes every frame
    // (a popup zooming in, with its many equal pieces) never pays for a copy.
    if (entry.firstSeen == mFrame) return _cmd;
    if (!entry.copy) {
        if (entry.failed || !MakeRoom(static_cast<size_t>(area) * 4)) return _cmd;
        // Making room may have let other copies go; this entry stays.
        Remember(_index, Use::Kind::Entry, &entry);
        entry.copy = Make(key);
        if (!entry.copy) {
            entry.failed = true;
            return _cmd;
        }
        entry.bytes = static_cast<size_t>(area) * 4;
        mBytes += entry.bytes;
    }
    _copy.layer = _cmd.layer;
    _copy.sequence = _cmd.sequence;
    _copy.texture = entry.copy.get();
    _copy.clipped = _cmd.clipped;
    _copy.clip = _cmd.clip;
    constexpr Vec2 CORNERS[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) _copy.v[i] = {v[i].pos, bake ? Color::White() : tint, CORNERS[i]};
    return _copy;
}

SDL_Texture* ScaledCache::Readable(SDL_Texture* _drawn, int _w, int _h) {
    // The renderer blends some copies itself, reading their pixels where they lie: those of a
    // render target cannot be, so they move into a streaming texture (the target stays when that
    // cannot be made).
    SDL_Texture* kept = SDL_CreateTexture(mRenderer, mFormat, SDL_TEXTUREACCESS_STREAMING, _w, _h);
    if (kept == nullptr) return _drawn;
    void* pixels = nullptr;
    int pitch = 0;
    bool moved = SDL_LockTexture(kept, nullptr, &pixels, &pitch) == 0;
    if (moved) {
        SDL_Texture* target = SDL_GetRenderTarget(mRenderer);
        moved = SDL_SetRenderTarget(mRenderer, _drawn) == 0 &&
                SDL_RenderReadPixels(mRenderer, nullptr, mFormat, pixels, pitch) == 0;
        SDL_SetRenderTarget(mRenderer, target);
        SDL_UnlockTexture(kept);
    }
    if (!moved) {
        SDL_DestroyTexture(kept);
        return _drawn;
    }
    SDL_DestroyTexture(_drawn);
    return kept;
}

TextureRef ScaledCache::Make(const Key& _key) {
    bool opaque = false;
    SDL_Texture* source = mLookup(_key.source, opaque);
    if (source == nullptr) return nullptr;
    SDL_Texture* copy =
        SDL_CreateTexture(mRenderer, mFormat, SDL_TEXTUREACCESS_TARGET, _key.drawnW, _key.drawnH);
    if (copy == nullptr) return nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(source, &blend);
    SDL_GetTextureScaleMode(source, &scale);
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_Texture* target = SDL_GetRenderTarget(mRenderer);
    // The same scaling (and tint) the renderer does when it draws, into a surface of the drawn
    // size; the frame's commands queued so far are drawn first.
    bool made = SDL_SetRenderTarget(mRenderer, copy) == 0;
    if (made) {
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(source, _key.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(source, _key.tint & 0xFF, (_key.tint >> 8) & 0xFF, (_key.tint >> 16) & 0xFF);
        SDL_SetTextureAlphaMod(source, 255);
        const SDL_Rect region{_key.x, _key.y, _key.w, _key.h};
        made = SDL_RenderCopy(mRenderer, source, &region, nullptr) == 0;
        // The software renderer reads the scale mode when it runs its queue.
        made = SDL_RenderFlush(mRenderer) == 0 && made;
        SDL_SetTextureBlendMode(source, blend);
        SDL_SetTextureScaleMode(source, scale);
        SDL_SetTextureColorMod(source, r, g, b);
        SDL_SetTextureAlphaMod(source, a);
        SDL_SetRenderTarget(mRenderer, target);
    }
    if (!made) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    copy = Readable(copy, _key.drawnW, _key.drawnH);
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    ++mMade;
    return mAdopt(copy, opaque);
}

void ScaledCache::Drop(std::vector<TextureRef>& _released,
                       const std::function<bool(const Key&, const Entry&)>& _which) {
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        if (_which(it->first, it->second)) {
            ++mGeneration;
            mBytes -= it->second.bytes;
            if (it->second.copy) _released.push_back(std::move(it->second.copy));
            it = mEntries.erase(it);
        } else {
            ++it;
        }
    }
}

void ScaledCache::EndFrame() {
    if (mEntries.empty()) return;
    ++mFrame;
    std::vector<TextureRef> released;
    // Looked over now and then: at 30 frames a second the whole list each frame is a cost of its own.
    constexpr int SWEEP_EVERY_FRAMES = 30;
    if (mFrame % SWEEP_EVERY_FRAMES == 0) {
        Drop(released,
             [this](const Key&, const Entry& _e) { return mFrame - _e.lastUsed > MAX_IDLE_FRAMES; });
    }
    // Released last: letting a copy go calls back into the renderer, which may call Forget.
}

bool ScaledCache::MakeRoom(size_t _bytes) {
    if (mBytes + _bytes <= MAX_BYTES) return true;
    // Within a frame too, or a screen of new pictures (a popup over the town) would stack its
    // copies on the old ones until the frame ends. Copies in use this frame stay.
    std::vector<std::pair<int64_t, Key>> byAge;
    for (const auto& [key, entry] : mEntries) {
        if (entry.copy && entry.lastUsed < mFrame) byAge.emplace_back(entry.lastUsed, key);
    }
    std::sort(byAge.begin(), byAge.end(), [](const auto& _a, const auto& _b) { return _a.first < _b.first; });
    std::vector<TextureRef> released;
    for (const auto& [age, key] : byAge) {
        if (mBytes + _bytes <= MAX_BYTES) break;
        auto it = mEntries.find(key);
        ++mGeneration;
        mBytes -= it->second.bytes;
        released.push_back(std::move(it->second.copy));
        mEntries.erase(it);
    }
    return mBytes + _bytes <= MAX_BYTES;
}

void ScaledCache::Forget(uint64_t _source) {
    if (mEntries.empty()) return;
    std::vector<TextureRef> released;
    Drop(released, [_source](const Key& _k, const Entry&) { return _k.source == _source; });
}

void ScaledCache::Clear() {
    std::vector<TextureRef> released;
    Drop(released, [](const Key&, const Entry&) { return true; });
    mBytes = 0;
}

size_t ScaledCache::Count() const {
    return static_cast<size_t>(std::count_if(mEntries.begin(), mEntries.end(),
                                             [](const auto& _e) { return _e.second.copy != nullptr; }));
}

}  // namespace engine
