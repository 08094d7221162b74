// The game's engine on the null back ends, for tests.
#include "harness/TestApp.h"

#include "engine/DateTime.h"
#include "platform/NativeUtil.h"
#include "screens/Scenes.h"
#include "ui/MobileUtil.h"

namespace testing_support {

TestApp::TestApp(TestAppOptions _options) {
    if (_options.dataDir.empty()) {
        mOwnDir = std::make_unique<TempDir>();
        mDataDir = mOwnDir->Path();
    } else {
        mDataDir = _options.dataDir;
    }
    engine::EngineOptions options;
    options.video =
        _options.offscreen ? engine::EngineOptions::Video::Offscreen : engine::EngineOptions::Video::Null;
    options.sound = false;
    options.clock = engine::Clock::Mode::Fixed;
    options.drawOnlyForScreenshots = _options.offscreen;  // pixels cost; only screenshots need them
    if (_options.window) {
        options.video = engine::EngineOptions::Video::Window;
        options.renderDriver = "software";
    }
    options.assetDir = CARDHAVEN_ASSET_DIR;
    options.dataDir = mDataDir;
    mEngine = std::make_unique<engine::Engine>(options);
    const auto clock =
        engine::DateTime::ParseIso8601(_options.clock.empty() ? "2026-01-05T09:00:00" : _options.clock);
    if (clock) engine::Clock::Main().SetLocalTicks(clock->ToTicks());
    mAutomation = std::make_unique<engine::Automation>(*mEngine, mOut);
    MobileUtil::Instance()->ClearBackKeyEvent();
    // No test depends on the network of the machine it runs on; the offline paths force it off.
    NativeUtil::SetAssumedOnline(true);
    if (_options.startGame) {
        scenes::Register(mEngine->Scenes());
        mEngine->Scenes().LoadScene(scenes::START);
        mEngine->Scenes().ApplyPendingLoad();
    }
}

TestApp::~TestApp() {
    mAutomation.reset();
    mEngine.reset();
}

std::string TestApp::Tap(const std::string& _path) {
    std::string error;
    return mAutomation->Tap(_path, error) ? std::string() : error;
}

std::string TestApp::Drag(const std::string& _from, const std::string& _to) {
    std::string error;
    return mAutomation->Drag(_from, _to, error) ? std::string() : error;
}

std::string TestApp::Script(const std::string& _lines) {
    std::string error;
    return mAutomation->RunScript(_lines, error) ? std::string() : error;
}

}  // namespace testing_support
