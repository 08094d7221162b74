// Turned pictures for SDL's software renderer, scaled by SDL once and turned by our rasteriser.
#include "engine/SdlTurned.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace engine {

size_t TurnedPictures::KeyHash::operator()(const Key& _k) const {
    size_t h = std::hash<uint64_t>()(_k.source);
    for (const int v : {_k.x, _k.y, _k.w, _k.h, _k.drawnW, _k.drawnH}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

namespace {

// The target's pixels hold the channels in the textures' order, 32 bits each.
bool SameOrder(uint32_t _textures, uint32_t _target) {
    if (_textures == SDL_PIXELFORMAT_ARGB8888)
        return _target == SDL_PIXELFORMAT_ARGB8888 || _target == SDL_PIXELFORMAT_RGB888;
    if (_textures == SDL_PIXELFORMAT_ABGR8888)
        return _target == SDL_PIXELFORMAT_ABGR8888 || _target == SDL_PIXELFORMAT_BGR888;
    return false;
}

size_t BytesOf(const TurnablePicture& _p) {
    return _p.pixels.size() * sizeof(uint32_t);
}

}  // namespace

bool TurnedPictures::Make(SDL_Renderer* _renderer, uint32_t _format, const Source& _source, int _w, int _h,
                          TurnablePicture& _out) {
    // Scaled by SDL's own smooth scaler, as its turned copies are, into a texture of the drawn size.
    SDL_Texture* scaled = SDL_CreateTexture(_renderer, _format, SDL_TEXTUREACCESS_TARGET, _w, _h);
    if (scaled == nullptr) return false;
    SDL_Texture* before = SDL_GetRenderTarget(_renderer);
    bool ok = SDL_SetRenderTarget(_renderer, scaled) == 0;
    std::vector<uint32_t> pixels(static_cast<size_t>(_w) * _h);
    if (ok) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        // The picture as it is: its last draw may have left a tint on it (a card's black shadow).
        SDL_SetTextureColorMod(_source.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(_source.texture, 255);
        SDL_SetTextureBlendMode(_source.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(_source.texture, SDL_ScaleModeLinear);
        const SDL_Rect region{_source.x, _source.y, _source.w, _source.h};
        ok = SDL_RenderCopy(_renderer, _source.texture, &region, nullptr) == 0 &&
             SDL_RenderReadPixels(_renderer, nullptr, _format, pixels.data(), _w * 4) == 0;
        SDL_SetTextureBlendMode(_source.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderTarget(_renderer, before);
    SDL_DestroyTexture(scaled);
    if (ok) _out = TurnablePicture::FromStraight(pixels.data(), _w, _h, _w);
    return ok;
}

bool TurnedPictures::Draw(SDL_Renderer* _renderer, uint32_t _format, SDL_Surface* _target,
                          const Source& _source, int _drawnW, int _drawnH, const TurnedPlacement& _place,
                          uint32_t _tint, const PixelRect& _clip, int64_t& _pixels) {
    if (_target == nullptr || !SameOrder(_format, _target->format->format) || _drawnW <= 0 || _drawnH <= 0) {
        return false;
    }
    const Key key{_source.id, _source.x, _source.y, _source.w, _source.h, _drawnW, _drawnH};
    auto it = mEntries.find(key);
    if (it == mEntries.end()) {
        Entry entry;
        if (!Make(_renderer, _format, _source, _drawnW, _drawnH, entry.picture)) return false;
        mBytes += BytesOf(entry.picture);
        it = mEntries.emplace(key, std::move(entry)).first;
    }
    it->second.lastUsed = mFrame;
    const PixelRect clip = _clip.Intersect({0, 0, _target->w, _target->h});
    if (clip.Empty()) return true;
    // The renderer's queue has run: its pixels are all there before ours go over them.
    SDL_RenderFlush(_renderer);
    if (SDL_MUSTLOCK(_target) && SDL_LockSurface(_target) != 0) return false;
    _pixels += BlendTurned(static_cast<uint32_t*>(_target->pixels), _target->pitch / 4, clip,
                           it->second.picture, _place, _tint);
    if (SDL_MUSTLOCK(_target)) SDL_UnlockSurface(_target);
    return true;
}

void TurnedPictures::EndFrame() {
    ++mFrame;
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        if (mFrame - it->second.lastUsed > MAX_IDLE_FRAMES) {
            mBytes -= BytesOf(it->second.picture);
            it = mEntries.erase(it);
        } else {
            ++it;
        }
    }
    while (mBytes > MAX_BYTES && !mEntries.empty()) {
        auto oldest = std::min_element(mEntries.begin(), mEntries.end(), [](const auto& _a, const auto& _b) {
            return _a.second.lastUsed < _b.second.lastUsed;
        });
        mBytes -= BytesOf(oldest->second.picture);
        mEntries.erase(oldest);
    }
}

void TurnedPictures::Forget(uint64_t _source) {
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        if (it->first.source == _source) {
            mBytes -= BytesOf(it->second.picture);
            it = mEntries.erase(it);
        } else {
            ++it;
        }
    }
}

void TurnedPictures::Clear() {
    mEntries.clear();
    mBytes = 0;
}

}  // namespace engine
