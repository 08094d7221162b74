// The SDL_Renderer back end.
#include "engine/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/GlProbe.h"
#include "engine/Png.h"

namespace engine {

namespace {
double gWindowShownAt = 0;
}

double SdlRenderer::WindowShownAt() { return gWindowShownAt; }

std::unique_ptr<SdlRenderer> SdlRenderer::OpenWindow(const std::string& _title, int _width, int _height,
                                                     const std::string& _driver, std::string& _error) {
    // The probe forks before this process talks to the display (a child must not share its
    // connection); it runs while the window opens.
    std::optional<GlProbe> probe;
    if (_driver == "auto" && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr &&
        SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        probe.emplace(GlProbe::Start());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        _error = SDL_GetError();
        return nullptr;
    }
    // SDL falls back to its offscreen driver when no display answers; that is no window unless
    // it was asked for by name (as CI does).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _error = "no display found (is DISPLAY or WAYLAND_DISPLAY set?)";
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Fit the window to the usable screen height when the reference size is taller than the desktop.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && _height > usable.h - 40) {
        const float fit = static_cast<float>(usable.h - 40) / _height;
        if (fit > 0.3f) {
            _width = static_cast<int>(_width * fit);
            _height = static_cast<int>(_height * fit);
        }
    }
    r->mWindow = SDL_CreateWindow(_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _width, _height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (r->mWindow == nullptr) {
        _error = SDL_GetError();
        return nullptr;
    }
    // The window is mapped now, still empty; the renderer's start (a GL context) follows.
    gWindowShownAt = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    constexpr double PROBE_TIMEOUT_S = 2.0;
    const GlAnswer gl = probe ? probe->Wait(PROBE_TIMEOUT_S) : GlAnswer::NotStarted;
    if (!r->MakeRenderer(_driver, gl)) {
        _error = SDL_GetError();
        return nullptr;
    }
    r->ChooseTextureFormat();
    r->AttachScaledCopies();
    r->RefreshOutputSize();
    return r;
}

namespace {

constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER

// The OpenGL behind an SDL renderer draws on the CPU (Mesa's llvmpipe and kin, as under Xvfb).
bool DrawsOnCpu(SDL_Renderer* _renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_renderer, &info) != 0 || info.name == nullptr) return false;
    if (std::string_view(info.name).rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return false;
    const auto* name = reinterpret_cast<const char*>(getString(GL_RENDERER_NAME));
    return name != nullptr && IsSoftwareGl(name);
}

}  // namespace

bool SdlRenderer::MakeRenderer(const std::string& _driver, GlAnswer _gl) {
    auto software = [this] {
        // The window's own pixels (shared memory under X11), not a GL texture standing in for them.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
        return mRenderer != nullptr;
    };
    if (_driver == "software") return software();
    // OpenGL in software pays for shading every pixel; SDL's own blitters copy rectangles
    // several times faster, and on two cores the gap widens.
    const bool chooses = _driver == "auto" && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr;
    if (chooses && AutoRendererFor(_gl) == AutoRenderer::Software) return software();
    if (!_driver.empty() && _driver != "auto") SDL_SetHint(SDL_HINT_RENDER_DRIVER, _driver.c_str());
    mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED);
    if (mRenderer == nullptr) return software();
    if (chooses && AutoRendererFor(_gl) == AutoRenderer::AskInProcess && DrawsOnCpu(mRenderer)) {
        SDL_DestroyRenderer(mRenderer);
        mRenderer = nullptr;
        return software();
    }
    return true;
}

void SdlRenderer::ChooseTextureFormat() {
    mTextureFormat = SDL_PIXELFORMAT_ABGR8888;
    SDL_RendererInfo info{};
    mSoftware = SDL_GetRendererInfo(mRenderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!mSoftware) return;
    // The software renderer blits fastest between surfaces of one channel order.
    uint32_t target = SDL_PIXELFORMAT_UNKNOWN;
    if (mWindow != nullptr) {
        target = SDL_GetWindowPixelFormat(mWindow);
    } else if (mSurface != nullptr) {
        target = mSurface->format->format;
    }
    if (target == SDL_PIXELFORMAT_RGB888 || target == SDL_PIXELFORMAT_ARGB8888) {
        mTextureFormat = SDL_PIXELFORMAT_ARGB8888;
    }
}

std::unique_ptr<SdlRenderer> SdlRenderer::OpenOffscreen(int _width, int _height, std::string& _error) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->mSurface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (r->mSurface == nullptr) {
        _error = SDL_GetError();
        return nullptr;
    }
    r->mRenderer = SDL_CreateSoftwareRenderer(r->mSurface);
    if (r->mRenderer == nullptr) {
        _error = SDL_GetError();
        return nullptr;
    }
    r->mRenderW = _width;
    r->mRenderH = _height;
    r->ChooseTextureFormat();
    r->AttachScaledCopies();
    r->RefreshOutputSize();
    return r;
}

SdlRenderer::~SdlRenderer() {
    mTurned.Clear();
    mScaled.Clear();
    for (auto& [id, slot] : mTextures) SDL_DestroyTexture(slot.texture);
    mTextures.clear();
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mWindow) SDL_DestroyWindow(mWindow);
    if (mSurface) SDL_FreeSurface(mSurface);
}

std::string SdlRenderer::DriverName() const {
    SDL_RendererInfo info{};
    if (mRenderer == nullptr || SDL_GetRendererInfo(mRenderer, &info) != 0 || info.name == nullptr) return "unknown";
    return info.name;
}

void SdlRenderer::RefreshOutputSize() {
    if (mSurface) {
        mOutputW = mSurface->w;
        mOutputH = mSurface->h;
    } else {
        SDL_GetRendererOutputSize(mRenderer, &mOutputW, &mOutputH);
    }
    Fit();
}

void SdlRenderer::SetRenderSize(int _width, int _height) {
    mRenderW = std::max(1, _width);
    mRenderH = std::max(1, _height);
    if (mSurface && (mSurface->w != mRenderW || mSurface->h != mRenderH)) {
        // The offscreen surface always matches the render resolution.
        mTurned.Clear();
        mScaled.Clear();
        for (auto& [id, slot] : mTextures) SDL_DestroyTexture(slot.texture);
        mTextures.clear();
        SDL_DestroyRenderer(mRenderer);
        SDL_FreeSurface(mSurface);
        mSurface = SDL_CreateRGBSurfaceWithFormat(0, mRenderW, mRenderH, 32, SDL_PIXELFORMAT_ABGR8888);
        mRenderer = SDL_CreateSoftwareRenderer(mSurface);
        AttachScaledCopies();
    }
    RefreshOutputSize();
}

void SdlRenderer::Fit() {
    // The whole render resolution fits the output, centred, with bars on the spare sides.
    mScale = std::min(static_cast<float>(mOutputW) / mRenderW, static_cast<float>(mOutputH) / mRenderH);
    if (mScale <= 0) mScale = 1;
    mOffsetX = (mOutputW - mRenderW * mScale) * 0.5f;
    mOffsetY = (mOutputH - mRenderH * mScale) * 0.5f;
}

Vec2 SdlRenderer::WindowToRender(Vec2 _window) const {
    float ratio = 1;
    if (mWindow != nullptr) {
        int w = 0, h = 0;
        SDL_GetWindowSize(mWindow, &w, &h);
        if (w > 0) ratio = static_cast<float>(mOutputW) / w;
    }
    return {(_window.x * ratio - mOffsetX) / mScale, (_window.y * ratio - mOffsetY) / mScale};
}

TextureRef SdlRenderer::CreateTexture(const Image& _image) {
    ++mStats.texturesMade;
    const uint64_t id = mNextId++;
    SDL_Texture* texture = SDL_CreateTexture(mRenderer, mTextureFormat, SDL_TEXTUREACCESS_STATIC,
                                             std::max(1, _image.width), std::max(1, _image.height));
    if (texture != nullptr) {
        const bool opaque = !_image.pixels.empty() && std::all_of(_image.pixels.begin(), _image.pixels.end(),
                                                                  [](uint32_t _p) { return (_p >> 24) == 0xFF; });
        if (!_image.pixels.empty()) {
            const int pitch = _image.width * 4;
            if (mTextureFormat == SDL_PIXELFORMAT_ABGR8888) {
                SDL_UpdateTexture(texture, nullptr, _image.pixels.data(), pitch);
            } else {
                // Converted a band of rows at a time: no second copy of a whole sheet.
                constexpr int BAND_ROWS = 64;
                std::vector<uint32_t> band(static_cast<size_t>(_image.width) * BAND_ROWS);
                for (int y = 0; y < _image.height; y += BAND_ROWS) {
                    const int rows = std::min(BAND_ROWS, _image.height - y);
                    SDL_ConvertPixels(_image.width, rows, SDL_PIXELFORMAT_ABGR8888,
                                      &_image.pixels[static_cast<size_t>(y) * _image.width], pitch, mTextureFormat,
                                      band.data(), pitch);
                    const SDL_Rect rect{0, y, _image.width, rows};
                    SDL_UpdateTexture(texture, &rect, band.data(), pitch);
                }
            }
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        const bool uniform = !_image.pixels.empty() &&
                             std::all_of(_image.pixels.begin(), _image.pixels.end(),
                                         [&_image](uint32_t _p) { return _p == _image.pixels.front(); });
        mTextures.emplace(id, Slot{texture, opaque, false, uniform, uniform ? _image.pixels.front() : 0u});
    }
    return std::make_shared<Texture>(_image.width, _image.height, id, Token());
}

TextureRef SdlRenderer::LoadTexture(const std::string& _file) {
    // A software renderer's texture is a surface in memory: the sheet is decoded into it, with no
    // decoded copy beside it while it is made (a whole sheet of cards is 16 MB).
    const bool bgra = mTextureFormat == SDL_PIXELFORMAT_ARGB8888;
    const bool rgba = mTextureFormat == SDL_PIXELFORMAT_ABGR8888;
    if (!mSoftware || (!bgra && !rgba)) return Renderer::LoadTexture(_file);
    PngReader png;
    if (!png.Open(_file)) return nullptr;
    const int width = png.Width(), height = png.Height();
    SDL_Texture* texture =
        SDL_CreateTexture(mRenderer, mTextureFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture == nullptr) return Renderer::LoadTexture(_file);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(texture);
        return Renderer::LoadTexture(_file);
    }
    if (!png.ReadInto(pixels, pitch, bgra ? PngReader::Order::BGRA : PngReader::Order::RGBA)) {
        SDL_UnlockTexture(texture);
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    const uint32_t front = *static_cast<const uint32_t*>(pixels);
    bool opaque = true, uniform = true;
    for (int y = 0; y < height && (opaque || uniform); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                             static_cast<ptrdiff_t>(y) * pitch);
        for (int x = 0; x < width; ++x) {
            opaque = opaque && (row[x] >> 24) == 0xFF;
            uniform = uniform && row[x] == front;
        }
    }
    SDL_UnlockTexture(texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // The fill colour is kept in the picture's own order, R first.
    const uint32_t colour =
        bgra ? (front & 0xFF00FF00u) | ((front >> 16) & 0xFFu) | ((front & 0xFFu) << 16) : front;
    ++mStats.texturesMade;
    const uint64_t id = mNextId++;
    mTextures.emplace(id, Slot{texture, opaque, false, uniform, uniform ? colour : 0u});
    return std::make_shared<Texture>(width, height, id, Token());
}

void SdlRenderer::ReleaseTexture(uint64_t _id) {
    const auto it = mTextures.find(_id);
    if (it == mTextures.end()) return;
    SDL_DestroyTexture(it->second.texture);
    mTextures.erase(it);
    mTurned.Forget(_id);
    mScaled.Forget(_id);
}

void SdlRenderer::AttachScaledCopies() {
    mDamage.SetSnapsUpright(mSoftware);
    if (!mSoftware) return;
    mScaled.Attach(
        mRenderer, mTextureFormat,
        [this](uint64_t _id, bool& _opaque) -> SDL_Texture* {
            const auto it = mTextures.find(_id);
            if (it == mTextures.end()) return nullptr;
            _opaque = it->second.opaque;
            return it->second.texture;
        },
        [this](SDL_Texture* _texture, bool _opaque) {
            int w = 0, h = 0;
            SDL_QueryTexture(_texture, nullptr, nullptr, &w, &h);
            const uint64_t id = mNextId++;
            mTextures.emplace(id, Slot{_texture, _opaque, true});
            return std::make_shared<Texture>(w, h, id, Token());
        });
}

namespace {

// One colour at every corner of the quad.
bool OneColour(const DrawCommand& _cmd) {
    return std::all_of(std::begin(_cmd.v), std::end(_cmd.v),
                       [&_cmd](const Vertex& _v) { return _v.color == _cmd.v[0].color; });
}

SDL_Rect ToSdl(const PixelRect& _r) { return {_r.x0, _r.y0, _r.x1 - _r.x0, _r.y1 - _r.y0}; }

// Cuts an axis-aligned quad (output pixels, corners top-left, top-right, bottom-right, bottom-left)
// to _keep, moving its texture coordinates with its edges. SDL's software renderer scales a quad
// that reaches past the surface through a temporary surface of the quad's whole size.
void CropAligned(SDL_Vertex (&_quad)[4], const PixelRect& _keep) {
    const float xa = _quad[0].position.x, xb = _quad[1].position.x;
    const float ya = _quad[0].position.y, yb = _quad[3].position.y;
    if (xa == xb || ya == yb) return;
    const float ua = _quad[0].tex_coord.x, ub = _quad[1].tex_coord.x;
    const float va = _quad[0].tex_coord.y, vb = _quad[3].tex_coord.y;
    for (auto& v : _quad) {
        const float x = std::clamp(v.position.x, static_cast<float>(_keep.x0), static_cast<float>(_keep.x1));
        const float y = std::clamp(v.position.y, static_cast<float>(_keep.y0), static_cast<float>(_keep.y1));
        v.tex_coord.x = ua + (x - xa) / (xb - xa) * (ub - ua);
        v.tex_coord.y = va + (y - ya) / (yb - ya) * (vb - va);
        v.position = {x, y};
    }
}

}  // namespace

void SdlRenderer::Invalidate() {
    mDamage.Invalidate();
    mUnderlay = {};
}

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
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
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
        std::copy_n(&mUnderlay.pixels[static_cast<size_t>(y - mUnderlay.rect.y0) * w + (_rect.x0 - mUnderlay.rect.x0)],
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
    const Vec2 p0 = out(_cmd.v[0].pos), p1 = out(_cmd.v[1].pos), p2 = out(_cmd.v[2].pos), p3 = out(_cmd.v[3].pos);
    const Vec2 across{p1.x - p0.x, p1.y - p0.y}, down{p3.x - p0.x, p3.y - p0.y};
    const float width = std::hypot(across.x, across.y), height = std::hypot(down.x, down.y);
    if (width < 0.5f || height < 0.5f) return true;  // nothing to see
    const float cross = across.x * down.y - across.y * down.x;
    const float dot = across.x * down.x + across.y * down.y;
    if (std::abs(dot) > 0.01f * width * height) return false;  // sheared: only triangles draw it
    const Vec2 uv0 = _cmd.v[0].uv, uv2 = _cmd.v[2].uv;
    const float tw = static_cast<float>(_cmd.texture->Width()), th = static_cast<float>(_cmd.texture->Height());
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
    const TurnedPictures::Source picture{it->second.texture, _cmd.texture->Id(), source.x, source.y, source.w,
                                         source.h};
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
        SDL_RenderCopyExF(mRenderer, texture, &source, &target, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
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

std::vector<char> SdlRenderer::HiddenWithin(const std::vector<DrawCommand>& _commands, const PixelRect& _damage,
                                            size_t _split) const {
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
        const bool under = std::any_of(over.begin(), over.end(),
                                       [&touched](const PixelRect& _o) { return _o.Intersect(touched) == touched; });
        if (under) {
            hidden[i] = 1;
            continue;
        }
        const PixelRect covered = cover(_commands[i]).Intersect(_damage);
        if (!covered.Empty()) over.push_back(covered);
    }
    return hidden;
}

PixelRect SdlRenderer::ClipPixels(const Rect& _clip) const {
    const int x = static_cast<int>(std::floor(_clip.x * mScale + mOffsetX));
    const int y = static_cast<int>(std::floor(_clip.y * mScale + mOffsetY));
    return {x, y, x + static_cast<int>(std::ceil(_clip.w * mScale)), y + static_cast<int>(std::ceil(_clip.h * mScale))};
}

void SdlRenderer::Present(const std::vector<DrawCommand>& _commands, Color _clear) {
    mStats.quads = static_cast<int>(_commands.size());
    const OutputMapping map{mScale, mOffsetX, mOffsetY, mOutputW, mOutputH};
    const PixelRect whole{0, 0, mOutputW, mOutputH};
    PixelRect damage = whole;
    // The software renderer keeps its pixels between frames, so only what changed is drawn again;
    // a GPU's back buffer does not, so there a frame that looks the same is simply not shown.
    const PixelRect changed = mDamage.Update(_commands, map);
    mScaled.BeginFrame(mDamage, _commands.size());
    mStats.changedArea = changed.Area();
    mStats.changedX = changed.x0;
    mStats.changedY = changed.y0;
    mStats.changedW = changed.x1 - changed.x0;
    mStats.changedH = changed.y1 - changed.y0;
    if (changed.Empty() && !mCapture) {
        mStats.drawCalls = 0;
        mStats.pixelsDrawn = 0;
        return;
    }
    if (mSoftware) damage = changed;
    ++mStats.framesDrawn;
    const bool partial = !(damage == whole);
    const SDL_Rect damageRect = ToSdl(damage);
    int calls = 0;

    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    const SDL_Rect area{static_cast<int>(std::lround(mOffsetX)), static_cast<int>(std::lround(mOffsetY)),
                        static_cast<int>(std::lround(mRenderW * mScale)),
                        static_cast<int>(std::lround(mRenderH * mScale))};
    // A first picture that is opaque and covers the whole render area leaves nothing to clear.
    bool covered = false;
    if (!_commands.empty() && _commands.front().texture != nullptr && !_commands.front().clipped &&
        IsUpright(_commands.front()) && _commands.front().v[0].color == Color{1, 1, 1, 1}) {
        const DrawCommand& first = _commands.front();
        const auto it = mTextures.find(first.texture->Id());
        const PixelRect on = UprightPixels(first);
        covered = it != mTextures.end() && it->second.opaque && on.x0 <= area.x && on.x1 >= area.x + area.w &&
                  on.y0 <= area.y && on.y1 >= area.y + area.h;
    }
    // A small rectangle redrawn again and again (a pulse) starts from the pixels the unchanged
    // head of the commands left there last time.
    constexpr double UNDERLAY_MAX_SHARE = 0.05;  // of the output
    const size_t head = mDamage.UnchangedHead();
    if (!mSoftware || !partial || head < mUnderlay.head) mUnderlay = {};
    size_t start = 0;
    if (!damage.Empty() && RestoreUnderlay(damage)) start = mUnderlay.head;
    const bool saveUnderlay = mSoftware && partial && start == 0 && head > 0 && head < _commands.size() &&
                              static_cast<double>(damage.Area()) < UNDERLAY_MAX_SHARE * whole.Area();
    if (damage.Empty() || start > 0) {
        // Nothing changed, or the head's pixels are back: the kept pixels are the picture so far.
    } else if (!covered || area.x > 0 || area.y > 0) {
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
        SDL_RenderSetClipRect(mRenderer, &damageRect);
        SDL_RenderFillRect(mRenderer, &damageRect);
    }
    if (!covered && !damage.Empty() && start == 0) {
        // The render area itself takes the clear colour; bars outside it stay black.
        SDL_SetRenderDrawColor(mRenderer, static_cast<Uint8>(_clear.r * 255), static_cast<Uint8>(_clear.g * 255),
                               static_cast<Uint8>(_clear.b * 255), 255);
        SDL_RenderFillRect(mRenderer, &area);
    }

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(256);
    indices.reserve(384);
    const Texture* batchTexture = nullptr;
    bool batchClipped = false;
    bool batchTranslucent = false;
    bool batchNearest = false;
    Rect batchClip;
    int64_t pixels = 0;
    auto flush = [&]() {
        if (vertices.empty()) return;
        SDL_Texture* texture = nullptr;
        if (batchTexture != nullptr) {
            const auto it = mTextures.find(batchTexture->Id());
            if (it != mTextures.end()) {
                texture = it->second.texture;
                // Opaque pictures at full opacity (the sky, the board) need no blending: a plain copy.
                const bool blend = !it->second.opaque || batchTranslucent;
                SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                if (it->second.nearest != batchNearest) {
                    // The software renderer reads the scale mode when it runs its queue.
                    SDL_RenderFlush(mRenderer);
                    SDL_SetTextureScaleMode(texture, batchNearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
                    it->second.nearest = batchNearest;
                }
            }
        }
        PixelRect clip = damage;
        if (batchClipped) clip = clip.Intersect(ClipPixels(batchClip));
        if (!clip.Empty()) {
            if (batchClipped || partial) {
                const SDL_Rect rect = ToSdl(clip);
                SDL_RenderSetClipRect(mRenderer, &rect);
            } else {
                SDL_RenderSetClipRect(mRenderer, nullptr);
            }
            SDL_RenderGeometry(mRenderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()));
            ++calls;
        }
        vertices.clear();
        indices.clear();
        batchTranslucent = false;
    };
    DrawCommand scaledCopy;
    const std::vector<char> hidden =
        partial ? HiddenWithin(_commands, damage, saveUnderlay ? head : 0) : std::vector<char>{};
    for (size_t index = 0; index < _commands.size(); ++index) {
        const DrawCommand& given = _commands[index];
        if (saveUnderlay && index == head) {
            flush();
            batchTexture = nullptr;
            SaveUnderlay(damage, head);
        }
        const PixelRect& bounds = mDamage.Bounds(index);
        if ((partial && (!bounds.Overlaps(damage) || hidden[index])) || index < start) {
            // Still shown though not drawn again: its scaled copy stays in use.
            mScaled.KeepShown(given, map, index);
            continue;
        }
        if (mSoftware && given.texture != nullptr && IsUpright(given) &&
            DrawFill(given, given.clipped ? damage.Intersect(ClipPixels(given.clip)) : damage, [&] {
                flush();
                batchTexture = nullptr;
            })) {
            pixels += bounds.Intersect(damage).Area();
            ++calls;
            continue;
        }
        // A scaled or tinted picture that keeps its size and colour is drawn from its copy.
        const DrawCommand& cmd = mScaled.Substitute(given, map, scaledCopy, index);
        const bool aligned = IsUpright(cmd);
        if (mSoftware && !aligned && cmd.texture != nullptr) {
            flush();
            batchTexture = nullptr;
            if (DrawTurned(cmd, cmd.clipped ? damage.Intersect(ClipPixels(cmd.clip)) : damage)) {
                pixels += bounds.Intersect(damage).Area();
                ++calls;
                continue;
            }
        }
        bool nearest = false;
        if (mSoftware && aligned && cmd.texture != nullptr) {
            const float drawnW = (cmd.v[1].pos.x - cmd.v[0].pos.x) * mScale;
            const float drawnH = (cmd.v[3].pos.y - cmd.v[0].pos.y) * mScale;
            const float sourceW = (cmd.v[1].uv.x - cmd.v[0].uv.x) * cmd.texture->Width();
            const float sourceH = (cmd.v[3].uv.y - cmd.v[0].uv.y) * cmd.texture->Height();
            // Linear filtering makes SDL's software blitter scale through temporary surfaces.
            nearest = LooksSameSampledNearest(drawnW, sourceW) && LooksSameSampledNearest(drawnH, sourceH);
        }
        if (cmd.texture != batchTexture || cmd.clipped != batchClipped || (cmd.clipped && !(cmd.clip == batchClip)) ||
            nearest != batchNearest) {
            flush();
            batchTexture = cmd.texture;
            batchClipped = cmd.clipped;
            batchClip = cmd.clip;
            batchNearest = nearest;
        }
        pixels += bounds.Intersect(damage).Area();
        SDL_Vertex quad[4];
        for (int i = 0; i < 4; ++i) {
            const Vertex& v = cmd.v[i];
            SDL_Vertex& out = quad[i];
            out.position = {v.pos.x * mScale + mOffsetX, v.pos.y * mScale + mOffsetY};
            // Axis-aligned quads land on whole pixels: neighbouring slices of a panel then meet
            // exactly, with no rasterizer gap between them, and text is not resampled.
            if (aligned) out.position = {std::round(out.position.x), std::round(out.position.y)};
            out.color = {static_cast<Uint8>(std::clamp(v.color.r, 0.f, 1.f) * 255),
                         static_cast<Uint8>(std::clamp(v.color.g, 0.f, 1.f) * 255),
                         static_cast<Uint8>(std::clamp(v.color.b, 0.f, 1.f) * 255),
                         static_cast<Uint8>(std::clamp(v.color.a, 0.f, 1.f) * 255)};
            out.tex_coord = {v.uv.x, v.uv.y};
            batchTranslucent = batchTranslucent || out.color.a != 255;
        }
        if (mSoftware && aligned && cmd.texture != nullptr) {
            PixelRect keep = damage;
            if (cmd.clipped) keep = keep.Intersect(ClipPixels(cmd.clip));
            const float drawnW = std::abs(quad[1].position.x - quad[0].position.x);
            const float sourceW = std::abs(cmd.v[1].uv.x - cmd.v[0].uv.x) * cmd.texture->Width();
            const float drawnH = std::abs(quad[3].position.y - quad[0].position.y);
            const float sourceH = std::abs(cmd.v[3].uv.y - cmd.v[0].uv.y) * cmd.texture->Height();
            const bool scaled = std::abs(drawnW - sourceW) > 0.01f || std::abs(drawnH - sourceH) > 0.01f;
            if (scaled) CropAligned(quad, keep);
        }
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), std::begin(quad), std::end(quad));
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    flush();
    mStats.drawCalls = calls;
    mScaled.EndFrame();
    mStats.pixelsDrawn = pixels;
    if (mCapture) {
        Image image;
        image.width = mOutputW;
        image.height = mOutputH;
        image.pixels.resize(static_cast<size_t>(mOutputW) * mOutputH);
        SDL_RenderSetClipRect(mRenderer, nullptr);
        if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ABGR8888, image.pixels.data(), mOutputW * 4) == 0) {
            mCaptured = std::move(image);
        }
    }
    if (mSoftware) mTurned.EndFrame();
    if (partial && mWindow != nullptr) {
        // Only the changed rectangle goes to the display.
        SDL_RenderFlush(mRenderer);
        if (!damage.Empty()) SDL_UpdateWindowSurfaceRects(mWindow, &damageRect, 1);
    } else {
        SDL_RenderPresent(mRenderer);
    }
}

std::optional<Image> SdlRenderer::ReadPixels() { return mCaptured; }

}  // namespace engine
