// A launched game standing in the town, with the player's records set up before the town opens.
#pragma once

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "harness/Modules.h"
#include "harness/TestApp.h"
#include "progress/Achievement.h"
#include "progress/Building.h"
#include "progress/Item.h"
#include "progress/Npc.h"
#include "progress/Quest.h"
#include "progress/Theme.h"
#include "progress/Tutorial.h"
#include "progress/TutorialAutomation.h"
#include "save/User.h"
#include "screens/MenuBg.h"

namespace town_test {

// As a new launch: every module reads its record again from the (fresh) data folder.
inline void ForgetModules() {
    testing_support::ForgetAllModules();
    MenuBg::IsShowTitle = true;
}

// Runs the start-up to the logo, lets _setUp change the records, then steps into the town.
inline std::unique_ptr<testing_support::TestApp> OpenTown(const std::string& _clock,
                                                          const std::function<void()>& _setUp = {},
                                                          bool _window = false) {
    ForgetModules();
    auto app = std::make_unique<testing_support::TestApp>(testing_support::TestAppOptions{
        .offscreen = false, .startGame = true, .dataDir = {}, .clock = _clock, .window = _window});
    app->Step(2);
    // The day's first visit is over: the daily gift does not cover the town in these tests.
    User::CheckResetTime();
    User::SetIsNewDaily(false);
    User::Save();
    // The tutorial has its own tests; here the player has seen it.
    TutorialAutomation::CompleteAll();
    if (_setUp) _setUp();
    for (int i = 0; i < 200 && app->Engine().Scenes().ActiveSceneName() != "Menu"; ++i) app->Step();
    app->Step(3);
    return app;
}

}  // namespace town_test
