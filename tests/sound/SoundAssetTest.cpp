// The packaged sounds: every one the game plays exists, is audible, never clips, and loops cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "SoundCheck.h"
#include "Synth.h"
#include "harness/TempDir.h"

namespace {

using soundgen::Catalogue;
using soundgen::Pcm;
using soundgen::Problems;
using soundgen::SAMPLE_RATE;
using soundgen::SoundSpec;

const std::filesystem::path SOUND_DIR = std::filesystem::path(CARDHAVEN_ASSET_DIR) / "Sound";

TEST(SoundAssets, EverySoundPassesItsMeasurements) {
    for (const SoundSpec& sound : Catalogue()) {
        SCOPED_TRACE(sound.name);
        soundgen::Measure m;
        const auto problems = Problems(sound, SOUND_DIR / soundgen::FileName(sound), &m);
        for (const auto& p : problems) ADD_FAILURE() << p;
        if (sound.music) {
            // The seam steps no further than the music itself commonly does from frame to frame.
            EXPECT_LE(m.wrapStep, m.stepP99);
        }
    }
}

TEST(SoundAssets, EveryEffectTheGameNamesIsInTheCatalogue) {
    const char* named[] = {"bgm_ingame00", "bgm_town00", "se_card00",   "se_upgrade00",
                           "se_wrong00",   "se_bt00",    "se_popup00",  "se_coin00",
                           "se_reward00",  "chest00",    "se_rullet00", "se_whistle00"};
    for (const char* name : named) {
        bool found = false;
        for (const auto& sound : Catalogue()) found |= sound.name == name;
        EXPECT_TRUE(found) << name;
    }
}

// The checks themselves must notice a bad file, or the test above proves nothing.
class SoundCheckFaults : public ::testing::Test {
protected:
    // Whole periods of a 220 Hz tone: the last frame leads straight into the first.
    Pcm Loop(int _seconds) {
        Pcm pcm{1, SAMPLE_RATE, {}};
        const int frames = _seconds * SAMPLE_RATE;
        for (int i = 0; i < frames; ++i) {
            pcm.samples.push_back(
                static_cast<float>(0.3 * std::sin(2 * soundgen::PI * 220.0 * i / SAMPLE_RATE)));
        }
        return pcm;
    }
    // Written as WAV so that what is measured is exactly what was made.
    std::vector<std::string> Check(const Pcm& _pcm, bool _music) {
        const auto file = mDir / "x.wav";
        soundgen::WriteWav(file, _pcm);
        return Problems({"x", _music}, file, nullptr);
    }
    testing_support::TempDir mDir;
};

TEST_F(SoundCheckFaults, ASeamlessLoopPassesAndAJumpAtTheSeamFails) {
    Pcm loop = Loop(31);
    EXPECT_TRUE(Check(loop, true).empty());
    // Cut the loop mid-wave: the last frame no longer leads into the first.
    loop.samples.resize(loop.samples.size() - SAMPLE_RATE / 880);
    EXPECT_FALSE(Check(loop, true).empty());
}

TEST_F(SoundCheckFaults, ClippedSilentOrClickingEffectsFail) {
    Pcm effect{1, SAMPLE_RATE, std::vector<float>(SAMPLE_RATE / 4, 0.0f)};
    EXPECT_FALSE(Check(effect, false).empty()) << "silence";
    for (size_t i = 0; i < effect.samples.size(); ++i) {
        effect.samples[i] = static_cast<float>(std::sin(0.05 * static_cast<double>(i)) *
                                               std::sin(soundgen::PI * i / effect.samples.size()));
    }
    EXPECT_FALSE(Check(effect, false).empty()) << "peak at full scale";
    for (float& s : effect.samples) s *= 0.5f;
    EXPECT_TRUE(Check(effect, false).empty());
    effect.samples.back() = 0.4f;
    EXPECT_FALSE(Check(effect, false).empty()) << "stops away from zero";
}

}  // namespace
