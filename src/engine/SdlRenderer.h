// The SDL_Renderer back end: a window, or an offscreen software surface for headless pictures.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Damage.h"
#include "engine/GlProbe.h"
#include "engine/Renderer.h"
#include "engine/ScaledCache.h"
#include "engine/SdlTurned.h"
#include "engine/WindowPlacement.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;

namespace engine {

class SdlRenderer final : public Renderer {
public:
    // A resizable window; null (with the reason in _error) when there is no display.
    // _driver: "auto", or an SDL render driver by name ("software", "opengl", "opengles2").
    // _placement: where the window stood in the last run (fitted to the displays there are now);
    // without one it opens centred at _width x _height, shrunk to the desktop's height.
    static std::unique_ptr<SdlRenderer> OpenWindow(const std::string& _title, int _width, int _height,
                                                   const std::string& _driver, std::string& _error,
                                                   const std::optional<WindowPlacement>& _placement = {});
    // A software surface of the given size, no display needed.
    static std::unique_ptr<SdlRenderer> OpenOffscreen(int _width, int _height, std::string& _error);
    ~SdlRenderer() override;

    TextureRef CreateTexture(const Image& _image) override;
    TextureRef LoadTexture(const std::string& _file) override;
    void Present(const std::vector<DrawCommand>& _commands, Color _clear) override;
    std::optional<Image> ReadPixels() override;
    int OutputWidth() const override { return mOutputW; }
    int OutputHeight() const override { return mOutputH; }
    float OutputScale() const override { return mScale; }
    void SetRenderSize(int _width, int _height) override;
    bool DrawsPixels() const override { return true; }

    SDL_Window* Window() const { return mWindow; }
    // When the last window opened was shown, on the monotonic clock (seconds); 0 before that.
    static double WindowShownAt();
    // The usable part of each display (the video subsystem must be up).
    static std::vector<DisplayArea> UsableDisplays();
    // The SDL render driver in use ("opengl", "software", ...), for measurements.
    std::string DriverName() const;
    // The window changed size: measure the drawing surface again.
    void RefreshOutputSize();
    // A point of the window (in window coordinates) in render pixels.
    Vec2 WindowToRender(Vec2 _window) const;
    // Keep the pixels of the next frames for ReadPixels (a screenshot was asked for).
    void SetCapture(bool _capture) { mCapture = _capture; }
    void Invalidate() override;
    void KeepScaledCopies(bool _keep) override { mScaled.SetEnabled(_keep); }
    // Off: SDL blends every picture (checks that our own blending changes no pixel).
    void SetBlendsItself(bool _blends) { mBlendsItself = _blends; }
    // The scaled copies of pictures kept for the software renderer (for measurements and checks).
    const ScaledCache& ScaledCopies() const { return mScaled; }
    ScaledCache& ScaledCopies() { return mScaled; }

protected:
    void ReleaseTexture(uint64_t _id) override;

private:
    SdlRenderer() = default;
    void Fit();

    struct Slot {
        SDL_Texture* texture = nullptr;
        bool opaque = false;   // every pixel has full alpha: drawn without blending when untinted
        bool nearest = false;  // the scale mode last set
        bool uniform = false;  // every pixel is `color` (0xAABBGGRR): drawn as a fill when upright
        uint32_t color = 0;
        bool readable = false;  // streaming on the software renderer: its pixels can be read in place
    };
    bool MakeRenderer(const std::string& _driver, GlAnswer _gl);
    void ChooseTextureFormat();
    void AttachScaledCopies();
    PixelRect ClipPixels(const Rect& _clip) const;
    static SDL_Rect ToSdl(const PixelRect& _r);
    PixelRect UprightPixels(const DrawCommand& _cmd) const {
        return engine::UprightPixels(_cmd, {mScale, mOffsetX, mOffsetY, mOutputW, mOutputH});
    }
    // A turned (not axis-aligned) quad as one turned copy; false when it must go as triangles.
    bool DrawTurned(const DrawCommand& _cmd,
                    const PixelRect& _clip);  // a clip in render pixels, in output pixels
    // An upright quad of a one-colour picture as a filled rectangle (calling _before first);
    // false when it is not one.
    bool DrawFill(const DrawCommand& _cmd, const PixelRect& _clip, const std::function<void()>& _before);
    // An upright, untinted quad of a see-through picture drawn at its own size, blended by our
    // own blitter (calling _before first; SDL's blends one pixel at a time); false when it is not one.
    bool DrawBlended(const DrawCommand& _cmd, const PixelRect& _clip, const std::function<void()>& _before);
    // In a frame drawn in part, which commands an opaque upright picture drawn later paints over
    // wherever they touch _damage (the sky under the ground): they need not be drawn. Those before
    // _split count only pictures before it (the pixels kept there stand without the rest).
    std::vector<char> HiddenWithin(const std::vector<DrawCommand>& _commands, const PixelRect& _damage,
                                   size_t _split) const;

    // The pixels of a small redrawn rectangle as the commands at the head of the frame, the same
    // as the frame before's, left them (the town behind a pulsing button): a later frame redrawn
    // within it starts from them while that head stays the same.
    struct Underlay {
        PixelRect rect;
        size_t head = 0;
        std::vector<uint32_t> pixels;
    };
    SDL_Surface* DrawingSurface() const;
    void SaveUnderlay(const PixelRect& _rect, size_t _head);
    bool RestoreUnderlay(const PixelRect& _rect);

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Surface* mSurface = nullptr;
    std::unordered_map<uint64_t, Slot> mTextures;
    uint32_t mTextureFormat = 0;
    bool mSoftware = false;  // SDL's own renderer: pixels kept between frames
    DamageTracker mDamage;
    Underlay mUnderlay;
    TurnedPictures mTurned;
    ScaledCache mScaled;
    uint64_t mNextId = 1;
    int mOutputW = 0, mOutputH = 0;
    int mRenderW = 720, mRenderH = 1280;
    float mScale = 1, mOffsetX = 0, mOffsetY = 0;
    bool mCapture = false;
    bool mBlendsItself = true;
    std::optional<Image> mCaptured;
};

}  // namespace engine
