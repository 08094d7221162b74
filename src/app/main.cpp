// Cardhaven: the command line, the engine's start and the frame loop.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/FrameBench.h"
#include "app/Options.h"
#include "engine/Automation.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Errors.h"
#include "engine/Platform.h"
#include "engine/SdlRenderer.h"
#include "platform/LocalGameServices.h"
#include "platform/NativeUtil.h"
#include "progress/ProfileAutomation.h"
#include "progress/TutorialAutomation.h"
#include "screens/AppStart.h"
#include "screens/Scenes.h"
#include "table/TableAutomation.h"

namespace {

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "cardhaven";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local/share/cardhaven";
    }
    return std::filesystem::current_path() / "cardhaven-data";
}

bool ReadFile(const std::string& _path, std::string& _out) {
    std::ifstream in(_path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    _out = text.str();
    return true;
}

int Run(const Options& _options) {
    std::string script;
    if (!_options.script.empty()) {
        // A script that runs nothing would leave the game running on its own, never to exit.
        std::error_code error;
        if (std::filesystem::is_directory(_options.script, error)) {
            std::fprintf(stderr, "cardhaven: the script %s is a folder, not a file of commands\n",
                         _options.script.c_str());
            return 1;
        }
        if (!ReadFile(_options.script, script)) {
            std::fprintf(stderr, "cardhaven: cannot read the script %s\n", _options.script.c_str());
            return 2;
        }
        if (!engine::Automation::HasCommand(script)) {
            std::fprintf(stderr, "cardhaven: the script %s has no commands\n", _options.script.c_str());
            return 1;
        }
    }
    std::optional<engine::DateTime> clock;
    if (!_options.clock.empty()) {
        clock = engine::DateTime::ParseIso8601(_options.clock);
        if (!clock) {
            std::fprintf(stderr,
                         "cardhaven: --clock takes a local time like 2026-12-23T08:00:00, not \"%s\"\n",
                         _options.clock.c_str());
            return 2;
        }
    }

    engine::EngineOptions engineOptions;
    const bool wantsPixels = !_options.screenshot.empty() || script.find("screenshot") != std::string::npos;
    if (_options.headless) {
        engineOptions.video =
            wantsPixels ? engine::EngineOptions::Video::Offscreen : engine::EngineOptions::Video::Null;
        // Frame-time measurements need the frames drawn, as in a window.
        engineOptions.drawOnlyForScreenshots = _options.benchReport.empty();
        engineOptions.sound = false;
        engineOptions.clock = engine::Clock::Mode::Fixed;
    }
    // Scripts step frame by frame, so they get the fixed step even in a window, unless a
    // measurement asks for the real clock.
    if (!script.empty()) engineOptions.clock = engine::Clock::Mode::Fixed;
    if (_options.realClock) engineOptions.clock = engine::Clock::Mode::Real;
    engineOptions.renderDriver = _options.renderer;
    engineOptions.dataDir =
        _options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(_options.dataDir);

    std::unique_ptr<engine::Engine> engine;
    try {
        engine = std::make_unique<engine::Engine>(engineOptions);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "cardhaven: %s\n", e.what());
        return 1;
    }
    if (_options.timing && engineOptions.video == engine::EngineOptions::Video::Window) {
        StartTiming::PrintAt("window", engine::SdlRenderer::WindowShownAt());
        StartTiming::Print("engine-ready");
    }
    FrameRecorder recorder(*engine, _options.benchReport);
    engine->SetFrameListener([&] {
        recorder.OnFrame();
        if (_options.timing) StartTiming::OnFrame(*engine);
    });
    if (clock) engine::Clock::Main().SetLocalTicks(clock->ToTicks());
    AppStart::SeedOverride = _options.seed;
    engine::Platform::SetLanguageOverride(_options.lang);
    LocalGameServices::SetCloudDir(_options.cloudDir);
    NativeUtil::SetForcedOffline(_options.offline);
    NativeUtil::SetAssumedOnline(_options.online);

    scenes::Register(engine->Scenes());
    engine->Scenes().LoadScene(scenes::START);
    engine->Scenes().ApplyPendingLoad();

    int status = 0;
    if (!script.empty()) {
        engine::Automation automation(*engine, std::cout);
        TableAutomation::Register(automation);
        TutorialAutomation::Register(automation);
        ProfileAutomation::Register(automation);
        recorder.Register(automation);
        std::string error;
        if (!automation.RunScript(script, error)) {
            std::fprintf(stderr, "cardhaven: %s: %s\n", _options.script.c_str(), error.c_str());
            status = 1;
        }
    } else {
        int64_t frames = 0;
        engine->Run([&] { return !_options.frames || frames++ < *_options.frames; });
    }
    if (!_options.screenshot.empty()) {
        std::string error;
        if (!engine->Screenshot(_options.screenshot, error)) {
            std::fprintf(stderr, "cardhaven: no screenshot: %s\n", error.c_str());
            status = 1;
        }
    }
    engine->SetFrameListener({});
    engine.reset();
    if (_options.timing) StartTiming::PrintPeakMemory();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    StartTiming::MarkMain();
    Options options;
    std::string error;
    if (!Options::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "cardhaven: %s\n%s", error.c_str(), Options::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(Options::Usage().c_str(), stdout);
        return 0;
    }
    try {
        return Run(options);
    } catch (const engine::PackagedDataError& e) {
        std::fprintf(stderr, "cardhaven: damaged game files: %s\n", e.what());
        return 1;
    }
}
