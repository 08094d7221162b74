// The town in a real window switched to full screen: what the window shows after the switch is what
// a frame drawn whole from the tree shows (the software renderer keeps its pixels between frames).
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "engine/Texture.h"

namespace {

engine::Image Shot(testing_support::TestApp& _app, const std::filesystem::path& _file) {
    std::string error;
    EXPECT_TRUE(_app.Engine().Screenshot(_file, error)) << error;
    return engine::Image::LoadPng(_file.string()).value_or(engine::Image{});
}

}  // namespace

TEST(TownWindow, FullScreenShowsTheWholeTownAsAFrameDrawnWhole) {
    auto app = town_test::OpenTown("2026-12-23T10:00:00", {}, true);
    testing_support::TempDir shots;
    ASSERT_EQ(app->Script("frames 30\nkey f11\nframes 30"), "");
    ASSERT_TRUE(app->Engine().IsFullscreen());
    const engine::Image shown = Shot(*app, shots / "shown.png");
    app->Engine().SetAlwaysDraw(true);
    app->Step();
    const engine::Image whole = Shot(*app, shots / "whole.png");
    ASSERT_EQ(shown.width, whole.width);
    ASSERT_EQ(shown.height, whole.height);
    ASSERT_GT(shown.width, 0);
    // The street, below the hills and above the stage strip (the pulsing button moves a step a frame).
    int differ = 0;
    for (int y = shown.height * 55 / 100; y < shown.height * 70 / 100; ++y)
        for (int x = 0; x < shown.width; ++x) differ += shown.At(x, y) != whole.At(x, y) ? 1 : 0;
    EXPECT_EQ(differ, 0) << "pixels of the street that the window does not show";
}
