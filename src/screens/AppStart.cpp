// The start scene's one object.
#include "screens/AppStart.h"

#include "engine/Clock.h"
#include "engine/Random.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsMgr.h"
#include "screens/CameraResolution.h"
#include "ui/Loading.h"
#include "ui/MobileUtil.h"

void AppStart::OnInit() {
    // The engine pauses the game when the window loses the foreground, keeps the screen awake
    // and follows one pointer only, so the first, third and fourth steps are its defaults.
    CameraResolution::Init(TARGET_FRAME_RATE);
    const auto ticks = static_cast<uint64_t>(engine::Clock::Main().LocalTicks());
    engine::Random::Shared().Seed(SeedOverride.value_or(static_cast<uint32_t>(ticks & 0xFFFFFFFFu)));
    MobileUtil::Instance()->ClearBackKeyEvent();
    AnalyticsMgr::Init();
    AdsManager::Instance()->ExecuteInit();
    Loading::LoadScene("Logo");
}
