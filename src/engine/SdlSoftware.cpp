// SdlRenderer's own ways of drawing on SDL's software renderer: one-colour pictures as fills,
// see-through pictures at their own size blended by our blitter, turned pictures, the pixels kept
// under a small redrawn rectangle, and the pictures an opaque one hides.
#include "engine/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/SoftwareRaster.h"

namespace engine {

namespace {

// One colour at every corner of the quad.
bool OneColour(const DrawCommand& _cmd) {
    return std::all_of(std::begin(_cmd.v), std::end(_cmd.v),
                       [&_cmd](const Vertex& _v) { return _v.color == _cmd.v[0].color; });
}

}  // namespace

SDL_Surface* SdlRenderer::DrawingSurface() const {
    return mSurface != nullptr ? mSurface : SDL_GetWindowSurface(mWindow);
}

void SdlRenderer::SaveUnderlay(const PixelRect& _rect, size_t _head) {
    mUnderlay = {};
    SDL_RenderFlush(mRenderer);
    SDL_Surface* surface = DrawingSurface();
    if (surface == nullptr || surface->format->BytesPerPixel != 4) return;
    const PixelRect rect = _rect.Intersect({0, 0, surface->w, surface->h});
    if (rect.Empty() || SDL_LockSurface(surface) != 0) return;
    const int w = rect.x1 - rect.x0;
    mUnderlay.pixels.resize(static_cast<size_t>(w) * (rect.y1 - rect.y0));
    for (int y = rect.y0; y < rect.y1; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        std::copy_n(reinterpret_cast<const uint32_t*>(row) + rect.x0, w,
                    &mUnderlay.pixels[static_cast<size_t>(y - rect.y0) * w]);
    }
    SDL_UnlockSurface(surface);
    mUnderlay.rect = rect;
    mUnderlay.head = _head;
}

bool SdlRenderer::RestoreUnderlay(const PixelRect& _rect) {
    if (mUnderlay.pixels.empty() || !(mUnderlay.rect.Intersect(_rect) == _rect)) return false;
    SDL_RenderFlush(mRenderer);
    SDL_Surface* surface = DrawingSurface();
    if (surface == nullptr || SDL_LockSurface(surface) != 0) return false;
    const int w = mUnderlay.rect.x1 - mUnderlay.rect.x0;
    for (int y = _rect.y0; y < _rect.y1; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        std::copy_n(
            &mUnderlay
                 .pixels[static_cast<size_t>(y - mUnderlay.rect.y0) * w + (_rect.x0 - mUnderlay.rect.x0)],
            _rect.x1 - _rect.x0, reinterpret_cast<uint32_t*>(row) + _rect.x0);
    }
    SDL_UnlockSurface(surface);
    return true;
}

bool SdlRenderer::DrawTurned(const DrawCommand& _cmd, const PixelRect& _clip) {
    // SDL's software triangles blend through its slowest per-pixel path over the whole bounding
    // box; a turned copy scales the picture to its drawn size first and turns only that.
    const auto it = mTextures.find(_cmd.texture->Id());
    if (it == mTextures.end()) return false;
    // Turned copies soften their edges, so slices of a nine-sliced panel would show seams
    // between them; whole pictures (cards) take this path, small slices keep the triangles.
    constexpr float MIN_WHOLE_PICTURE_PX = 32;
    if (std::abs(_cmd.v[2].uv.x - _cmd.v[0].uv.x) * _cmd.texture->Width() < MIN_WHOLE_PICTURE_PX ||
        std::abs(_cmd.v[2].uv.y - _cmd.v[0].uv.y) * _cmd.texture->Height() < MIN_WHOLE_PICTURE_PX) {
        return false;
    }
    if (!OneColour(_cmd)) return false;
    const Color c = _cmd.v[0].color;
    auto out = [this](Vec2 _p) { return Vec2{_p.x * mScale + mOffsetX, _p.y * mScale + mOffsetY}; };
    const Vec2 p0 = out(_cmd.v[0].pos), p1 = out(_cmd.v[1].pos), p2 = out(_cmd.v[2].pos),
               p3 = out(_cmd.v[3].pos);
    const Vec2 across{p1.x - p0.x, p1.y - p0.y}, down{p3.x - p0.x, p3.y - p0.y};
    const float width = std::hypot(across.x, across.y), height = std::hypot(down.x, down.y);
    if (width < 0.5f || height < 0.5f) return true;  // nothing to see
    const float cross = across.x * down.y - across.y * down.x;
    const float dot = across.x * down.x + across.y * down.y;
    if (std::abs(dot) > 0.01f * width * height) return false;  // sheared: only triangles draw it
    const Vec2 uv0 = _cmd.v[0].uv, uv2 = _cmd.v[2].uv;
    const float tw = static_cast<float>(_cmd.texture->Width()),
                th = static_cast<float>(_cmd.texture->Height());
    int flip = SDL_FLIP_NONE;
    if (uv2.x < uv0.x) flip ^= SDL_FLIP_HORIZONTAL;
    if (uv2.y < uv0.y) flip ^= SDL_FLIP_VERTICAL;
    if (cross < 0) flip ^= SDL_FLIP_VERTICAL;  // mirrored: the down edge points against the turn
    const SDL_Rect source{static_cast<int>(std::lround(std::min(uv0.x, uv2.x) * tw)),
                          static_cast<int>(std::lround(std::min(uv0.y, uv2.y) * th)),
                          static_cast<int>(std::lround(std::abs(uv2.x - uv0.x) * tw)),
                          static_cast<int>(std::lround(std::abs(uv2.y - uv0.y) * th))};
    if (source.w <= 0 || source.h <= 0) return true;
    // Our rasteriser turns the picture scaled once to its drawn size; SDL's turned copy scales
    // and turns it through two temporary surfaces on every draw.
    SDL_Surface* surface = DrawingSurface();
    const auto byte = [](float _v) { return static_cast<uint32_t>(std::clamp(_v, 0.f, 1.f) * 255); };
    const uint32_t first = mTextureFormat == SDL_PIXELFORMAT_ABGR8888 ? byte(c.b) : byte(c.r);
    const uint32_t third = mTextureFormat == SDL_PIXELFORMAT_ABGR8888 ? byte(c.r) : byte(c.b);
    const uint32_t tint = byte(c.a) << 24 | first << 16 | byte(c.g) << 8 | third;
    const TurnedPictures::Source picture{it->second.texture, _cmd.texture->Id(), source.x,
                                         source.y,           source.w,           source.h};
    const TurnedPlacement place{p0, across, down, uv2.x < uv0.x, uv2.y < uv0.y};
    int64_t written = 0;
    if (mTurned.Draw(mRenderer, mTextureFormat, surface, picture,
                     std::max(1, static_cast<int>(std::lround(width))),
                     std::max(1, static_cast<int>(std::lround(height))), place, tint, _clip, written)) {
        it->second.nearest = false;  // the scaled copy was made with smooth filtering
        return true;
    }
    const Vec2 centre{(p0.x + p2.x) * 0.5f, (p0.y + p2.y) * 0.5f};
    const SDL_FRect target{centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
    const double degrees = std::atan2(across.y, across.x) * 180.0 / M_PI;
    SDL_Texture* texture = it->second.texture;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const auto mod = [&byte](float _v) { return static_cast<Uint8>(byte(_v)); };
    SDL_SetTextureColorMod(texture, mod(c.r), mod(c.g), mod(c.b));
    SDL_SetTextureAlphaMod(texture, mod(c.a));
    const SDL_Rect clip = ToSdl(_clip);
    SDL_RenderSetClipRect(mRenderer, &clip);
    if (!_clip.Empty()) {
        SDL_RenderCopyExF(mRenderer, texture, &source, &target, degrees, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

bool SdlRenderer::DrawFill(const DrawCommand& _cmd, const PixelRect& _clip,
                           const std::function<void()>& _before) {
    // A picture of one colour (the white square of shades and plain panels) is a filled
    // rectangle: SDL blends a fill many times faster than it stretches a picture over the screen.
    const auto it = mTextures.find(_cmd.texture->Id());
    if (it == mTextures.end() || !it->second.uniform || !OneColour(_cmd)) return false;
    const Color c = _cmd.v[0].color;
    _before();
    // The texel's channel under the quad's tint, as SDL's colour modulation computes it.
    const auto channel = [](uint32_t _texel, float _tint) {
        const auto mod = static_cast<uint32_t>(std::clamp(_tint, 0.f, 1.f) * 255);
        return static_cast<Uint8>((_texel & 0xFF) * mod / 255);
    };
    const uint32_t p = it->second.color;  // 0xAABBGGRR
    const Uint8 alpha = channel(p >> 24, c.a);
    if (_clip.Empty() || alpha == 0) return true;
    const SDL_Rect rect = ToSdl(UprightPixels(_cmd));
    const SDL_Rect clip = ToSdl(_clip);
    SDL_RenderSetClipRect(mRenderer, &clip);
    SDL_SetRenderDrawBlendMode(mRenderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(mRenderer, channel(p, c.r), channel(p >> 8, c.g), channel(p >> 16, c.b), alpha);
    SDL_RenderFillRect(mRenderer, &rect);
    return true;
}

bool SdlRenderer::DrawBlended(const DrawCommand& _cmd, const PixelRect& _clip,
                              const std::function<void()>& _before) {
    if (!mBlendsItself) return false;
    const auto it = mTextures.find(_cmd.texture->Id());
    // An opaque picture is a plain copy for SDL, and a tinted one another blitter's work.
    if (it == mTextures.end() || !it->second.readable || it->second.opaque) return false;
    const Vertex* v = _cmd.v;
    for (int i = 0; i < 4; ++i) {
        const Color& c = v[i].color;
        if (c.r < 1.f || c.g < 1.f || c.b < 1.f || c.a < 1.f) return false;
    }
    if (!(v[0].uv.x < v[1].uv.x && v[0].uv.y < v[3].uv.y && v[0].uv.x == v[3].uv.x &&
          v[0].uv.y == v[1].uv.y && v[1].uv.x == v[2].uv.x && v[2].uv.y == v[3].uv.y)) {
        return false;
    }
    // The region must lie on whole texels and be drawn at its own size.
    const float texW = static_cast<float>(_cmd.texture->Width()),
                texH = static_cast<float>(_cmd.texture->Height());
    const float sx = v[0].uv.x * texW, sy = v[0].uv.y * texH, sx1 = v[1].uv.x * texW, sy1 = v[3].uv.y * texH;
    if (std::floor(sx) != sx || std::floor(sy) != sy || std::floor(sx1) != sx1 || std::floor(sy1) != sy1)
        return false;
    const PixelRect on = UprightPixels(_cmd);
    const int width = static_cast<int>(sx1 - sx), height = static_cast<int>(sy1 - sy);
    if (on.x1 - on.x0 != width || on.y1 - on.y0 != height) return false;
    SDL_Surface* surface = DrawingSurface();
    if (surface == nullptr || surface->format->BytesPerPixel != 4) return false;
    // The picture's channels in the order of the target's.
    const uint32_t target = surface->format->format;
    const bool sameOrder = mTextureFormat == SDL_PIXELFORMAT_ARGB8888
                               ? target == SDL_PIXELFORMAT_ARGB8888 || target == SDL_PIXELFORMAT_RGB888
                               : target == SDL_PIXELFORMAT_ABGR8888 || target == SDL_PIXELFORMAT_BGR888;
    if (!sameOrder) return false;
    _before();
    const PixelRect drawn = on.Intersect(_clip).Intersect({0, 0, surface->w, surface->h});
    if (drawn.Empty()) return true;
    // The frame's queued commands go first: they lie beneath.
    SDL_RenderFlush(mRenderer);
    void* source = nullptr;
    int sourcePitch = 0;
    if (SDL_LockTexture(it->second.texture, nullptr, &source, &sourcePitch) != 0) return false;
    if (SDL_LockSurface(surface) != 0) {
        SDL_UnlockTexture(it->second.texture);
        return false;
    }
    const auto* from = static_cast<const uint32_t*>(source) +
                       static_cast<ptrdiff_t>(sy + static_cast<float>(drawn.y0 - on.y0)) * (sourcePitch / 4) +
                       static_cast<ptrdiff_t>(sx) + (drawn.x0 - on.x0);
    auto* to = static_cast<uint32_t*>(surface->pixels) +
               static_cast<ptrdiff_t>(drawn.y0) * (surface->pitch / 4) + drawn.x0;
    BlendStraight(to, surface->pitch / 4, from, sourcePitch / 4, drawn.x1 - drawn.x0, drawn.y1 - drawn.y0);
    SDL_UnlockSurface(surface);
    SDL_UnlockTexture(it->second.texture);
    return true;
}

std::vector<char> SdlRenderer::HiddenWithin(const std::vector<DrawCommand>& _commands,
                                            const PixelRect& _damage, size_t _split) const {
    std::vector<char> hidden(_commands.size(), 0);
    // The pixels a command surely paints with opaque ones, whatever lies beneath: an upright quad of
    // an opaque picture at full alpha (drawn as a plain copy or fill), less a pixel at each edge.
    auto cover = [this](const DrawCommand& _cmd) {
        if (_cmd.texture == nullptr || !IsUpright(_cmd)) return PixelRect{};
        for (const auto& v : _cmd.v) {
            if (v.color.a < 1.f) return PixelRect{};
        }
        const auto it = mTextures.find(_cmd.texture->Id());
        if (it == mTextures.end() || !it->second.opaque) return PixelRect{};
        constexpr int EDGE_PX = 1;
        const PixelRect on = UprightPixels(_cmd);
        PixelRect r{on.x0 + EDGE_PX, on.y0 + EDGE_PX, on.x1 - EDGE_PX, on.y1 - EDGE_PX};
        if (_cmd.clipped) r = r.Intersect(ClipPixels(_cmd.clip));
        return r;
    };
    // Each hidden command lies within one picture over it; a few such pictures at most touch a
    // small redrawn rectangle.
    std::vector<PixelRect> over;
    for (size_t i = _commands.size(); i-- > 0;) {
        if (i + 1 == _split) over.clear();
        const PixelRect touched = mDamage.Bounds(i).Intersect(_damage);
        if (touched.Empty()) continue;
        const bool under = std::any_of(over.begin(), over.end(), [&touched](const PixelRect& _o) {
            return _o.Intersect(touched) == touched;
        });
        if (under) {
            hidden[i] = 1;
            continue;
        }
        const PixelRect covered = cover(_commands[i]).Intersect(_damage);
        if (!covered.Empty()) over.push_back(covered);
    }
    return hidden;
}

}  // namespace engine
