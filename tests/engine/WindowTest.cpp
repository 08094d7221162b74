// The desktop window: where a remembered window comes back on the displays there are, its place,
// size and full screen kept from one run to the next, the portrait kept with bars at the sides.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <array>

#include "engine/Drawables.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/SdlRenderer.h"
#include "engine/WindowPlacement.h"
#include "harness/TempDir.h"

using engine::DisplayArea;
using engine::WindowPlacement;
namespace placement = engine::window_placement;

TEST(WindowPlacement, ARememberedWindowComesBackWhollyOnADisplayThereIsNow) {
    const std::vector<DisplayArea> one{{0, 0, 1920, 1040}};
    const std::vector<DisplayArea> two{{0, 0, 1920, 1040}, {1920, 0, 1280, 1000}};
    struct Case {
        WindowPlacement saved;
        std::vector<DisplayArea> displays;
        WindowPlacement expected;
        const char* what;
    };
    const Case cases[] = {
        {{100, 50, 720, 960, false}, one, {100, 50, 720, 960, false}, "fits: as it was"},
        {{2100, 40, 600, 900, true}, two, {2100, 40, 600, 900, true}, "on the second display, full screen"},
        {{2100, 40, 600, 900, false},
         one,
         {660, 70, 600, 900, false},
         "its display is gone: centred on the first"},
        {{1000, 500, 720, 1280, false},
         one,
         {1000, 0, 585, 1040, false},
         "taller than the display: shrunk, shape kept"},
        {{-300, -20, 720, 900, false}, one, {0, 0, 720, 900, false}, "half off the left edge: pulled on"},
        {{10, 10, 40, 60, false},
         one,
         {10, 10, placement::MIN_WIDTH, placement::MIN_HEIGHT, false},
         "too small"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placement::FitToDisplays(c.saved, c.displays), c.expected) << c.what;
    }
}

TEST(WindowPlacement, OnlyAWholeSaneRecordIsAPlacement) {
    auto store = engine::PreferenceStore::Open({});
    EXPECT_FALSE(placement::Load(*store).has_value()) << "a first run";
    placement::Save(*store, {30, 40, 500, 900, true});
    EXPECT_EQ(placement::Load(*store), (WindowPlacement{30, 40, 500, 900, true}));
    store->SetInt("window.width", 0);
    EXPECT_FALSE(placement::Load(*store).has_value()) << "no window is 0 wide";
    store->SetInt("window.width", 500);
    store->SetInt("window.x", int64_t{1} << 40);
    EXPECT_FALSE(placement::Load(*store).has_value()) << "no desktop reaches that far";
    store->DeleteKey("window.x");
    EXPECT_FALSE(placement::Load(*store).has_value());
}

namespace {

// A real window (SDL's offscreen driver in the tests) on the data folder of a run.
std::unique_ptr<engine::Engine> OpenWindow(const std::filesystem::path& _dataDir) {
    engine::EngineOptions options;
    options.video = engine::EngineOptions::Video::Window;
    options.sound = false;
    options.renderDriver = "software";
    options.dataDir = _dataDir;
    options.clock = engine::Clock::Mode::Fixed;
    return std::make_unique<engine::Engine>(options);
}

SDL_Window* WindowOf(engine::Engine& _engine) {
    return dynamic_cast<engine::SdlRenderer&>(_engine.GetRenderer()).Window();
}

}  // namespace

TEST(Window, ThePlaceSizeAndFullScreenComeBackInTheNextRun) {
    testing_support::TempDir data;
    {
        auto engine = OpenWindow(data.Path());
        SDL_Window* window = WindowOf(*engine);
        // As the window manager does when the player moves and resizes the window.
        SDL_SetWindowSize(window, 400, 700);
        SDL_SetWindowPosition(window, 60, 30);
        engine->PumpEvents();
        EXPECT_FALSE(engine->IsFullscreen());
    }
    {
        auto engine = OpenWindow(data.Path());
        SDL_Window* window = WindowOf(*engine);
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ((std::array{x, y, w, h}), (std::array{60, 30, 400, 700}));
        // F11 as the player presses it; Alt+Enter as well, back again.
        engine->PressKey({engine::FunctionKey(11)});
        EXPECT_TRUE(engine->IsFullscreen());
        engine->PressKey({engine::Key::Enter, engine::MOD_ALT});
        EXPECT_FALSE(engine->IsFullscreen());
        engine->PressKey({engine::FunctionKey(11)});
        ASSERT_TRUE(engine->IsFullscreen());
    }
    {
        auto engine = OpenWindow(data.Path());
        EXPECT_TRUE(engine->IsFullscreen()) << "full screen at the next start";
        engine->ToggleFullscreen();
        int w = 0, h = 0;
        SDL_GetWindowSize(WindowOf(*engine), &w, &h);
        EXPECT_EQ((std::array{w, h}), (std::array{400, 700})) << "leaving full screen, the window's own size";
    }
}

TEST(Window, AWindowWiderThanThePortraitDrawsThePortraitWithBarsBeside) {
    testing_support::TempDir data;
    auto engine = OpenWindow(data.Path());
    SDL_SetWindowSize(WindowOf(*engine), 1000, 800);
    engine->PumpEvents();
    EXPECT_EQ(engine->ScreenHeight(), 800);
    EXPECT_EQ(engine->ScreenWidth(), 450) << "9:16 at the window's height";
    engine->SetRenderResolution(720, 1280);
    engine->SetClearColor(engine::Color::Rgb(0x000000));
    auto* fill = engine->Root().AddChild<engine::SpriteNode>("Fill");
    fill->SetColor(engine::Color::Rgb(0xFFFFFF));
    fill->SetSize(100, 100);  // world units: far past the render's edges
    auto& sdl = dynamic_cast<engine::SdlRenderer&>(engine->GetRenderer());
    sdl.SetCapture(true);
    engine->Frame();
    const auto pixels = sdl.ReadPixels();
    ASSERT_TRUE(pixels.has_value());
    ASSERT_EQ(pixels->width, 1000);
    const auto red = [&](int _x, int _y) { return pixels->At(_x, _y) & 0xFF; };
    EXPECT_EQ(red(500, 400), 255u) << "the portrait in the middle";
    EXPECT_EQ(red(280, 400), 255u) << "the portrait's left edge at (1000 - 450) / 2";
    EXPECT_EQ(red(270, 400), 0u) << "a bar at the left";
    EXPECT_EQ(red(730, 400), 0u) << "a bar at the right";
    // A click in the middle of the window is the middle of the render.
    const engine::Vec2 centre = sdl.WindowToRender({500, 400});
    EXPECT_NEAR(centre.x, 360, 1);
    EXPECT_NEAR(centre.y, 640, 1);
}
