// The SDL_Renderer back end.
#include "engine/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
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

double SdlRenderer::WindowShownAt() {
    return gWindowShownAt;
}

std::vector<DisplayArea> SdlRenderer::UsableDisplays() {
    std::vector<DisplayArea> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            displays.push_back({r.x, r.y, r.w, r.h});
    }
    return displays;
}

std::unique_ptr<SdlRenderer> SdlRenderer::OpenWindow(const std::string& _title, int _width, int _height,
                                                     const std::string& _driver, std::string& _error,
                                                     const std::optional<WindowPlacement>& _placement) {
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
    if (!_placement && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 &&
        _height > usable.h - 40) {
        const float fit = static_cast<float>(usable.h - 40) / _height;
        if (fit > 0.3f) {
            _width = static_cast<int>(_width * fit);
            _height = static_cast<int>(_height * fit);
        }
    }
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (_placement) {
        const WindowPlacement fitted = window_placement::FitToDisplays(*_placement, UsableDisplays());
        x = fitted.x;
        y = fitted.y;
        _width = fitted.width;
        _height = fitted.height;
        if (fitted.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    r->mWindow = SDL_CreateWindow(_title.c_str(), x, y, _width, _height, flags);
    if (r->mWindow == nullptr) {
        _error = SDL_GetError();
        return nullptr;
    }
    // The window is mapped now, still empty; the renderer's start (a GL context) follows.
    gWindowShownAt =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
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
    if (mRenderer == nullptr || SDL_GetRendererInfo(mRenderer, &info) != 0 || info.name == nullptr)
        return "unknown";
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
    // On the software renderer a picture can be read where it lies (SdlRenderer blends some itself).
    SDL_Texture* texture = SDL_CreateTexture(
        mRenderer, mTextureFormat, mSoftware ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
        std::max(1, _image.width), std::max(1, _image.height));
    if (texture != nullptr) {
        const bool opaque =
            !_image.pixels.empty() && std::all_of(_image.pixels.begin(), _image.pixels.end(),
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
                                      &_image.pixels[static_cast<size_t>(y) * _image.width], pitch,
                                      mTextureFormat, band.data(), pitch);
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
        mTextures.emplace(
            id, Slot{texture, opaque, false, uniform, uniform ? _image.pixels.front() : 0u, mSoftware});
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
    mTextures.emplace(id, Slot{texture, opaque, false, uniform, uniform ? colour : 0u, true});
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
            int w = 0, h = 0, access = 0;
            SDL_QueryTexture(_texture, nullptr, &access, &w, &h);
            const uint64_t id = mNextId++;
            mTextures.emplace(
                id, Slot{_texture, _opaque, true, false, 0u, access == SDL_TEXTUREACCESS_STREAMING});
            return std::make_shared<Texture>(w, h, id, Token());
        });
}

namespace {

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

SDL_Rect SdlRenderer::ToSdl(const PixelRect& _r) {
    return {_r.x0, _r.y0, _r.x1 - _r.x0, _r.y1 - _r.y0};
}

void SdlRenderer::Invalidate() {
    mDamage.Invalidate();
    mUnderlay = {};
}

PixelRect SdlRenderer::ClipPixels(const Rect& _clip) const {
    const int x = static_cast<int>(std::floor(_clip.x * mScale + mOffsetX));
    const int y = static_cast<int>(std::floor(_clip.y * mScale + mOffsetY));
    return {x, y, x + static_cast<int>(std::ceil(_clip.w * mScale)),
            y + static_cast<int>(std::ceil(_clip.h * mScale))};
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
        mStats.blendedItself = 0;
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
    // Nothing is drawn outside the render area: the bars beside a letterboxed picture stay black.
    const PixelRect drawn = damage.Intersect({area.x, area.y, area.x + area.w, area.y + area.h});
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
        SDL_SetRenderDrawColor(mRenderer, static_cast<Uint8>(_clear.r * 255),
                               static_cast<Uint8>(_clear.g * 255), static_cast<Uint8>(_clear.b * 255), 255);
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
    int blended = 0;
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
                    SDL_SetTextureScaleMode(texture,
                                            batchNearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
                    it->second.nearest = batchNearest;
                }
            }
        }
        PixelRect clip = drawn;
        if (batchClipped) clip = clip.Intersect(ClipPixels(batchClip));
        if (!clip.Empty()) {
            if (batchClipped || !(drawn == whole)) {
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
            DrawFill(given, given.clipped ? drawn.Intersect(ClipPixels(given.clip)) : drawn, [&] {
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
        if (mSoftware && aligned && cmd.texture != nullptr &&
            DrawBlended(cmd, cmd.clipped ? drawn.Intersect(ClipPixels(cmd.clip)) : drawn, [&] {
                flush();
                batchTexture = nullptr;
            })) {
            pixels += bounds.Intersect(damage).Area();
            ++calls;
            ++blended;
            continue;
        }
        if (mSoftware && !aligned && cmd.texture != nullptr) {
            flush();
            batchTexture = nullptr;
            if (DrawTurned(cmd, cmd.clipped ? drawn.Intersect(ClipPixels(cmd.clip)) : drawn)) {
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
        if (cmd.texture != batchTexture || cmd.clipped != batchClipped ||
            (cmd.clipped && !(cmd.clip == batchClip)) || nearest != batchNearest) {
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
            PixelRect keep = drawn;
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
    mStats.blendedItself = blended;
    mScaled.EndFrame();
    mStats.pixelsDrawn = pixels;
    if (mCapture) {
        Image image;
        image.width = mOutputW;
        image.height = mOutputH;
        image.pixels.resize(static_cast<size_t>(mOutputW) * mOutputH);
        SDL_RenderSetClipRect(mRenderer, nullptr);
        if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ABGR8888, image.pixels.data(),
                                 mOutputW * 4) == 0) {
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

std::optional<Image> SdlRenderer::ReadPixels() {
    return mCaptured;
}

}  // namespace engine
