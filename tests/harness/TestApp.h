// The game's engine on the null back ends with a fixed 1/60 s step and a fake clock, for tests
// that run real objects and scenes: step frames, find nodes by path, tap and drag them.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "engine/Automation.h"
#include "engine/Engine.h"
#include "harness/TempDir.h"

namespace testing_support {

struct TestAppOptions {
    // Draw real pixels on an offscreen surface (for tests that read pictures).
    bool offscreen = false;
    // Register the game's scenes and start from the start scene, as the game does.
    bool startGame = false;
    // Keep the data folder of an earlier TestApp (a second launch); empty: a fresh one.
    std::filesystem::path dataDir;
    // The local wall clock at the start, "2026-12-23T09:00:00" style; empty: 2026-01-05 09:00.
    std::string clock;
    // A real window (SDL's offscreen video driver in the tests) drawn by the software renderer.
    bool window = false;
};

class TestApp {
public:
    explicit TestApp(TestAppOptions _options = {});
    ~TestApp();

    engine::Engine& Engine() { return *mEngine; }
    engine::Automation& Auto() { return *mAutomation; }
    engine::Node& Root() { return mEngine->Root(); }
    const std::filesystem::path& DataDir() const { return mDataDir; }

    void Step(int _frames = 1) { mAutomation->Step(_frames); }
    engine::Node* Find(const std::string& _path) const { return mAutomation->Find(_path); }
    // Taps or drags by path; an empty text when it worked, else why not.
    std::string Tap(const std::string& _path);
    std::string Drag(const std::string& _from, const std::string& _to);
    void Back() { mAutomation->Back(); }
    // Runs automation lines; an empty text when every line held, else the failure.
    std::string Script(const std::string& _lines);
    // What `dump` printed.
    std::string Output() const { return mOut.str(); }

private:
    std::unique_ptr<TempDir> mOwnDir;
    std::filesystem::path mDataDir;
    std::ostringstream mOut;
    std::unique_ptr<engine::Engine> mEngine;
    std::unique_ptr<engine::Automation> mAutomation;
};

}  // namespace testing_support
