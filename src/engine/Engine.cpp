// The engine and its frame loop.
#include "engine/Engine.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "engine/AlsaQuiet.h"
#include "engine/Damage.h"
#include "engine/Input.h"
#include "engine/NodeRegistry.h"
#include "engine/Platform.h"
#include "engine/Routine.h"
#include "engine/SdlAudio.h"
#include "engine/SdlKeys.h"
#include "engine/SdlRenderer.h"
#include "engine/SdlWindowKeeper.h"
#include "engine/Text.h"

namespace engine {

namespace routine_detail {
void SetInEndOfFrame(bool _value);
// True when a sequence began to wait for the end of a frame since the last call.
bool TakeEndOfFrameWaits();
}  // namespace routine_detail

namespace {
Engine* gEngine = nullptr;

// What a node's children are drawn under.
struct ChildrenDrawn {
    Affine world;
    int layer;
    std::optional<Rect> clip;
};

// Puts a node's own commands in the list, under its parent's transform, layer and clip.
ChildrenDrawn DrawOwn(DrawList& _list, const Node& _node, const Affine& _parent, float _alpha, int _layer,
                      const std::optional<Rect>& _clip) {
    ChildrenDrawn children{_parent * _node.LocalTransform(), _node.SortingOrder().value_or(_layer), _clip};
    _list.SetLayer(children.layer);
    _list.SetClip(_clip);
    _node.Draw(_list, children.world, _alpha);
    if (_node.ClipsChildren()) {
        const Rect bounds = _node.WorldBounds();
        children.clip = _clip ? _clip->Intersect(bounds) : bounds;
    }
    return children;
}

}  // namespace

Engine& Engine::Get() {
    if (gEngine == nullptr) throw std::logic_error("the engine has not been started");
    return *gEngine;
}

bool Engine::Exists() {
    return gEngine != nullptr;
}

Engine::Engine(const EngineOptions& _options) : mOptions(_options) {
    if (gEngine != nullptr) throw std::logic_error("only one engine may run at a time");
    Clock::Main().Reset(_options.clock);
    tree::Reset();
    Input::Main().Reset();
    Platform::ClearQuitRequest();

    mResources = std::make_unique<ResourceStore>(_options.assetDir.empty() ? ResourceStore::DefaultRoot()
                                                                           : _options.assetDir);
    ResourceStore::SetMain(mResources.get());
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");  // the screen never dims while the game runs
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_Init(0);
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);

    std::string error;
    // A window opens where the player left it, so its saved data opens before it (a few
    // milliseconds); otherwise once the window is up, so that the player sees it sooner.
    if (_options.video == EngineOptions::Video::Window) {
        mPrefs = PreferenceStore::Open(_options.dataDir);
        PreferenceStore::SetMain(mPrefs.get());
    }
    switch (_options.video) {
        case EngineOptions::Video::Window: {
            auto window =
                SdlRenderer::OpenWindow(_options.title, _options.windowWidth, _options.windowHeight,
                                        _options.renderDriver, error, window_placement::Load(*mPrefs));
            if (!window) {
                SDL_Quit();
                ResourceStore::SetMain(nullptr);
                PreferenceStore::SetMain(nullptr);
                throw std::runtime_error("cannot open the game window: " + error +
                                         "; run it with --headless, or under xvfb-run");
            }
            mSdlVideo = true;
            mWindowKeeper = std::make_unique<SdlWindowKeeper>(window->Window(), *mPrefs);
            float dpi = 0;
            if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) Platform::SetScreenDpi(dpi);
            mRenderer = std::move(window);
            break;
        }
        case EngineOptions::Video::Offscreen: {
            auto offscreen = SdlRenderer::OpenOffscreen(_options.windowWidth, _options.windowHeight, error);
            if (!offscreen) throw std::runtime_error("cannot make an offscreen surface: " + error);
            mRenderer = std::move(offscreen);
            break;
        }
        case EngineOptions::Video::Null:
            mRenderer = std::make_unique<NullRenderer>();
            break;
    }
    Renderer::SetMain(mRenderer.get());
    mRenderer->SetRenderSize(mRenderW, mRenderH);
    if (!mPrefs) {
        mPrefs = PreferenceStore::Open(_options.dataDir);
        PreferenceStore::SetMain(mPrefs.get());
    }

    // With no sound device the game runs silently, and says so in one line instead of the
    // sound library's probe of every card that is not there.
    if (_options.sound) {
        QuietAlsaMessages();
        mAudio = SdlAudio::Open();
        if (!mAudio) std::fprintf(stderr, "cardhaven: no sound device found; playing without sound\n");
    }
    if (!mAudio) mAudio = std::make_unique<NullAudio>();
    Audio::SetMain(mAudio.get());

    mRoot = std::make_unique<Node>("Root");
    tree::SetWorldRoot(mRoot.get());
    mScenes = std::make_unique<SceneManager>(*mRoot);
    gEngine = this;
    mLastTicks = SDL_GetPerformanceCounter();
    mLastInputAt = mLastTicks;
}

Engine::~Engine() {
    Shutdown();
    // Writes the window's last move before the window goes with the renderer.
    mWindowKeeper.reset();
    SpriteStore::Clear();
    TextSystem::Main().Clear();
    Audio::SetMain(nullptr);
    mAudio.reset();
    Renderer::SetMain(nullptr);
    mRenderer.reset();
    PreferenceStore::SetMain(nullptr);
    if (mPrefs) mPrefs->Flush();
    mPrefs.reset();
    ResourceStore::SetMain(nullptr);
    tree::SetWorldRoot(nullptr);
    tree::Reset();
    Input::Main().Reset();
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    gEngine = nullptr;
}

void Engine::Shutdown() {
    if (!mRoot) return;
    // Quit: every object hears it first; then the world goes without release steps.
    tree::SetQuitting(true);
    mRoot->BroadcastQuit();
    mScenes->UnloadAll();
    mRoot->RunDestroyHooks();
    mRoot.reset();
    tree::FlushDestroyed();
    mScenes.reset();
}

int Engine::ScreenWidth() const {
    if (mOptions.video != EngineOptions::Video::Window) return mOptions.windowWidth;
    const int portrait =
        static_cast<int>(std::lround(static_cast<double>(mRenderer->OutputHeight()) * mOptions.windowWidth /
                                     std::max(1, mOptions.windowHeight)));
    return std::min(mRenderer->OutputWidth(), std::max(1, portrait));
}

int Engine::ScreenHeight() const {
    if (mOptions.video == EngineOptions::Video::Window) return mRenderer->OutputHeight();
    return mOptions.windowHeight;
}

void Engine::SetRenderResolution(int _width, int _height) {
    mRenderW = std::max(1, _width);
    mRenderH = std::max(1, _height);
    mRenderer->SetRenderSize(mRenderW, mRenderH);
    Input::Main().SetOutputScale(mRenderer->OutputScale());
    Node::MarkDirty();
}

void Engine::SetCameraHalfHeight(float _halfHeight) {
    mCameraHalfHeight = _halfHeight > 0 ? _halfHeight : 6.4f;
    Node::MarkDirty();
}

float Engine::CameraHalfWidth() const {
    return mCameraHalfHeight * mRenderW / static_cast<float>(mRenderH);
}

Vec2 Engine::RenderToWorld(Vec2 _render) const {
    const float ppu = mRenderH / (2.f * mCameraHalfHeight);
    return {(_render.x - mRenderW * 0.5f) / ppu, (mRenderH * 0.5f - _render.y) / ppu};
}

Vec2 Engine::WorldToRender(Vec2 _world) const {
    const float ppu = mRenderH / (2.f * mCameraHalfHeight);
    return {_world.x * ppu + mRenderW * 0.5f, mRenderH * 0.5f - _world.y * ppu};
}

bool Engine::PumpEvents() {
    if (!mSdlVideo) return !Platform::QuitRequested();
    auto* sdl = static_cast<SdlRenderer*>(mRenderer.get());
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        mLastInputAt = SDL_GetPerformanceCounter();
        switch (event.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_KEYDOWN:
                if (const auto key = KeyFromSdl(event.key)) PressKey(*key);
                break;
            case SDL_MOUSEWHEEL: {
                const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                Input::Main().Wheel(sdl->WindowToRender({static_cast<float>(x), static_cast<float>(y)}),
                                    Vec2{event.wheel.preciseX, event.wheel.preciseY} * flip);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    Input::Main().PointerDown(sdl->WindowToRender(
                        {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
                }
                break;
            case SDL_MOUSEMOTION:
                Input::Main().PointerMove(sdl->WindowToRender(
                    {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    Input::Main().PointerUp(sdl->WindowToRender(
                        {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
                }
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_MOVED:
                        if (mWindowKeeper) mWindowKeeper->OnMovedOrResized();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        if (mWindowKeeper) mWindowKeeper->OnMovedOrResized();
                        // The first frame at a new size leaves some scaled pictures out on SDL's
                        // software renderer (the town's street after F11); the frame after it is
                        // drawn whole too, and shows them.
                        mWholeFramesAfterResize = 2;
                        sdl->RefreshOutputSize();
                        Input::Main().SetOutputScale(sdl->OutputScale());
                        if (mOnResized) mOnResized(ScreenWidth(), ScreenHeight());
                        sdl->Invalidate();
                        Node::MarkDirty();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        sdl->Invalidate();
                        Node::MarkDirty();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (!mPaused) {
                            mPaused = true;
                            mRoot->BroadcastPause(true);
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        if (mPaused) {
                            mPaused = false;
                            mRoot->BroadcastPause(false);
                            sdl->Invalidate();
                            Node::MarkDirty();
                        }
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    if (mWindowKeeper) mWindowKeeper->Tick();
    return open && !Platform::QuitRequested();
}

void Engine::Frame() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double measured = static_cast<double>(now - mLastTicks) / SDL_GetPerformanceFrequency();
    mLastTicks = now;
    Clock& clock = Clock::Main();
    clock.BeginFrame(measured);
    const uint64_t workStart = SDL_GetPerformanceCounter();

    mScenes->StepLoads();
    Input::Main().Dispatch(*mRoot, [this](Vec2 _render) { return RenderToWorld(_render); });
    if (Input::Main().IsPressed() || Input::Main().PressedThisFrame() || Input::Main().BackKeyDown()) {
        mLastInputAt = workStart;
    }
    mRoot->StepUpdate();
    tree::StepDelayedCalls();
    mRoot->StepRoutines(clock.Time(), clock.RealTimeSinceStartup(), false);
    mRoot->StepLateUpdate();
    // Only sequences waiting for the end of the frame run in this pass; most frames have none.
    if (routine_detail::TakeEndOfFrameWaits()) {
        routine_detail::SetInEndOfFrame(true);
        mRoot->StepRoutines(clock.Time(), clock.RealTimeSinceStartup(), true);
        routine_detail::SetInEndOfFrame(false);
    }
    mScenes->ApplyPendingLoad();
    tree::FlushDestroyed();
    const bool whole = mWholeFramesAfterResize > 0;
    if (whole) {
        --mWholeFramesAfterResize;
        mRenderer->Invalidate();
    }
    Render(whole);
    if (auto* silent = dynamic_cast<NullAudio*>(mAudio.get())) silent->Tick();
    Input::Main().EndFrame();

    mLastFrameCost =
        static_cast<double>(SDL_GetPerformanceCounter() - workStart) / SDL_GetPerformanceFrequency();
    if (mFrameListener) mFrameListener();
}

void Engine::BuildDrawList(DrawList& _list, bool _reuse) {
    // Anything that changes every subtree's drawing at once (the camera, the fonts, a sheet given
    // to or taken from its sprites) counts as a change of the whole tree.
    const DrawnWorld world{mRenderW, mRenderH, mCameraHalfHeight, TextSystem::Main().Generation(),
                           SpriteAtlas::Changes()};
    const uint64_t generation = tree::DrawGeneration();
    _list.Begin(mRenderW, mRenderH, mCameraHalfHeight);
    // The spans kept from before this walk point into no list of these.
    ++mDrawFrame;
    // A list sorted out of its order (layers drawn out of turn, as on the card table) likely is
    // again: its spans would serve no one.
    if (!_reuse || _list.PreviousReordered()) {
        _list.DropPrevious();
        BuildDrawListFresh(_list);
        return;
    }
    if (generation != mDrawnGeneration || !(world == mDrawnWorld)) _list.DropPrevious();
    mDrawnWorld = world;
    mDrawnGeneration = generation;
    // Each subtree's commands lie together, its children's within its own: one that has not
    // changed since the frame before, drawn under the same transform, opacity, layer and clip,
    // is copied from that frame's list, not walked.
    struct Walker {
        DrawList& list;
        const std::vector<DrawCommand>& previous;
        uint64_t frame, generation;
        // _base: where the parent's commands begin in this frame's list; _previousBase: in the
        // frame before's (-1: it was not drawn then); _childrenFrame: the walk that last drew the
        // parent's children one by one.
        void Walk(const Node& _node, const Affine& _parent, float _alpha, int _layer,
                  const std::optional<Rect>& _clip, size_t _base, int64_t _previousBase,
                  uint64_t _childrenFrame) {
            if (!_node.IsActiveSelf() || _node.IsDestroying()) return;
            const float alpha = _alpha * _node.Alpha();
            if (alpha <= 0.001f) return;
            DrawnSpan& span = _node.mDrawnSpan;
            const size_t at = list.Size();
            const bool drawnBefore = _previousBase >= 0 && span.frame == _childrenFrame;
            const int64_t before = drawnBefore ? _previousBase + span.begin : -1;
            if (drawnBefore && span.generation == generation && span.parent == _parent &&
                span.alpha == _alpha && span.layer == _layer && span.clip == _clip &&
                static_cast<size_t>(before) + (span.end - span.begin) <= previous.size()) {
                list.Repeat(static_cast<size_t>(before),
                            static_cast<size_t>(before) + (span.end - span.begin));
                span.begin = static_cast<uint32_t>(at - _base);
                span.end = static_cast<uint32_t>(list.Size() - _base);
                span.frame = frame;
                return;
            }
            const ChildrenDrawn under = DrawOwn(list, _node, _parent, alpha, _layer, _clip);
            const uint64_t childrenBefore = span.childrenFrame;
            for (size_t i = 0; i < _node.mChildren.size(); ++i) {
                if (_node.mChildActive[i]) {
                    Walk(*_node.mChildren[i], under.world, alpha, under.layer, under.clip, at, before,
                         childrenBefore);
                }
            }
            const auto begin = static_cast<uint32_t>(at - _base),
                       end = static_cast<uint32_t>(list.Size() - _base);
            span = {begin, end, frame, frame, generation, _parent, _alpha, _layer, _clip};
        }
    } walker{_list, _list.Previous(), mDrawFrame, generation};
    // The root stands where it stood: at the head of the frame before's list, when there was one.
    walker.Walk(*mRoot, Affine{}, 1.f, 0, std::nullopt, 0, _list.Previous().empty() ? -1 : 0, mDrawFrame - 1);
    // Between frames only this list holds its pictures, as when every frame was walked whole.
    _list.DropPrevious();
}

void Engine::BuildDrawListFresh(DrawList& _list) const {
    struct Walker {
        DrawList& list;
        void Walk(const Node& _node, const Affine& _parent, float _alpha, int _layer,
                  const std::optional<Rect>& _clip) {
            if (!_node.IsActiveSelf() || _node.IsDestroying()) return;
            const float alpha = _alpha * _node.Alpha();
            if (alpha <= 0.001f) return;
            const ChildrenDrawn under = DrawOwn(list, _node, _parent, alpha, _layer, _clip);
            for (size_t i = 0; i < _node.mChildren.size(); ++i) {
                if (_node.mChildActive[i])
                    Walk(*_node.mChildren[i], under.world, alpha, under.layer, under.clip);
            }
        }
    } walker{_list};
    walker.Walk(*mRoot, Affine{}, 1.f, 0, std::nullopt);
}

DrawList Engine::DrawListFromScratch() const {
    DrawList list;
    list.Begin(mRenderW, mRenderH, mCameraHalfHeight);
    BuildDrawListFresh(list);
    return list;
}

void Engine::Render(bool _force) {
    mLastFrameDrawn = false;
    if (mOptions.drawOnlyForScreenshots && !_force && !mAlwaysDraw) return;
    const bool dirty = tree::TakeDirty();
    if (!dirty && !_force && !mAlwaysDraw) return;
    BuildDrawList(mDrawList, mRepeatsUnchanged);
    if (mAlwaysDraw) mRenderer->Invalidate();
    const int before = mRenderer->Stats().framesDrawn;
    mRenderer->Present(mDrawList.Sorted(), mClearColor);
    // A back end may find the picture unchanged and show nothing new.
    mLastFrameDrawn = mRenderer->Stats().framesDrawn != before;
}

int64_t Engine::Run(const std::function<bool()>& _keepGoing) {
    int64_t frames = 0;
    while (PumpEvents()) {
        if (_keepGoing && !_keepGoing()) break;
        Frame();
        ++frames;
        WaitForNextFrame();
        if (Platform::QuitRequested()) break;
    }
    return frames;
}

void Engine::WaitForNextFrame() {
    if (Clock::Main().GetMode() != Clock::Mode::Real) return;
    // Left alone (no input for two seconds), the game slows its loop: after half a second of
    // frames that showed nothing new, the next one comes when an event arrives or a tenth of a
    // second later; while only one small part of the screen keeps changing in place (a pulsing
    // button; nothing travels), frames come at half the rate.
    constexpr double IDLE_AFTER_S = 2.0;
    constexpr int CALM_FRAMES = 30;
    constexpr double IDLE_STILL_FRAME_S = 0.1;
    constexpr int IDLE_SMALL_CHANGE_DIVISOR = 2;
    constexpr double SMALL_CHANGE_OF_SCREEN = 0.05;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const uint64_t now = SDL_GetPerformanceCounter();
    if (mNextFrameAt == 0) mNextFrameAt = now;
    const double screen = static_cast<double>(mRenderer->OutputWidth()) * mRenderer->OutputHeight();
    const auto& stats = mRenderer->Stats();
    // A drawn frame changes in place when what it changed lies within what the frames before it
    // changed (a pulsing button's picture on one step, its label on the next), give or take a
    // pixel; that place may grow a pixel a frame (so does a pulse) but stays small. A change that
    // leaves it (anything travelling faster) starts a new place.
    constexpr int IN_PLACE_PX = 1;
    const PixelRect changed{stats.changedX, stats.changedY, stats.changedX + stats.changedW,
                            stats.changedY + stats.changedH};
    bool inPlace = false;
    if (mLastFrameDrawn) {
        const PixelRect around{mChangingPlace.x0 - IN_PLACE_PX, mChangingPlace.y0 - IN_PLACE_PX,
                               mChangingPlace.x1 + IN_PLACE_PX, mChangingPlace.y1 + IN_PLACE_PX};
        const PixelRect grown = mChangingPlace.Union(changed);
        inPlace = !mChangingPlace.Empty() && around.Intersect(changed) == changed &&
                  static_cast<double>(grown.Area()) < SMALL_CHANGE_OF_SCREEN * screen;
        mChangingPlace = inPlace ? grown : changed;
    }
    const bool calm = !mLastFrameDrawn || inPlace;
    mStillFrames = mLastFrameDrawn ? 0 : mStillFrames + 1;
    mCalmFrames = calm ? mCalmFrames + 1 : 0;
    const bool idle = mSdlVideo && static_cast<double>(now - mLastInputAt) / freq > IDLE_AFTER_S;
    if (idle && mStillFrames > CALM_FRAMES) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(IDLE_STILL_FRAME_S * 1000));
        mNextFrameAt = SDL_GetPerformanceCounter();
        return;
    }
    const int divisor = idle && mCalmFrames > CALM_FRAMES ? IDLE_SMALL_CHANGE_DIVISOR : 1;
    // Sleep to the next frame's moment; a late frame starts the next one at once.
    mNextFrameAt += static_cast<uint64_t>(freq * divisor / mTargetFps);
    if (mNextFrameAt > now) {
        std::this_thread::sleep_for(std::chrono::duration<double>((mNextFrameAt - now) / freq));
    } else {
        mNextFrameAt = now;
    }
}

bool Engine::Screenshot(const std::filesystem::path& _file, std::string& _error) {
    auto* sdl = dynamic_cast<SdlRenderer*>(mRenderer.get());
    if (sdl == nullptr) {
        _error = "nothing is drawn in this mode (the null renderer)";
        return false;
    }
    sdl->SetCapture(true);
    Render(true);
    sdl->SetCapture(false);
    const auto pixels = sdl->ReadPixels();
    if (!pixels) {
        _error = SDL_GetError();
        return false;
    }
    if (!pixels->SavePng(_file.string())) {
        _error = "cannot write " + _file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
