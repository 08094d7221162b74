// A fresh preference store on disk, the packaged settings and a fixed clock for every test.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/PreferenceStore.h"
#include "engine/ResourceStore.h"
#include "engine/Settings.h"
#include "harness/TempDir.h"

class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mResources = std::make_unique<engine::ResourceStore>(CARDHAVEN_ASSET_DIR);
        engine::ResourceStore::SetMain(mResources.get());
        engine::Settings::Reload();
        mStore = engine::PreferenceStore::Open(mDir.Path());
        engine::PreferenceStore::SetMain(mStore.get());
        engine::Clock::Main().Reset(engine::Clock::Mode::Fixed);
        SetNow("2026-12-23T12:00:00");
    }

    void TearDown() override {
        engine::PreferenceStore::SetMain(nullptr);
        engine::ResourceStore::SetMain(nullptr);
    }

    static int64_t Ticks(const char* _iso) { return engine::DateTime::ParseIso8601(_iso)->ToTicks(); }
    static void SetNow(const char* _iso) { engine::Clock::Main().SetLocalTicks(Ticks(_iso)); }
    engine::PreferenceStore& Store() { return *mStore; }

    // Closes and reopens the store from its file, as the next start of the game does.
    void Reopen() {
        engine::PreferenceStore::SetMain(nullptr);
        mStore.reset();
        mStore = engine::PreferenceStore::Open(mDir.Path());
        engine::PreferenceStore::SetMain(mStore.get());
    }

    testing_support::TempDir mDir;
    std::unique_ptr<engine::ResourceStore> mResources;
    std::unique_ptr<engine::PreferenceStore> mStore;
};
