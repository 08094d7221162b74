// Every kind of damage to every module's record: that module starts cleared, the others load, and the
// damaged text is kept in quarantine once the module saves again.
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/ResourceStore.h"
#include "engine/Settings.h"
#include "harness/TempDir.h"
#include "reliability/Damage.h"
#include "reliability/RecordModules.h"
#include "save/SaveRecord.h"

namespace {

void StartClockAndRandom() {
    engine::Clock::Main().Reset(engine::Clock::Mode::Fixed);
    engine::Clock::Main().SetLocalTicks(engine::DateTime::ParseIso8601("2026-12-23T12:00:00")->ToTicks());
    engine::Random::Shared().Seed(7);
}

std::vector<std::string> TextsInMemory() {
    std::vector<std::string> texts;
    for (const auto& module : SavedModules()) texts.push_back(module.pack());
    return texts;
}

class RecordDamage : public ::testing::TestWithParam<std::tuple<size_t, size_t>> {
protected:
    void SetUp() override {
        mResources = std::make_unique<engine::ResourceStore>(CARDHAVEN_ASSET_DIR);
        engine::ResourceStore::SetMain(mResources.get());
        engine::Settings::Reload();
        Start(std::make_unique<testing_support::TempDir>());
    }
    void TearDown() override {
        ForgetAllModules();
        engine::PreferenceStore::SetMain(nullptr);
        engine::ResourceStore::SetMain(nullptr);
    }

    // A start of the game on the store in _dir: modules forgotten, store opened, every module used.
    void Start(std::unique_ptr<testing_support::TempDir> _dir) {
        ForgetAllModules();
        engine::PreferenceStore::SetMain(nullptr);
        mStore.reset();
        if (_dir) mDir = std::move(_dir);
        mStore = engine::PreferenceStore::Open(mDir->Path());
        engine::PreferenceStore::SetMain(mStore.get());
        StartClockAndRandom();
        UseAllModules();
    }
    void Restart() { Start(nullptr); }

    // What every module holds on a first start, the same moment and seed.
    std::vector<std::string> ClearedTexts() {
        Start(std::make_unique<testing_support::TempDir>());
        return TextsInMemory();
    }

    std::unique_ptr<engine::ResourceStore> mResources;
    std::unique_ptr<testing_support::TempDir> mDir;
    std::unique_ptr<engine::PreferenceStore> mStore;
};

TEST_P(RecordDamage, OnlyTheDamagedModuleStartsClearedAndItsTextIsKept) {
    const auto [moduleIndex, kindIndex] = GetParam();
    const SavedModule& damaged = SavedModules()[moduleIndex];
    const DamageKind& kind = DamageKinds()[kindIndex];
    const std::vector<std::string> cleared = ClearedTexts();

    Start(std::make_unique<testing_support::TempDir>());
    MakeProgressInEveryModule();
    const std::vector<std::string> saved = TextsInMemory();
    ASSERT_NE(saved[moduleIndex], cleared[moduleIndex]) << "the progress must change the record";
    const std::string key = damaged.key();
    const std::string text = kind.make(key, mStore->GetString(key));
    mStore->SetString(key, text);
    mStore->Flush();

    Restart();
    const std::vector<std::string> loaded = TextsInMemory();
    for (size_t i = 0; i < loaded.size(); ++i) {
        if (i != moduleIndex) {
            EXPECT_EQ(loaded[i], saved[i]) << SavedModules()[i].member << " lost its progress";
        }
    }
    EXPECT_NE(loaded[moduleIndex], saved[moduleIndex]);
    // Until the module saves, the damaged text stays where it was, and a second start reads it the same way.
    if (!text.empty()) {
        EXPECT_EQ(mStore->GetString(key), text);
        Restart();
        EXPECT_EQ(mStore->GetString(key), text);
    }

    damaged.save();
    const std::string quarantine = key + std::string(SaveRecordCore::QUARANTINE_SUFFIX);
    if (text.empty()) {
        EXPECT_FALSE(mStore->HasKey(quarantine)) << "an empty text has nothing to keep";
    } else {
        EXPECT_EQ(mStore->GetString(quarantine), text);
    }
    EXPECT_EQ(mStore->GetString(key), cleared[moduleIndex])
        << "the module did not start from its cleared state";
    for (size_t i = 0; i < SavedModules().size(); ++i) {
        if (i == moduleIndex) continue;
        EXPECT_FALSE(mStore->HasKey(SavedModules()[i].key() + std::string(SaveRecordCore::QUARANTINE_SUFFIX)))
            << SavedModules()[i].member;
    }

    // The next start reads the cleared record that was saved, and the others as before.
    Restart();
    EXPECT_EQ(TextsInMemory()[moduleIndex], cleared[moduleIndex]);
    EXPECT_EQ(mStore->GetString(quarantine), text);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<size_t, size_t>>& _info) {
    std::string name = std::string(SavedModules()[std::get<0>(_info.param)].member) + "_" +
                       DamageKinds()[std::get<1>(_info.param)].name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryModuleAndKind, RecordDamage,
                         ::testing::Combine(::testing::Range<size_t>(0, SavedModules().size()),
                                            ::testing::Range<size_t>(0, DamageKinds().size())),
                         CaseName);

}  // namespace
