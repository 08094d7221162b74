// Reading and tapping through the tutorial as a player does, for the tutorial's tests.
#pragma once

#include <functional>

#include "engine/Automation.h"
#include "harness/TestApp.h"
#include "progress/popups/PopupTutorial.h"

namespace tutorial_test {

// Past the half second in which a new step ignores taps.
inline constexpr int GUARD_FRAMES = 36;

inline PopupTutorial* Tut() { return PopupTutorial::Running(); }

inline engine::Vec2 CentreOf(const engine::Node& _node) { return _node.ToWorld(_node.LocalRect().Center()); }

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
        _app, [_type] { return PopupTutorial::TutorialType() == _type && Tut() != nullptr && Tut()->IsBoxShown(); },
        _frames);
}

}  // namespace tutorial_test
