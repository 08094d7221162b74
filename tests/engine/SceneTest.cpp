// Scenes by name, the background load held at 0.9, and objects that survive scene changes.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "harness/TestApp.h"

using testing_support::TestApp;

TEST(Scene, LoadingReplacesTheSceneButKeepsPersistentObjects) {
    TestApp app;
    auto& scenes = app.Engine().Scenes();
    std::vector<std::string> unloaded;
    scenes.AddSceneUnloaded([&](const std::string& _name) { unloaded.push_back(_name); });
    scenes.Register("A", [](engine::Node& _root) { _root.AddChild<engine::Node>("thing"); });
    scenes.Register("B", [](engine::Node& _root) { _root.AddChild<engine::Node>("other"); });
    scenes.LoadScene("A");
    app.Step();
    auto* keeper = app.Find("A/thing")->AddChild<engine::Node>("keeper");
    // Takes keeper out of the scene's tree: after the change it is found as "keeper" at the top,
    // while its former parent goes with scene A.
    keeper->DontDestroyOnLoad();
    engine::Weak<engine::Node> thing = app.Find("A/thing");

    scenes.LoadScene("B");
    EXPECT_NE(app.Find("A/thing"), nullptr) << "the change waits for the end of the frame";
    app.Step();
    EXPECT_FALSE(thing);
    EXPECT_NE(app.Find("B/other"), nullptr);
    EXPECT_NE(app.Find("keeper"), nullptr);
    EXPECT_EQ(scenes.ActiveSceneName(), "B");
    EXPECT_EQ(unloaded, std::vector<std::string>{"A"});
    // An unregistered name is refused in the call itself, without waiting for the end of the
    // frame.
    EXPECT_THROW(scenes.LoadScene("Nowhere"), std::invalid_argument);
}

TEST(Scene, ABackgroundLoadWaitsAtNineTenthsUntilAllowed) {
    TestApp app;
    auto& scenes = app.Engine().Scenes();
    int preloads = 0;
    scenes.Register(
        "Town", [](engine::Node& _root) { _root.AddChild<engine::Node>("street"); }, [&] { ++preloads; });
    auto load = scenes.LoadSceneAsync("Town");
    // Set before the first frame is stepped, so the load cannot finish before it is held. Ten
    // frames later the scene's nodes are still not in the tree.
    load->allowSceneActivation = false;
    app.Step(10);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(app.Find("Town"), nullptr);
    load->allowSceneActivation = true;
    // One frame is enough once activation is allowed. The preload function has run once in all,
    // not once for each frame held.
    app.Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_NE(app.Find("Town/street"), nullptr);
    EXPECT_EQ(preloads, 1);
}
