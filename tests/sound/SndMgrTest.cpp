// The sound manager on the silent output: player pools, volume rules, stopping, pausing, repeats.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/ResourceStore.h"
#include "harness/TempDir.h"
#include "sound/SndMgr.h"
#include "sound/UtilSound.h"

namespace {

using engine::NullAudio;

constexpr float CLIP_SECONDS = static_cast<float>(NullAudio::NULL_CLIP_FRAMES) / NullAudio::TICKS_PER_SECOND;

class SndMgrTest : public ::testing::Test {
protected:
    // The engine runs headless on the silent output, its assets in a folder of stand-in files.
    SndMgrTest() {
        for (const char* name : {"bgm_town00.ogg", "bgm_ingame00.ogg", "se_card00.wav", "se_coin00.wav",
                                 "se_bt00.wav", "se_popup00.wav"}) {
            AddFile(std::string("Sound/") + name);
        }
        engine::EngineOptions options;
        options.video = engine::EngineOptions::Video::Null;
        options.sound = false;
        options.clock = engine::Clock::Mode::Fixed;
        options.assetDir = mDir.Path();
        mEngine = std::make_unique<engine::Engine>(options);
        engine::Audio::SetMain(&mAudio);
        mSnd = SndMgr::Instance();
        mSnd->SetBgmVolume(1);
        mSnd->SetEffVolume(1);
    }
    ~SndMgrTest() override {
        mEngine.reset();
        engine::Audio::SetMain(nullptr);
    }
    void AddFile(const std::string& _path) {
        std::filesystem::create_directories((mDir / _path).parent_path());
        std::ofstream(mDir / _path) << "x";
    }
    void Tick(int _n) {
        for (int i = 0; i < _n; ++i) mAudio.Tick();
    }
    int PlayingVoices() const {
        int n = 0;
        for (int v = 0; v < mAudio.VoiceCount(); ++v) n += mAudio.IsPlaying(v);
        return n;
    }

    testing_support::TempDir mDir;
    NullAudio mAudio;
    std::unique_ptr<engine::Engine> mEngine;
    SndMgr* mSnd = nullptr;
};

TEST_F(SndMgrTest, StartsWithOnePlayerPerChannel) {
    EXPECT_EQ(SndMgr::PlayerCount(SndMgr::TYPE_BGM), 1u);
    EXPECT_EQ(SndMgr::PlayerCount(SndMgr::TYPE_EFF), 1u);
    EXPECT_EQ(SndMgr::Instance(), mSnd);
}

TEST_F(SndMgrTest, ReleasingTheInstanceStopsItsChannelsAndOneShots) {
    mSnd->PlayBgm("Sound/bgm_town00", true);
    mSnd->PlayEff("Sound/se_coin00", true);
    mSnd->PlayEffOneShot("Sound/se_bt00", 1);
    mSnd->Destroy();
    mEngine->Frame();
    EXPECT_EQ(PlayingVoices(), 0);
    EXPECT_EQ(SndMgr::PlayerCount(SndMgr::TYPE_EFF), 0u);
    EXPECT_EQ(SndMgr::CURR_BGM, nullptr);
}

TEST_F(SndMgrTest, VolumesAreClampedAndReachEveryPlayerOfTheirChannel) {
    struct Case {
        float given, stored;
    };
    for (const Case c : {Case{-0.5f, 0}, Case{0, 0}, Case{0.3f, 0.3f}, Case{1, 1}, Case{1.7f, 1}}) {
        mSnd->SetBgmVolume(c.given);
        mSnd->SetEffVolume(c.given);
        EXPECT_FLOAT_EQ(SndMgr::BGM_VOLUME, c.stored) << c.given;
        EXPECT_FLOAT_EQ(SndMgr::EFF_VOLUME, c.stored) << c.given;
    }
    mSnd->SetBgmVolume(1);
    mSnd->SetEffVolume(1);
    mSnd->PlayBgm("Sound/bgm_town00", 0.5f, true);
    mSnd->PlayEff("Sound/se_coin00", 0.8f, true);
    ASSERT_EQ(mAudio.Plays().size(), 2u);
    EXPECT_FLOAT_EQ(mAudio.Plays()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(mAudio.Plays()[1].volume, 0.8f);

    // A channel volume replaces what its players were started with; the other channel keeps its own.
    mSnd->SetBgmVolume(0.25f);
    EXPECT_FLOAT_EQ(mAudio.VoiceVolume(0), 0.25f);
    EXPECT_FLOAT_EQ(mAudio.VoiceVolume(1), 0.8f);
}

TEST_F(SndMgrTest, PlayScalesByTheChannelVolumeAndGivesTheClipLength) {
    mSnd->SetEffVolume(0.5f);
    EXPECT_FLOAT_EQ(mSnd->PlayEff("Sound/se_coin00", 0.5f, false), CLIP_SECONDS);
    mSnd->PlayEffOneShot("Sound/se_bt00", 0.6f);
    ASSERT_EQ(mAudio.Plays().size(), 2u);
    EXPECT_FLOAT_EQ(mAudio.Plays()[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(mAudio.Plays()[1].volume, 0.3f);
    EXPECT_FALSE(mAudio.Plays()[1].loop);
}

TEST_F(SndMgrTest, WithTheSoundSwitchOffNothingStartsAndSwitchingOnStartsNothingLater) {
    mSnd->SetBgmVolume(0);
    mSnd->SetEffVolume(0);
    EXPECT_EQ(mSnd->PlayBgm("Sound/bgm_town00", true), 0.0f);
    EXPECT_EQ(mSnd->PlayEff("Sound/se_card00", false), 0.0f);
    mSnd->PlayEffOneShot("Sound/se_bt00", 1);
    Util::PlaySoundEff("se_popup00", 1);
    EXPECT_TRUE(mAudio.Plays().empty());
    // The music asked for is still remembered as the current one.
    EXPECT_EQ(SndMgr::CURR_BGM_NAME, "bgm_town00");

    mSnd->SetBgmVolume(1);
    mSnd->SetEffVolume(1);
    EXPECT_TRUE(mAudio.Plays().empty());
    EXPECT_FALSE(mSnd->IsPlayingBgm("bgm_town00"));
    EXPECT_EQ(PlayingVoices(), 0);
}

TEST_F(SndMgrTest, AMissingClipPlaysNothingAndIsNotLookedUpAgainUntilFree) {
    EXPECT_EQ(mSnd->PlayEff("Sound/se_late00", false), 0.0f);
    AddFile("Sound/se_late00.wav");
    EXPECT_EQ(mSnd->PlayEff("Sound/se_late00", false), 0.0f);
    EXPECT_TRUE(mAudio.Plays().empty());
    mSnd->Free();
    EXPECT_FLOAT_EQ(mSnd->PlayEff("Sound/se_late00", false), CLIP_SECONDS);
}

TEST_F(SndMgrTest, ThePoolGrowsOnlyWhenEveryPlayerIsBusy) {
    for (const char* path : {"Sound/se_card00", "Sound/se_coin00", "Sound/se_bt00"})
        mSnd->PlayEff(path, true);
    EXPECT_EQ(SndMgr::PlayerCount(SndMgr::TYPE_EFF), 3u);
    mSnd->PlayEff("Sound/se_popup00", true);
    EXPECT_EQ(SndMgr::PlayerCount(SndMgr::TYPE_EFF), 4u);
    EXPECT_EQ(PlayingVoices(), 4);

    // Stopped players and players whose sound ran out are used again.
    mSnd->StopEff();
    EXPECT_EQ(PlayingVoices(), 0);
    mSnd->PlayEff("Sound/se_card00", false);
    Tick(NullAudio::NULL_CLIP_FRAMES);
    mSnd->PlayEff("Sound/se_coin00", false);
    EXPECT_EQ(SndMgr::PlayerCount(SndMgr::TYPE_EFF), 4u);
    EXPECT_TRUE(mSnd->IsPlayingEff("se_coin00"));
    EXPECT_FALSE(mSnd->IsPlayingEff("se_card00"));
}

TEST_F(SndMgrTest, StartingMusicDoesNotStopOtherMusic) {
    mSnd->PlayBgm("Sound/bgm_town00", true);
    mSnd->PlayBgm("Sound/bgm_ingame00", true);
    EXPECT_TRUE(mSnd->IsPlayingBgm("bgm_town00"));
    EXPECT_TRUE(mSnd->IsPlayingBgm("bgm_ingame00"));
    EXPECT_EQ(SndMgr::CURR_BGM_NAME, "bgm_ingame00");
    EXPECT_EQ(SndMgr::PlayerCount(SndMgr::TYPE_BGM), 2u);
}

TEST_F(SndMgrTest, StoppingByNameTouchesOnlyThatClipAndIgnoresAnEmptyName) {
    mSnd->PlayEff("Sound/se_card00", true);
    mSnd->PlayEff("Sound/se_coin00", true);
    mSnd->PlayBgm("Sound/bgm_town00", true);
    mSnd->StopEff("");
    mSnd->StopBgm("");
    EXPECT_EQ(PlayingVoices(), 3);
    mSnd->StopEff("se_coin00");
    mSnd->StopBgm("se_card00");  // an effect's name means nothing to the music channel
    EXPECT_TRUE(mSnd->IsPlayingEff("se_card00"));
    EXPECT_FALSE(mSnd->IsPlayingEff("se_coin00"));
    EXPECT_TRUE(mSnd->IsPlayingBgm("bgm_town00"));

    mSnd->StopBgm();
    EXPECT_FALSE(mSnd->IsPlayingBgm("bgm_town00"));
    EXPECT_EQ(SndMgr::CURR_BGM, nullptr);
    EXPECT_EQ(SndMgr::CURR_BGM_NAME, "");
    mSnd->Stop();
    EXPECT_EQ(PlayingVoices(), 0);
}

TEST_F(SndMgrTest, PausedMusicKeepsItsPlayerAndResumesWhereItWas) {
    mSnd->PlayBgm("Sound/bgm_town00", true);
    Tick(5);
    mSnd->PauseBgm();
    EXPECT_FALSE(mSnd->IsPlayingBgm("bgm_town00"));
    Tick(10);
    EXPECT_FLOAT_EQ(mAudio.Position(0), 5.0f / NullAudio::TICKS_PER_SECOND);

    // New music while paused takes a new player rather than the paused one.
    mSnd->PlayBgm("Sound/bgm_ingame00", true);
    EXPECT_EQ(SndMgr::PlayerCount(SndMgr::TYPE_BGM), 2u);
    mSnd->PauseBgm("bgm_ingame00");
    mSnd->ResumeBgm("bgm_town00");
    EXPECT_TRUE(mSnd->IsPlayingBgm("bgm_town00"));
    EXPECT_FALSE(mSnd->IsPlayingBgm("bgm_ingame00"));
    mSnd->ResumeBgm();
    EXPECT_TRUE(mSnd->IsPlayingBgm("bgm_ingame00"));
}

TEST_F(SndMgrTest, AnEndedEffectsVoiceGivenToAOneShotIsNotStoppedWithTheEffects) {
    mSnd->PlayEff("Sound/se_card00", false);
    Tick(NullAudio::NULL_CLIP_FRAMES);
    mSnd->PlayEffOneShot("Sound/se_bt00", 1);  // the output hands out the freed voice again
    mSnd->StopEff();
    EXPECT_EQ(PlayingVoices(), 1);
    EXPECT_FALSE(mSnd->IsPlayingEff("se_bt00"));  // one-shots belong to no channel
}

TEST_F(SndMgrTest, OneShotsOverlap) {
    mSnd->PlayEffOneShot("Sound/se_bt00", 1);
    mSnd->PlayEffOneShot("Sound/se_bt00", 1);
    EXPECT_EQ(mAudio.Plays().size(), 2u);
    EXPECT_EQ(PlayingVoices(), 2);
}

TEST_F(SndMgrTest, RapidRepeatsOfAnEffectStartOncePerQuarterClip) {
    // A quarter of the clip is 7.5 ticks: after 7 the repeat is still cut, after 8 it starts.
    struct Case {
        int ticks;
        size_t plays;
    };
    for (const Case c : {Case{0, 1}, Case{7, 1}, Case{8, 2}}) {
        mSnd->StopEff();
        mAudio.ClearPlays();
        Util::PlaySoundEff("se_card00", 1);
        Tick(c.ticks);
        Util::PlaySoundEff("se_card00", 1);
        EXPECT_EQ(mAudio.Plays().size(), c.plays) << c.ticks << " ticks";
    }
    // Another effect is never held back by this one.
    mSnd->StopEff();
    mAudio.ClearPlays();
    Util::PlaySoundEff("se_card00", 1);
    Util::PlaySoundEff("se_coin00", 1);
    EXPECT_EQ(mAudio.Plays().size(), 2u);
    ASSERT_FALSE(mAudio.Plays().empty());
    EXPECT_EQ(mAudio.Plays()[0].path, "Sound/se_card00");
    EXPECT_FALSE(mAudio.Plays()[0].loop);
}

TEST_F(SndMgrTest, TheClipFormOfTheShortcutChecksTheClipsName) {
    const auto clip = mAudio.LoadClip("Sound/se_coin00");
    Util::PlaySoundEff(clip, 1);
    Util::PlaySoundEff("se_coin00", 1);
    Util::PlaySoundEff(clip, 1);
    EXPECT_EQ(mAudio.Plays().size(), 1u);
}

TEST_F(SndMgrTest, ExternalFilesAreNamedAfterTheFileAndReadOnce) {
    AddFile("music/evening.ogg");
    const std::string file = (mDir / "music/evening.ogg").string();
    mSnd->PlayBgmExternal(file, true);
    EXPECT_TRUE(mSnd->IsPlayingBgm("evening"));
    EXPECT_EQ(SndMgr::CURR_BGM_NAME, "evening");
    std::filesystem::remove(mDir / "music/evening.ogg");
    mSnd->StopBgm();
    mSnd->PlayBgmExternal(file, true);  // kept from the first read
    EXPECT_TRUE(mSnd->IsPlayingBgm("evening"));

    mSnd->PlayEffExternal((mDir / "music/none.ogg").string(), false);
    EXPECT_EQ(mAudio.Plays().size(), 2u);
}

}  // namespace
