// The packaged tables, a fresh preference store and a fixed clock for every test of the economy modules.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/ResourceStore.h"
#include "engine/Settings.h"
#include "harness/Modules.h"
#include "harness/TempDir.h"
#include "progress/Achievement.h"
#include "progress/Building.h"
#include "progress/DailyBonus.h"
#include "progress/Iap.h"
#include "progress/Item.h"
#include "progress/Npc.h"
#include "progress/Quest.h"
#include "progress/StageReward.h"
#include "progress/Theme.h"
#include "progress/Tutorial.h"
#include "save/User.h"

class ProgressFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mResources = std::make_unique<engine::ResourceStore>(CARDHAVEN_ASSET_DIR);
        engine::ResourceStore::SetMain(mResources.get());
        engine::Settings::Reload();
        mStore = engine::PreferenceStore::Open(mDir.Path());
        engine::PreferenceStore::SetMain(mStore.get());
        engine::Clock::Main().Reset(engine::Clock::Mode::Fixed);
        engine::Clock::Main().SetLocalTicks(engine::DateTime::ParseIso8601("2026-12-23T12:00:00")->ToTicks());
        engine::Random::Shared().Seed(7);
        ForgetModules();
    }

    void TearDown() override {
        ForgetModules();
        engine::PreferenceStore::SetMain(nullptr);
        engine::ResourceStore::SetMain(nullptr);
    }

    // As a new start of the game: every module reads its table and record again.
    static void ForgetModules() { testing_support::ForgetAllModules(); }

    static void Advance(double _seconds) { engine::Clock::Main().AdvanceLocal(_seconds); }

    testing_support::TempDir mDir;
    std::unique_ptr<engine::ResourceStore> mResources;
    std::unique_ptr<engine::PreferenceStore> mStore;
};
