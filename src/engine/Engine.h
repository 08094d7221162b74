// The engine: the world's root node, the frame loop, the scenes and the back ends.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Damage.h"
#include "engine/Keys.h"
#include "engine/Node.h"
#include "engine/PreferenceStore.h"
#include "engine/Renderer.h"
#include "engine/ResourceStore.h"
#include "engine/Scene.h"

namespace engine {

class SdlWindowKeeper;

struct EngineOptions {
    enum class Video {
        Window,     // a real window; fails when there is no display
        Offscreen,  // a software surface: real pixels, no display needed
        Null,       // nothing drawn
    };
    Video video = Video::Window;
    bool sound = true;  // false: silent back end
    int windowWidth = 720;
    int windowHeight = 1280;
    std::string title = "Cardhaven";
    Clock::Mode clock = Clock::Mode::Real;
    std::filesystem::path assetDir;  // empty: beside the binary
    std::filesystem::path dataDir;   // empty: preferences in memory
    // Draw only when a screenshot asks for the picture (headless runs: the frames nobody sees
    // cost nothing, and the screenshot still shows the whole current frame).
    bool drawOnlyForScreenshots = false;
    // The SDL render driver of a window: "auto" (the GPU's, or SDL's own software renderer when
    // OpenGL itself is a software rasteriser), or a driver by name ("software", "opengl", ...).
    std::string renderDriver = "auto";
};

class Engine {
public:
    // Starts the back ends; throws std::runtime_error with a clear reason when a window was
    // asked for and no display can be opened.
    explicit Engine(const EngineOptions& _options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    Node& Root() { return *mRoot; }
    SceneManager& Scenes() { return *mScenes; }
    PreferenceStore& Prefs() { return *mPrefs; }
    ResourceStore& Resources() { return *mResources; }
    Renderer& GetRenderer() { return *mRenderer; }
    Audio& GetAudio() { return *mAudio; }
    const EngineOptions& Options() const { return mOptions; }

    // The screen in pixels: the window's drawing surface (or the offscreen/reference size). A
    // window wider than the portrait of windowWidth x windowHeight counts as that portrait at its
    // height; the renderer letterboxes the rest.
    int ScreenWidth() const;
    int ScreenHeight() const;
    // The render resolution (logical pixels of the camera) and the camera's half-height in world units.
    void SetRenderResolution(int _width, int _height);
    int RenderWidth() const { return mRenderW; }
    int RenderHeight() const { return mRenderH; }
    void SetCameraHalfHeight(float _halfHeight);
    float CameraHalfHeight() const { return mCameraHalfHeight; }
    float CameraHalfWidth() const;
    void SetTargetFrameRate(int _fps) { mTargetFps = _fps > 0 ? _fps : 60; }
    int TargetFrameRate() const { return mTargetFps; }
    void SetClearColor(Color _color) { mClearColor = _color; }

    // Screen (render pixels, y down) and world conversions through the camera.
    Vec2 RenderToWorld(Vec2 _render) const;
    Vec2 WorldToRender(Vec2 _world) const;

    // One frame: input, updates, sequences, end-of-frame work, destruction, drawing.
    void Frame();
    // Reads the window's events into the input; false once the window asked to close.
    bool PumpEvents();
    // Frames until Quit is asked or _keepGoing says stop; paced to the target frame rate in Real
    // clock mode. Returns the number of frames run.
    int64_t Run(const std::function<bool()>& _keepGoing = {});
    // In Real clock mode, sleeps until the next frame is due at the target frame rate (a late
    // frame starts the next one at once); in Fixed mode it returns at once.
    void WaitForNextFrame();
    // Quit: every node hears it, then the world is torn down without its release steps.
    void Shutdown();

    // --- the keyboard and the window's habits (EngineWindow.cpp) ---
    // A key as the player pressed it: F11 and Alt+Enter switch full screen, Escape is the back
    // key; every other key goes to the game through the input.
    void PressKey(KeyPress _key);
    // Full screen on the window's display, and back to the window's size; the state is kept
    // in the preference store with the window's place and size. Nothing without a window.
    void ToggleFullscreen();
    bool IsFullscreen() const;

    // Draws the current frame again and writes it as a PNG; false with a reason when it cannot.
    bool Screenshot(const std::filesystem::path& _file, std::string& _error);

    // Called when the window's size changes, with the new screen size.
    void SetOnScreenResized(std::function<void(int, int)> _callback) { mOnResized = std::move(_callback); }
    // The frame's cost without pacing (update, sequences, draw submission), in seconds.
    double LastFrameCost() const { return mLastFrameCost; }
    bool LastFrameDrawn() const { return mLastFrameDrawn; }
    // Draw every frame whole even when nothing changed (benchmarks and drawing tests).
    void SetAlwaysDraw(bool _always) { mAlwaysDraw = _always; }
    // Called at the end of every frame (frame-time recorders, start-up timing).
    void SetFrameListener(std::function<void()> _listener) { mFrameListener = std::move(_listener); }

    // Off: every frame's draw list is walked whole (checks that copying unchanged subtrees'
    // commands changes nothing).
    void SetRepeatsUnchanged(bool _repeats) { mRepeatsUnchanged = _repeats; }
    // The last frame's draw list, and one walked whole from the tree as it stands now.
    const DrawList& LastDrawList() const { return mDrawList; }
    DrawList DrawListFromScratch() const;

private:
    // What every subtree's drawing depends on besides the tree.
    struct DrawnWorld {
        int renderW = 0, renderH = 0;
        float cameraHalfHeight = 0;
        uint64_t fonts = 0, sheets = 0;
        bool operator==(const DrawnWorld&) const = default;
    };
    void Render(bool _force);
    void BuildDrawList(DrawList& _list, bool _reuse);
    void BuildDrawListFresh(DrawList& _list) const;

    EngineOptions mOptions;
    std::unique_ptr<ResourceStore> mResources;
    std::unique_ptr<PreferenceStore> mPrefs;
    std::unique_ptr<Renderer> mRenderer;
    std::unique_ptr<Audio> mAudio;
    std::unique_ptr<SdlWindowKeeper> mWindowKeeper;
    std::unique_ptr<Node> mRoot;
    std::unique_ptr<SceneManager> mScenes;
    DrawList mDrawList;
    bool mRepeatsUnchanged = true;
    DrawnWorld mDrawnWorld;
    uint64_t mDrawnGeneration = 0;
    uint64_t mDrawFrame = 1;
    int mRenderW = 720, mRenderH = 1280;
    float mCameraHalfHeight = 6.4f;
    int mTargetFps = 60;
    Color mClearColor = Color::Rgb(0x1E2A24);
    bool mSdlVideo = false;
    bool mPaused = false;
    bool mAlwaysDraw = false;
    bool mLastFrameDrawn = false;
    double mLastFrameCost = 0;
    uint64_t mLastTicks = 0;
    uint64_t mNextFrameAt = 0;
    uint64_t mLastInputAt = 0;  // performance counter at the last event or pointer activity
    int mStillFrames = 0;       // frames in a row that showed nothing new
    int mWholeFramesAfterResize = 0;
    int mCalmFrames = 0;       // frames in a row that showed nothing new or changed in place
    PixelRect mChangingPlace;  // what the drawn frames since the last change elsewhere changed
    std::function<void(int, int)> mOnResized;
    std::function<void()> mFrameListener;
};

}  // namespace engine
