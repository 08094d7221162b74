// Drawing: the list of quads a frame submits, and the renderer interface with its back ends.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math2D.h"
#include "engine/Texture.h"

namespace engine {

struct Vertex {
    Vec2 pos;  // render pixels, y down
    Color color;
    Vec2 uv;
};

// One textured quad (or an untextured one when texture is null).
struct DrawCommand {
    int layer = 0;  // sorting order of the canvas it belongs to
    uint32_t sequence = 0;
    const Texture* texture = nullptr;
    TextureRef keepAlive;
    Vertex v[4];  // corners: top-left, top-right, bottom-right, bottom-left
    bool clipped = false;
    Rect clip;  // render pixels, y down
};

// Collects the frame's quads in world units and turns them into render pixels.
class DrawList {
public:
    // The camera: world units per render pixel follow from the half-height; (0,0) is the centre.
    void Begin(int _renderWidth, int _renderHeight, float _cameraHalfHeight, Vec2 _cameraCenter = {});

    // A quad in world units: the local rectangle _local under _world, textured with the region
    // (in texture pixels) of _texture, tinted _color.
    void AddQuad(const Affine& _world, const Rect& _local, const TextureRef& _texture, const Rect& _region,
                 Color _color);
    // A sprite stretched over the local rectangle, nine-sliced when it has borders. The borders
    // are drawn at _borderScale local units per sprite pixel.
    void AddSprite(const Affine& _world, const Rect& _local, const Sprite& _sprite, Color _color,
                   float _borderScale = 1.f);
    bool WhollyOffTarget(const Affine& _world, const Rect& _local) const;

    // Set by the tree walk.
    void SetLayer(int _layer) { mLayer = _layer; }
    int Layer() const { return mLayer; }
    void SetClip(std::optional<Rect> _worldClip);
    std::optional<Rect> Clip() const { return mClipWorld; }

    // Sorted by layer, then by submission order.
    const std::vector<DrawCommand>& Sorted();
    size_t Size() const { return mCommands.size(); }
    // The commands of the frame before in submission order (Begin keeps them until DropPrevious;
    // none when Sorted reordered them), and a run of them submitted again as they were.
    const std::vector<DrawCommand>& Previous() const { return mPrevious; }
    void Repeat(size_t _begin, size_t _end);
    // None of them will be repeated: the pictures they hold go now.
    void DropPrevious() { mPrevious.clear(); }
    // The frame before's list had to be sorted out of submission order (so has none to repeat).
    bool PreviousReordered() const { return mPreviousReordered; }
    // How many of this frame's commands were repeated so.
    size_t Repeated() const { return mRepeated; }

    Vec2 WorldToRender(Vec2 _world) const;
    Vec2 RenderToWorld(Vec2 _render) const;
    float PixelsPerUnit() const { return mPixelsPerUnit; }
    int RenderWidth() const { return mWidth; }
    int RenderHeight() const { return mHeight; }

private:
    std::vector<DrawCommand> mCommands, mPrevious;
    bool mReordered = false;  // sorted out of submission order
    bool mPreviousReordered = false;
    int mLayer = 0;
    uint32_t mSequence = 0;
    size_t mRepeated = 0;
    std::optional<Rect> mClipWorld;
    Rect mClipRender;
    int mWidth = 0, mHeight = 0;
    float mPixelsPerUnit = 100;
    Vec2 mCenter;
};

struct RenderStats {
    int drawCalls = 0;  // batches sent to the device
    int quads = 0;
    int texturesMade = 0;  // since start-up
    int framesDrawn = 0;
    int64_t pixelsDrawn = 0;  // output pixels covered by the last frame's quads (overdraw included)
    int64_t changedArea = 0;  // output pixels that differ from the frame before (0: nothing new shown)
    int changedX = 0, changedY = 0, changedW = 0, changedH = 0;  // the rectangle around them
    int blendedItself = 0;  // of the last frame's quads, those the back end blended itself
};

class Renderer {
public:
    virtual ~Renderer() = default;

    static Renderer& Main();
    static void SetMain(Renderer* _renderer);
    static bool HasMain();

    virtual TextureRef CreateTexture(const Image& _image) = 0;
    // A texture of a PNG file; null when it cannot be read.
    virtual TextureRef LoadTexture(const std::string& _file);
    // Draws the commands over a cleared background and shows the frame.
    virtual void Present(const std::vector<DrawCommand>& _commands, Color _clear) = 0;
    // The last frame's pixels, when the back end has any.
    virtual std::optional<Image> ReadPixels() = 0;
    // The size of the drawing surface in pixels (the window's, or the offscreen surface's).
    virtual int OutputWidth() const = 0;
    virtual int OutputHeight() const = 0;
    // Rasterize text and art at this many output pixels per render pixel.
    virtual float OutputScale() const = 0;
    // Informs the back end of the render resolution (the logical pixels the camera shows).
    virtual void SetRenderSize(int _width, int _height) = 0;
    virtual bool DrawsPixels() const = 0;
    // The next frame is drawn whole (the window was uncovered or resized).
    virtual void Invalidate() {}
    // While on, a back end that scales or tints pictures slowly keeps copies of the ones drawn
    // the same way frame after frame (a screen that scrolls or pulses); off lets them all go.
    virtual void KeepScaledCopies(bool) {}

    const RenderStats& Stats() const { return mStats; }

protected:
    friend class Texture;
    virtual void ReleaseTexture(uint64_t _id) = 0;
    std::weak_ptr<Renderer*> Token() const { return mToken; }
    RenderStats mStats;

private:
    std::shared_ptr<Renderer*> mToken = std::make_shared<Renderer*>(this);
};

// Draws nothing; counts what it is given. Headless runs and tests.
class NullRenderer final : public Renderer {
public:
    TextureRef CreateTexture(const Image& _image) override;
    // Reads only the PNG's size: nothing is drawn.
    TextureRef LoadTexture(const std::string& _file) override;
    void Present(const std::vector<DrawCommand>& _commands, Color _clear) override;
    std::optional<Image> ReadPixels() override { return std::nullopt; }
    int OutputWidth() const override { return mWidth; }
    int OutputHeight() const override { return mHeight; }
    float OutputScale() const override { return 1; }
    void SetRenderSize(int _width, int _height) override {
        mWidth = _width;
        mHeight = _height;
    }
    bool DrawsPixels() const override { return false; }

protected:
    void ReleaseTexture(uint64_t) override {}

private:
    uint64_t mNextId = 1;
    int mWidth = 720, mHeight = 1280;
};

}  // namespace engine
