// Reading and tapping through the tutorial as a player does, for the tutorial's tests.
#pragma once

#include <functional>

#include "engine/Automation.h"
#include "harness/Modules.h"
#include "harness/TestApp.h"
#include "progress/Achievement.h"
#include "progress/Building.h"
#include "progress/Item.h"
#include "progress/Npc.h"
#include "progress/Quest.h"
#include "progress/Theme.h"
#include "progress/popups/PopupTutorial.h"
#include "save/User.h"
#include "screens/MenuBg.h"

namespace tutorial_test {

// Past the half second in which a new step ignores taps.
inline constexpr int GUARD_FRAMES = 36;

// Starts the game as a new launch, lets _setUp change the records at the logo and steps into the
// town; the day's gift is taken already, nothing else is (the tutorial in particular).
inline std::unique_ptr<testing_support::TestApp> OpenTown(const std::string& _clock,
                                                          const std::function<void()>& _setUp = {},
                                                          bool _offscreen = false) {
    // As a new launch: every module reads its record again from the (fresh) data folder.
    testing_support::ForgetAllModules();
    MenuBg::IsShowTitle = true;
    auto app = std::make_unique<testing_support::TestApp>(testing_support::TestAppOptions{
        .offscreen = _offscreen, .startGame = true, .dataDir = {}, .clock = _clock});
    app->Step(2);
    User::CheckResetTime();
    User::SetIsNewDaily(false);
    User::Save();
    if (_setUp) _setUp();
    for (int i = 0; i < 200 && app->Engine().Scenes().ActiveSceneName() != "Menu"; ++i) app->Step();
    app->Step(3);
    return app;
}

inline PopupTutorial* Tut() {
    return PopupTutorial::Running();
}

inline engine::Vec2 CentreOf(const engine::Node& _node) {
    return _node.ToWorld(_node.LocalRect().Center());
}

// A tap where the node is drawn, whatever lies over it.
inline void TapNode(testing_support::TestApp& _app, const engine::Node* _node) {
    _app.Auto().TapAt(CentreOf(*_node));
}

// A tap on the tutorial's screen (nothing is highlighted while its box shows).
inline void TapScreen(testing_support::TestApp& _app) {
    if (PopupTutorial* tut = Tut()) TapNode(_app, tut->engine::Node::Find("Canvas/Panel/Tap"));
}

inline bool WaitFor(testing_support::TestApp& _app, const std::function<bool()>& _check, int _frames = 600) {
    return _app.Auto().WaitUntil(_check, _frames);
}

// Reads every page of the box on screen, a player's pause before each tap; answers the pages read.
inline int ReadBox(testing_support::TestApp& _app) {
    int pages = 0;
    while (Tut() != nullptr && Tut()->IsBoxShown() && Tut()->IsTapEnabled() && pages < 12) {
        _app.Step(GUARD_FRAMES);
        TapScreen(_app);
        _app.Step(1);
        ++pages;
    }
    return pages;
}

// Waits for a sequence's first words.
inline bool WaitForSequence(testing_support::TestApp& _app, eTUTORIAL_TYPE _type, int _frames = 600) {
    return WaitFor(
        _app,
        [_type] { return PopupTutorial::TutorialType() == _type && Tut() != nullptr && Tut()->IsBoxShown(); },
        _frames);
}

}  // namespace tutorial_test
