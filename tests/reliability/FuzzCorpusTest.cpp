// Every seed of every fuzz target through the same entry, so the corpora are regression tests.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/PreferenceStore.h"
#include "engine/ResourceStore.h"
#include "engine/Settings.h"
#include "fuzz/FuzzEntries.h"
#include "reliability/RecordModules.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& _file) {
    std::ifstream in(_file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FuzzCorpus : public ::testing::TestWithParam<fuzz::Target> {
protected:
    void SetUp() override {
        mResources = std::make_unique<engine::ResourceStore>(CARDHAVEN_ASSET_DIR);
        engine::ResourceStore::SetMain(mResources.get());
        engine::Settings::Reload();
        mStore = engine::PreferenceStore::Open({});
        engine::PreferenceStore::SetMain(mStore.get());
        engine::Clock::Main().Reset(engine::Clock::Mode::Fixed);
        ForgetAllModules();
    }
    void TearDown() override {
        ForgetAllModules();
        engine::PreferenceStore::SetMain(nullptr);
        engine::ResourceStore::SetMain(nullptr);
    }

    std::unique_ptr<engine::ResourceStore> mResources;
    std::unique_ptr<engine::PreferenceStore> mStore;
};

TEST_P(FuzzCorpus, EverySeedPassesItsChecks) {
    const fs::path corpus = fs::path(CARDHAVEN_SOURCE_DIR) / "fuzz" / GetParam().name / "corpus";
    ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        if (!entry.is_regular_file()) continue;
        const std::string data = ReadAll(entry.path());
        try {
            GetParam().run(data);
        } catch (const std::exception& e) {
            ADD_FAILURE() << entry.path().filename() << ": " << e.what();
        }
        ++seeds;
    }
    EXPECT_GE(seeds, 5) << "a corpus of a handful of seeds at least";
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, FuzzCorpus, ::testing::ValuesIn(fuzz::Targets()),
                         [](const auto& _info) { return std::string(_info.param.name); });

}  // namespace
