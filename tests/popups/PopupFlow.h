// The game started for real on a fake clock, with helpers to reach and drive the economy popups:
// launching again on the same data folder, watching the local rewarded video to its end, and
// screenshots of what is on screen.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "harness/TempDir.h"
#include "harness/TestApp.h"
#include "ui/Popup.h"

namespace popups_test {

class PopupFlow : public ::testing::Test {
protected:
    void TearDown() override;

    // Starts the game on a fresh data folder (or the last one with _keepData) at _clock and steps
    // until the town screen is up.
    void Launch(const std::string& _clock, bool _keepData = false, const std::string& _lang = "en",
                bool _offscreen = false);
    // Starts the game again on the same data folder, the clock _seconds further on.
    void Relaunch(double _seconds, const std::string& _lang = "en");

    testing_support::TestApp& App() { return *mApp; }
    void Step(int _frames = 1) { mApp->Step(_frames); }
    bool StepUntil(const std::function<bool()>& _done, int _frames = 900);
    // Steps until the popup accepts input; null when it never showed.
    template <class T>
    T* WaitFor(const std::string& _name, int _frames = 300) {
        T* popup = nullptr;
        StepUntil(
            [&] {
                popup = dynamic_cast<T*>(Popup::Find(_name));
                return popup != nullptr && popup->IsActiveSelf() && popup->IsReady();
            },
            _frames);
        return popup != nullptr && popup->IsReady() ? popup : nullptr;
    }
    // Steps until no popup of that name is up.
    bool WaitGone(const std::string& _name, int _frames = 300);
    // Taps a node of a popup's panel: "PopupLuckySpin", "Free/Spin".
    std::string TapIn(const std::string& _popup, const std::string& _path);
    // The rewarded video that a button started: waits until it has paid, then closes it.
    bool WatchVideo();
    // Waits until the town takes taps again: no popup up, no town animation holding input; a
    // townsperson's arrival speech on the way is read to its end.
    bool SettleTown(int _frames = 900);
    // Taps one of the town's buttons: "Mission", "Theme", "Shop", "Spin", "Setting".
    std::string TapTown(const std::string& _button) {
        if (!SettleTown()) return "the town stays busy";
        return mApp->Tap("Menu/Menu/Canvas/Buttons/" + _button);
    }
    // From the town's stage strip to the centred stage's table, dealt and taking taps (the
    // townsperson's line after the deal gone).
    bool GoToTable();
    // From the table through the pause menu's Town and its question back to a settled town.
    bool LeaveTable();
    // The first visit of a day opens the daily bonus: claims it and waits until it has gone.
    void DismissDailyBonus();
    // The path from the world root of a node on screen, for tapping rows of lists.
    static std::string PathOf(const engine::Node* _node);
    // Saves the screen under build/popup-shots/<name>.png (offscreen launches only).
    void Shot(const std::string& _name);
    // The path of a popup's panel from the world root.
    static std::string PanelPath(const std::string& _popup);

private:
    void CloseApp();

    std::unique_ptr<testing_support::TempDir> mData;
    std::unique_ptr<testing_support::TestApp> mApp;
    std::string mClock;
    bool mOffscreen = false;
};

}  // namespace popups_test
