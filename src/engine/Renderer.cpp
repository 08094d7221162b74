// The frame's draw list and the null renderer.
#include "engine/Renderer.h"

#include "engine/Png.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
Renderer* gMain = nullptr;
}

Renderer& Renderer::Main() {
    if (gMain == nullptr) {
        static NullRenderer fallback;
        gMain = &fallback;
    }
    return *gMain;
}

void Renderer::SetMain(Renderer* _renderer) {
    gMain = _renderer;
}
bool Renderer::HasMain() {
    return gMain != nullptr;
}

TextureRef Renderer::LoadTexture(const std::string& _file) {
    const auto image = Image::LoadPng(_file);
    return image ? CreateTexture(*image) : nullptr;
}

Texture::~Texture() {
    if (auto owner = mOwner.lock()) (*owner)->ReleaseTexture(mId);
}

void DrawList::Begin(int _renderWidth, int _renderHeight, float _cameraHalfHeight, Vec2 _cameraCenter) {
    std::swap(mCommands, mPrevious);
    if (mReordered) mPrevious.clear();
    mPreviousReordered = std::exchange(mReordered, false);
    mCommands.clear();
    mRepeated = 0;
    mLayer = 0;
    mSequence = 0;
    mClipWorld.reset();
    mWidth = _renderWidth;
    mHeight = _renderHeight;
    mPixelsPerUnit =
        _cameraHalfHeight > 0 ? static_cast<float>(_renderHeight) / (2.f * _cameraHalfHeight) : 100.f;
    mCenter = _cameraCenter;
}

Vec2 DrawList::WorldToRender(Vec2 _world) const {
    return {(_world.x - mCenter.x) * mPixelsPerUnit + mWidth * 0.5f,
            mHeight * 0.5f - (_world.y - mCenter.y) * mPixelsPerUnit};
}

Vec2 DrawList::RenderToWorld(Vec2 _render) const {
    return {(_render.x - mWidth * 0.5f) / mPixelsPerUnit + mCenter.x,
            (mHeight * 0.5f - _render.y) / mPixelsPerUnit + mCenter.y};
}

void DrawList::SetClip(std::optional<Rect> _worldClip) {
    mClipWorld = _worldClip;
    if (_worldClip) {
        const Vec2 a = WorldToRender({_worldClip->x, _worldClip->y + _worldClip->h});
        const Vec2 b = WorldToRender({_worldClip->x + _worldClip->w, _worldClip->y});
        mClipRender = {a.x, a.y, b.x - a.x, b.y - a.y};
    }
}

void DrawList::AddQuad(const Affine& _world, const Rect& _local, const TextureRef& _texture,
                       const Rect& _region, Color _color) {
    if (_color.a <= 0.f || _local.w == 0.f || _local.h == 0.f) return;
    DrawCommand cmd;
    cmd.layer = mLayer;
    cmd.sequence = mSequence++;
    cmd.texture = _texture.get();
    cmd.keepAlive = _texture;
    const Vec2 corners[4] = {{_local.x, _local.y + _local.h},
                             {_local.x + _local.w, _local.y + _local.h},
                             {_local.x + _local.w, _local.y},
                             {_local.x, _local.y}};
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (_texture && _texture->Width() > 0 && _texture->Height() > 0) {
        u0 = _region.x / _texture->Width();
        v0 = _region.y / _texture->Height();
        u1 = (_region.x + _region.w) / _texture->Width();
        v1 = (_region.y + _region.h) / _texture->Height();
    }
    const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int i = 0; i < 4; ++i) {
        cmd.v[i].pos = WorldToRender(_world.Apply(corners[i]));
        cmd.v[i].color = _color;
        cmd.v[i].uv = uvs[i];
    }
    if (mClipWorld) {
        cmd.clipped = true;
        cmd.clip = mClipRender;
    }
    mCommands.push_back(std::move(cmd));
}

bool DrawList::WhollyOffTarget(const Affine& _world, const Rect& _local) const {
    // The render resolution takes the screen's shape, so nothing outside it is seen.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vec2 corner :
         {Vec2{_local.x, _local.y}, Vec2{_local.x + _local.w, _local.y}, Vec2{_local.x, _local.y + _local.h},
          Vec2{_local.x + _local.w, _local.y + _local.h}}) {
        const Vec2 p = WorldToRender(_world.Apply(corner));
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    constexpr float MARGIN_PX = 2;
    return x1 < -MARGIN_PX || y1 < -MARGIN_PX || x0 > static_cast<float>(mWidth) + MARGIN_PX ||
           y0 > static_cast<float>(mHeight) + MARGIN_PX;
}

void DrawList::AddSprite(const Affine& _world, const Rect& _local, const Sprite& _sprite, Color _color,
                         float _borderScale) {
    // A picture wholly off the target draws nothing: its sheet, let go, is not decoded for it
    // (the town's houses far along the street).
    if (!_sprite.texture && (_color.a <= 0.f || WhollyOffTarget(_world, _local))) return;
    const TextureRef& texture = _sprite.Texture();
    if (!_sprite.IsSliced()) {
        AddQuad(_world, _local, texture, _sprite.region, _color);
        return;
    }
    // Nine slices: the corners keep their size, the edges and the middle stretch.
    const Rect& r = _sprite.region;
    const float scale = _borderScale / _sprite.pixelsPerUnit;
    float l = _sprite.left * scale, rr = _sprite.right * scale;
    float t = _sprite.top * scale, b = _sprite.bottom * scale;
    if (l + rr > _local.w && l + rr > 0) {
        const float f = _local.w / (l + rr);
        l *= f;
        rr *= f;
    }
    if (t + b > _local.h && t + b > 0) {
        const float f = _local.h / (t + b);
        t *= f;
        b *= f;
    }
    const float xs[4] = {_local.x, _local.x + l, _local.x + _local.w - rr, _local.x + _local.w};
    const float ys[4] = {_local.y + _local.h, _local.y + _local.h - t, _local.y + b,
                         _local.y};  // top to bottom
    const float us[4] = {r.x, r.x + _sprite.left, r.x + r.w - _sprite.right, r.x + r.w};
    const float vs[4] = {r.y, r.y + _sprite.top, r.y + r.h - _sprite.bottom, r.y + r.h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect local{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
            const Rect region{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            if (local.w <= 0 || local.h <= 0 || region.w <= 0 || region.h <= 0) continue;
            AddQuad(_world, local, texture, region, _color);
        }
    }
}

void DrawList::Repeat(size_t _begin, size_t _end) {
    const size_t at = mCommands.size();
    mCommands.insert(mCommands.end(), mPrevious.begin() + static_cast<ptrdiff_t>(_begin),
                     mPrevious.begin() + static_cast<ptrdiff_t>(_end));
    for (size_t i = at; i < mCommands.size(); ++i) mCommands[i].sequence = mSequence++;
    mRepeated += _end - _begin;
}

const std::vector<DrawCommand>& DrawList::Sorted() {
    const auto byLayer = [](const DrawCommand& _a, const DrawCommand& _b) { return _a.layer < _b.layer; };
    // Most frames submit their layers in order already; the merge sort would copy every command.
    // A list sorted otherwise no longer keeps each subtree's commands together: the next frame
    // repeats none of them.
    if (!std::is_sorted(mCommands.begin(), mCommands.end(), byLayer)) {
        std::stable_sort(mCommands.begin(), mCommands.end(), byLayer);
        mReordered = true;
    }
    return mCommands;
}

TextureRef NullRenderer::CreateTexture(const Image& _image) {
    ++mStats.texturesMade;
    return std::make_shared<Texture>(_image.width, _image.height, mNextId++, Token());
}

TextureRef NullRenderer::LoadTexture(const std::string& _file) {
    PngReader png;
    if (!png.Open(_file)) return nullptr;
    ++mStats.texturesMade;
    return std::make_shared<Texture>(png.Width(), png.Height(), mNextId++, Token());
}

void NullRenderer::Present(const std::vector<DrawCommand>& _commands, Color) {
    ++mStats.framesDrawn;
    mStats.changedArea = static_cast<int64_t>(mWidth) * mHeight;
    mStats.changedW = mWidth;
    mStats.changedH = mHeight;
    mStats.quads = static_cast<int>(_commands.size());
    // Count the batches a real back end would send: a new one whenever texture or clip changes.
    int calls = 0;
    const Texture* texture = nullptr;
    bool clipped = false;
    Rect clip;
    for (size_t i = 0; i < _commands.size(); ++i) {
        const auto& c = _commands[i];
        if (i == 0 || c.texture != texture || c.clipped != clipped || (c.clipped && !(c.clip == clip)))
            ++calls;
        texture = c.texture;
        clipped = c.clipped;
        clip = c.clip;
    }
    mStats.drawCalls = calls;
}

}  // namespace engine
