// A headless app with the scriptable doubles of every platform service, and the record modules
// set up afresh for every test.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Settings.h"
#include "harness/FakeAdProvider.h"
#include "harness/FakeAnalytics.h"
#include "harness/FakeGameServices.h"
#include "harness/Modules.h"
#include "harness/TestApp.h"
#include "platform/AdsNetwork.h"
#include "platform/AnalyticsMgr.h"
#include "platform/GameCenter.h"
#include "platform/LocalGameServices.h"
#include "platform/NativeUtil.h"
#include "progress/Achievement.h"
#include "progress/Building.h"
#include "progress/Item.h"
#include "progress/Npc.h"
#include "progress/Quest.h"
#include "progress/Theme.h"
#include "progress/Tutorial.h"
#include "save/User.h"
#include "ui/Popup.h"
#include "ui/PopupOK.h"

class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override { Start({}); }

    void Start(testing_support::TestAppOptions _options) {
        testing_support::ForgetAllModules();
        mApp.reset();
        mApp = std::make_unique<testing_support::TestApp>(_options);
        engine::Settings::Reload();
        NativeUtil::SetForcedOffline(false);
        LocalGameServices::SetCloudDir({});
        services =
            static_cast<FakeGameServices*>(GameCenter::SetClient(std::make_unique<FakeGameServices>()));
        ads = static_cast<FakeAdProvider*>(AdsNetwork::SetProvider(std::make_unique<FakeAdProvider>()));
        analytics = static_cast<FakeAnalytics*>(AnalyticsMgr::SetService(std::make_unique<FakeAnalytics>()));
    }

    void TearDown() override {
        mApp.reset();
        testing_support::ForgetAllModules();
        GameCenter::SetClient(nullptr);
        AdsNetwork::SetProvider(nullptr);
        AnalyticsMgr::SetService(nullptr);
        NativeUtil::SetForcedOffline(false);
        LocalGameServices::SetCloudDir({});
    }

    testing_support::TestApp& App() { return *mApp; }
    void Step(int _frames = 1) { mApp->Step(_frames); }
    // Steps one frame at a time until _done holds; false after _frames.
    template <class Pred>
    bool StepUntil(Pred _done, int _frames = 600) {
        for (int i = 0; i < _frames; ++i) {
            if (_done()) return true;
            Step();
        }
        return _done();
    }

    // The message of the notice on screen, or "" when none shows.
    static std::string NoticeText() {
        auto* notice = dynamic_cast<PopupOK*>(Popup::Find("PopupOK"));
        return notice != nullptr && notice->IsActiveSelf() ? notice->Message() : std::string();
    }

    FakeGameServices* services = nullptr;
    FakeAdProvider* ads = nullptr;
    FakeAnalytics* analytics = nullptr;

private:
    std::unique_ptr<testing_support::TestApp> mApp;
};
