// The popups' end-to-end fixture.
#include "popups/PopupFlow.h"

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Settings.h"
#include "harness/Modules.h"
#include "platform/LocalGameServices.h"
#include "platform/NativeUtil.h"
#include "platform/RewardVideoPopup.h"
#include "progress/Tutorial.h"
#include "progress/popups/PopupNpcScript.h"
#include "screens/Menu.h"
#include "table/Game.h"

namespace popups_test {

namespace {

constexpr const char* END_SCENE = "PopupFlowEnd";

}  // namespace

void PopupFlow::CloseApp() {
    if (!mApp) return;
    // Leave the town through an ordinary scene change first: objects that only let go of their
    // listeners when released (not at quit) must not outlive this app.
    auto& scenes = mApp->Engine().Scenes();
    scenes.Register(END_SCENE, [](engine::Node&) {});
    scenes.LoadScene(END_SCENE);
    Step(2);
    mApp.reset();
}

void PopupFlow::TearDown() {
    CloseApp();
    testing_support::ForgetAllModules();
    engine::Platform::SetLanguageOverride("");
    LocalGameServices::SetCloudDir({});
}

namespace {

// These flows are about the economy, not the guided first steps: the player has done them.
void FinishTutorials() {
    for (int t = 1; t < Tutorial::MAX_CNT; ++t) Tutorial::SetComplete(static_cast<eTUTORIAL_TYPE>(t), true);
    Tutorial::Save();
}

}  // namespace

void PopupFlow::Launch(const std::string& _clock, bool _keepData, const std::string& _lang, bool _offscreen) {
    CloseApp();
    testing_support::ForgetAllModules();
    if (!_keepData || !mData) mData = std::make_unique<testing_support::TempDir>();
    mClock = _clock;
    mOffscreen = _offscreen;
    engine::Platform::SetLanguageOverride(_lang);
    NativeUtil::SetForcedOffline(false);
    mApp = std::make_unique<testing_support::TestApp>(testing_support::TestAppOptions{
        .offscreen = _offscreen, .startGame = true, .dataDir = mData->Path(), .clock = _clock});
    engine::Settings::Reload();
    FinishTutorials();
    LocalGameServices::SetCloudDir(mData->Path() / "shared-cloud");
    ASSERT_TRUE(StepUntil([] { return Menu::Instance != nullptr; }, 400)) << "the town never came up";
}

void PopupFlow::Relaunch(double _seconds, const std::string& _lang) {
    const int64_t now = engine::Clock::Main().LocalTicks();
    CloseApp();
    testing_support::ForgetAllModules();
    engine::Platform::SetLanguageOverride(_lang);
    mApp = std::make_unique<testing_support::TestApp>(testing_support::TestAppOptions{
        .offscreen = mOffscreen, .startGame = true, .dataDir = mData->Path(), .clock = mClock});
    engine::Clock::Main().SetLocalTicks(now + static_cast<int64_t>(_seconds * 1e7));
    engine::Settings::Reload();
    LocalGameServices::SetCloudDir(mData->Path() / "shared-cloud");
    ASSERT_TRUE(StepUntil([] { return Menu::Instance != nullptr; }, 400)) << "the town never came up";
}

bool PopupFlow::StepUntil(const std::function<bool()>& _done, int _frames) {
    for (int i = 0; i < _frames; ++i) {
        if (_done()) return true;
        Step();
    }
    return _done();
}

bool PopupFlow::WaitGone(const std::string& _name, int _frames) {
    return StepUntil(
        [&] {
            Popup* popup = Popup::Find(_name);
            return popup == nullptr || !popup->IsActiveSelf();
        },
        _frames);
}

std::string PopupFlow::PanelPath(const std::string& _popup) {
    return engine::Engine::Get().Scenes().ActiveSceneName() + "/" + _popup + "/Canvas/Panel/";
}

std::string PopupFlow::TapIn(const std::string& _popup, const std::string& _path) {
    return mApp->Tap(PanelPath(_popup) + _path);
}

bool PopupFlow::WatchVideo() {
    RewardVideoPopup* video = nullptr;
    const bool paid = StepUntil(
        [&] {
            video = dynamic_cast<RewardVideoPopup*>(Popup::Find("RewardVideoPopup"));
            return video != nullptr && video->IsActiveSelf() && video->IsRewarded();
        },
        60 * 20);
    if (!paid) return false;
    if (!mApp->Tap(PanelPath("RewardVideoPopup") + "Close").empty()) return false;
    return WaitGone("RewardVideoPopup", 120);
}

bool PopupFlow::SettleTown(int _frames) {
    // Quiet for half a second: a townsperson's arrival starts a frame after the town is free.
    constexpr int QUIET_FRAMES = 30;
    int quiet = 0;
    return StepUntil(
        [this, &quiet] {
            if (auto* speech = dynamic_cast<PopupNpcScript*>(Popup::Find("PopupNpcScript"))) {
                if (speech->IsActiveSelf()) speech->ClickNext();
                quiet = 0;
                return false;
            }
            const bool free =
                Menu::Instance != nullptr && !Menu::Instance->InputLocked() && !Popup::IsShowing();
            quiet = free ? quiet + 1 : 0;
            return quiet >= QUIET_FRAMES;
        },
        _frames);
}

bool PopupFlow::GoToTable() {
    if (!SettleTown()) return false;
    if (!mApp->Tap("Menu/Menu/Canvas/StagePanel/Scroll/Content/StageItem6/Button").empty()) return false;
    if (!StepUntil([] { return Game::Instance != nullptr && Game::Instance->IsDealing(); }, 300))
        return false;
    return StepUntil(
        [] {
            return !Game::Instance->IsDealing() && !Game::Instance->IsInputLocked() && !Popup::IsShowing();
        },
        900);
}

bool PopupFlow::LeaveTable() {
    if (!mApp->Tap("Game/Game/Canvas/Top/Pause").empty() || WaitFor<Popup>("PopupPause") == nullptr)
        return false;
    if (!TapIn("PopupPause", "Town").empty() || WaitFor<Popup>("PopupYesNo") == nullptr) return false;
    if (!TapIn("PopupYesNo", "Yes").empty()) return false;
    return StepUntil([] { return Menu::Instance != nullptr; }, 400) && SettleTown();
}

void PopupFlow::DismissDailyBonus() {
    ASSERT_NE(WaitFor<Popup>("PopupDailyBonus"), nullptr)
        << "the first visit of the day shows the daily bonus";
    ASSERT_EQ(TapIn("PopupDailyBonus", "Claim"), "");
    ASSERT_TRUE(WaitGone("PopupDailyBonus"));
}

std::string PopupFlow::PathOf(const engine::Node* _node) {
    std::string path;
    for (const engine::Node* n = _node; n != nullptr && n->Parent() != nullptr; n = n->Parent())
        path = path.empty() ? n->Name() : n->Name() + "/" + path;
    return path;
}

void PopupFlow::Shot(const std::string& _name) {
    if (!mOffscreen) return;
    const std::filesystem::path dir = std::filesystem::path(CARDHAVEN_BIN_DIR).parent_path() / "popup-shots";
    std::filesystem::create_directories(dir);
    std::string error;
    Step();
    EXPECT_TRUE(mApp->Engine().Screenshot(dir / (_name + ".png"), error)) << error;
}

}  // namespace popups_test
