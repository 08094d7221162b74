// The SDL_Renderer back end.
#include "engine/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <vector>

namespace engine {

namespace {
double gWindowShownAt = 0;
}

double SdlRenderer::WindowShownAt() { return gWindowShownAt; }

std::unique_ptr<SdlRenderer> SdlRenderer::OpenWindow(const std::string& _title, int _width, int _height,
                                                     std::string& _error) {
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
    r->mRenderer = SDL_CreateRenderer(r->mWindow, -1, SDL_RENDERER_ACCELERATED);
    if (r->mRenderer == nullptr) r->mRenderer = SDL_CreateRenderer(r->mWindow, -1, SDL_RENDERER_SOFTWARE);
    if (r->mRenderer == nullptr) {
        _error = SDL_GetError();
        return nullptr;
    }
    r->RefreshOutputSize();
    return r;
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
    r->RefreshOutputSize();
    return r;
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, texture] : mTextures) SDL_DestroyTexture(texture);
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
        for (auto& [id, texture] : mTextures) SDL_DestroyTexture(texture);
        mTextures.clear();
        SDL_DestroyRenderer(mRenderer);
        SDL_FreeSurface(mSurface);
        mSurface = SDL_CreateRGBSurfaceWithFormat(0, mRenderW, mRenderH, 32, SDL_PIXELFORMAT_ABGR8888);
        mRenderer = SDL_CreateSoftwareRenderer(mSurface);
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
    SDL_Texture* texture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                             std::max(1, _image.width), std::max(1, _image.height));
    if (texture != nullptr) {
        if (!_image.pixels.empty()) SDL_UpdateTexture(texture, nullptr, _image.pixels.data(), _image.width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        mTextures.emplace(id, texture);
    }
    return std::make_shared<Texture>(_image.width, _image.height, id, Token());
}

void SdlRenderer::ReleaseTexture(uint64_t _id) {
    const auto it = mTextures.find(_id);
    if (it == mTextures.end()) return;
    SDL_DestroyTexture(it->second);
    mTextures.erase(it);
}

void SdlRenderer::Present(const std::vector<DrawCommand>& _commands, Color _clear) {
    ++mStats.framesDrawn;
    mStats.quads = static_cast<int>(_commands.size());
    int calls = 0;
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_RenderClear(mRenderer);
    // The render area itself takes the clear colour; bars outside it stay black.
    const SDL_FRect area{mOffsetX, mOffsetY, mRenderW * mScale, mRenderH * mScale};
    SDL_SetRenderDrawColor(mRenderer, static_cast<Uint8>(_clear.r * 255), static_cast<Uint8>(_clear.g * 255),
                           static_cast<Uint8>(_clear.b * 255), 255);
    SDL_RenderFillRectF(mRenderer, &area);

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(256);
    indices.reserve(384);
    const Texture* batchTexture = nullptr;
    bool batchClipped = false;
    Rect batchClip;
    auto flush = [&]() {
        if (vertices.empty()) return;
        SDL_Texture* texture = nullptr;
        if (batchTexture != nullptr) {
            const auto it = mTextures.find(batchTexture->Id());
            if (it != mTextures.end()) texture = it->second;
        }
        if (batchClipped) {
            const SDL_Rect clip{static_cast<int>(std::floor(batchClip.x * mScale + mOffsetX)),
                                static_cast<int>(std::floor(batchClip.y * mScale + mOffsetY)),
                                static_cast<int>(std::ceil(batchClip.w * mScale)),
                                static_cast<int>(std::ceil(batchClip.h * mScale))};
            SDL_RenderSetClipRect(mRenderer, &clip);
        } else {
            SDL_RenderSetClipRect(mRenderer, nullptr);
        }
        SDL_RenderGeometry(mRenderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        ++calls;
        vertices.clear();
        indices.clear();
    };
    for (const auto& cmd : _commands) {
        if (cmd.texture != batchTexture || cmd.clipped != batchClipped || (cmd.clipped && !(cmd.clip == batchClip))) {
            flush();
            batchTexture = cmd.texture;
            batchClipped = cmd.clipped;
            batchClip = cmd.clip;
        }
        const int base = static_cast<int>(vertices.size());
        // Axis-aligned quads land on whole pixels: neighbouring slices of a panel then meet
        // exactly, with no rasterizer gap between them, and text is not resampled.
        const bool aligned = cmd.v[0].pos.y == cmd.v[1].pos.y && cmd.v[1].pos.x == cmd.v[2].pos.x &&
                             cmd.v[2].pos.y == cmd.v[3].pos.y && cmd.v[3].pos.x == cmd.v[0].pos.x;
        for (const auto& v : cmd.v) {
            SDL_Vertex out;
            out.position = {v.pos.x * mScale + mOffsetX, v.pos.y * mScale + mOffsetY};
            if (aligned) out.position = {std::round(out.position.x), std::round(out.position.y)};
            out.color = {static_cast<Uint8>(std::clamp(v.color.r, 0.f, 1.f) * 255),
                         static_cast<Uint8>(std::clamp(v.color.g, 0.f, 1.f) * 255),
                         static_cast<Uint8>(std::clamp(v.color.b, 0.f, 1.f) * 255),
                         static_cast<Uint8>(std::clamp(v.color.a, 0.f, 1.f) * 255)};
            out.tex_coord = {v.uv.x, v.uv.y};
            vertices.push_back(out);
        }
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    flush();
    mStats.drawCalls = calls;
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
    SDL_RenderPresent(mRenderer);
}

std::optional<Image> SdlRenderer::ReadPixels() { return mCaptured; }

}  // namespace engine
