// Start-up: the resolution rule, the logo's two seconds and the scene changes.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "harness/TestApp.h"
#include "screens/CameraResolution.h"
#include "ui/Loading.h"
#include "ui/MobileUtil.h"

using testing_support::TestApp;

TEST(CameraResolution, FitsTheLayoutToTallAndWideScreens) {
    struct Case {
        int w, h;
        int width, height;
        float half;
    };
    const Case cases[] = {
        {720, 1280, 720, 1280, 6.4f},  {1080, 2340, 720, 1560, 7.8f}, {1536, 2048, 960, 1280, 6.4f},
        {1080, 1920, 720, 1280, 6.4f}, {1440, 3200, 720, 1600, 8.0f}, {1280, 720, 2276, 1280, 6.4f},
    };
    for (const auto& c : cases) {
        const auto fit = CameraResolution::Compute(c.w, c.h);
        EXPECT_EQ(fit.width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(fit.height, c.height) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(fit.orthographicSize, c.half) << c.w << "x" << c.h;
    }
}

TEST(StartUp, TheLogoStaysTwoSecondsThenTheTownReplacesIt) {
    TestApp app({.offscreen = false, .startGame = true, .dataDir = {}, .clock = {}});
    app.Step();
    EXPECT_EQ(app.Engine().Scenes().ActiveSceneName(), "Logo");
    EXPECT_NE(app.Find("MobileUtil"), nullptr);
    EXPECT_EQ(app.Engine().RenderWidth(), 720);
    EXPECT_FLOAT_EQ(app.Engine().CameraHalfHeight(), 6.4f);

    app.Step(110);  // about 1.85 s: the town is ready, the logo still shows
    EXPECT_EQ(app.Engine().Scenes().ActiveSceneName(), "Logo");
    app.Step(15);
    EXPECT_EQ(app.Engine().Scenes().ActiveSceneName(), "Menu");
    EXPECT_NE(app.Find("Menu/Menu"), nullptr);
}

TEST(StartUp, EverySceneChangeEmptiesTheBackKeyStack) {
    TestApp app({.offscreen = false, .startGame = true, .dataDir = {}, .clock = {}});
    app.Step(130);
    ASSERT_EQ(app.Engine().Scenes().ActiveSceneName(), "Menu");
    ASSERT_FALSE(MobileUtil::BackKeyStack().empty()) << "the town screen listens for the back key";
    Loading::LoadScene("Game");
    app.Step(2);
    ASSERT_EQ(app.Engine().Scenes().ActiveSceneName(), "Game");
    // Whatever is on the stack now was put there by the table, none of it by the town.
    const engine::Node* table = app.Engine().Scenes().ActiveRoot();
    for (const auto& entry : MobileUtil::BackKeyStack()) {
        EXPECT_TRUE(entry.alive) << entry.operation;
        EXPECT_TRUE(table->IsAncestorOf(entry.target)) << entry.target->Name() << " is not the table's";
    }
}

TEST(StartUp, ADamagedSaveIsAnnouncedOnceAndTheTownWaitsForThePlayer) {
    testing_support::TempDir data;
    {
        std::ofstream junk(data / engine::PreferenceStore::FILE_NAME, std::ios::binary);
        junk << std::string(8192, '\x42');
    }
    TestApp app({.offscreen = false, .startGame = true, .dataDir = data.Path(), .clock = {}});
    app.Step(200);
    EXPECT_EQ(app.Engine().Scenes().ActiveSceneName(), "Logo") << "the notice holds the town back";
    ASSERT_NE(app.Find("Logo/PopupOK"), nullptr);
    app.Step(10);
    EXPECT_EQ(app.Tap("Logo/PopupOK/*/Panel/OK"), "");
    app.Step(20);
    EXPECT_EQ(app.Engine().Scenes().ActiveSceneName(), "Menu");
}
