// The SDL_mixer output on SDL's dummy device, and the silent fallback when there is no device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/ResourceStore.h"
#include "engine/SdlAudio.h"

namespace {

using engine::Audio;
using engine::SdlAudio;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // getenv hands back a pointer into the environment, so the old value is copied into mOld
    // before setenv can overwrite it.
    ScopedEnv(const char* _name, const char* _value) : mName(_name) {
        if (const char* old = std::getenv(_name)) mOld = old;
        setenv(_name, _value, 1);
    }
    // An empty mOld stands for a variable that was not set, and it is then removed instead of
    // being set to an empty string.
    ~ScopedEnv() {
        if (mOld.empty()) {
            unsetenv(mName);
        } else {
            setenv(mName, mOld.c_str(), 1);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* mName;
    std::string mOld;
};

TEST(SdlAudioOpen, GivesNothingWhenNoDeviceCanBeOpened) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    EXPECT_EQ(SdlAudio::Open(), nullptr);
}

// The members are built in order, so the dummy driver is already chosen when the constructor body
// opens the output with four voices.
class SdlAudioTest : public ::testing::Test {
protected:
    SdlAudioTest() : mStore(CARDHAVEN_ASSET_DIR), mDriver("SDL_AUDIODRIVER", "dummy") {
        engine::ResourceStore::SetMain(&mStore);
        mAudio = SdlAudio::Open(4);
    }
    // The output is closed while the store and the driver setting still exist, and the main store
    // pointer is cleared before mStore itself goes.
    ~SdlAudioTest() override {
        mAudio.reset();
        engine::ResourceStore::SetMain(nullptr);
    }
    // A fatal check cannot stand in a constructor; here a failure also skips the test body, which
    // uses mAudio unchecked.
    void SetUp() override { ASSERT_NE(mAudio, nullptr) << "the dummy audio driver did not open"; }

    engine::ResourceStore mStore;
    ScopedEnv mDriver;
    std::unique_ptr<SdlAudio> mAudio;
};

TEST_F(SdlAudioTest, LoadsPackagedClipsOnceWithTheirLength) {
    const auto card = mAudio->LoadClip("Sound/se_card00");
    ASSERT_NE(card, nullptr);
    EXPECT_NEAR(card->Length(), 0.13, 0.002);
    EXPECT_EQ(card->Path(), "Sound/se_card00");
    // The same pointer again shows that the second load reused the first clip.
    EXPECT_EQ(mAudio->LoadClip("Sound/se_card00"), card);
    EXPECT_EQ(mAudio->LoadClip("Sound/no_such_sound"), nullptr);
    const auto music = mAudio->LoadClip("Sound/bgm_ingame00");
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->Length(), 57.6, 0.01);
}

TEST_F(SdlAudioTest, VoicesPlayPauseResumeAndStop) {
    const auto clip = mAudio->LoadClip("Sound/se_coin00");
    ASSERT_NE(clip, nullptr);
    // Looping keeps the voice from running out by itself before the checks below.
    const int voice = mAudio->Play(clip, 0.5f, true);
    ASSERT_NE(voice, Audio::NO_VOICE);
    EXPECT_TRUE(mAudio->IsPlaying(voice));

    mAudio->Pause(voice);
    EXPECT_FALSE(mAudio->IsPlaying(voice));
    EXPECT_TRUE(mAudio->IsPaused(voice));
    const float at = mAudio->Position(voice);
    EXPECT_EQ(mAudio->Position(voice), at);  // a paused voice stands still
    EXPECT_LT(at, clip->Length());

    mAudio->Resume(voice);
    EXPECT_TRUE(mAudio->IsPlaying(voice));
    mAudio->Stop(voice);
    EXPECT_FALSE(mAudio->IsPlaying(voice));
    EXPECT_FALSE(mAudio->IsPaused(voice));
}

TEST_F(SdlAudioTest, PlayingAndPausedVoicesAreNotHandedOutAgain) {
    const auto clip = mAudio->LoadClip("Sound/se_card00");
    ASSERT_EQ(mAudio->VoiceCount(), 4);
    std::vector<int> voices;
    // The clip lasts only about 0.13 seconds, so the voices loop to keep all four taken.
    for (int i = 0; i < 4; ++i) voices.push_back(mAudio->Play(clip, 1, true));
    for (int v : voices) EXPECT_NE(v, Audio::NO_VOICE);
    mAudio->Pause(voices[2]);
    // Three voices play and one is paused, so a fifth request finds none; stopping voices[1] frees
    // exactly that number.
    EXPECT_EQ(mAudio->Play(clip, 1, false), Audio::NO_VOICE);
    mAudio->Stop(voices[1]);
    EXPECT_EQ(mAudio->Play(clip, 1, false), voices[1]);
}

TEST_F(SdlAudioTest, StreamsMusic) {
    EXPECT_TRUE(mAudio->PlayMusic("Sound/bgm_town00", 0.7f, true));
    EXPECT_TRUE(mAudio->IsMusicPlaying());
    mAudio->StopMusic();
    EXPECT_FALSE(mAudio->IsMusicPlaying());
    EXPECT_FALSE(mAudio->PlayMusic("Sound/no_such_music", 1, true));
}

TEST_F(SdlAudioTest, UnloadUnusedKeepsClipsThatAreStillHeld) {
    auto held = mAudio->LoadClip("Sound/se_bt00");
    // The returned shared pointer dies with this statement, so no caller holds the clip when
    // UnloadUnused runs.
    std::weak_ptr<engine::AudioClip> dropped = mAudio->LoadClip("Sound/se_popup00");
    mAudio->UnloadUnused();
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(mAudio->LoadClip("Sound/se_bt00"), held);
}

// The sound manager keeps its clips through the quit, after the engine has closed the device.
TEST_F(SdlAudioTest, AClipMayOutliveTheOutput) {
    auto clip = mAudio->LoadClip("Sound/se_reward00");
    ASSERT_NE(clip, nullptr);
    // The clip is still looping when the output closes, so its last reference is dropped only
    // after the device is gone.
    mAudio->Play(clip, 1, true);
    mAudio.reset();
    clip.reset();
    SUCCEED();
}

}  // namespace
