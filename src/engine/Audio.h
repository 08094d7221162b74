// Sound output: packaged clips on a pool of voices, and one music stream. SDL_mixer or silent.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A decoded clip; shared by everyone who plays it.
class AudioClip {
public:
    virtual ~AudioClip() = default;
    const std::string& Path() const { return mPath; }
    // Length in seconds.
    float Length() const { return mLength; }

protected:
    AudioClip(std::string _path, float _length) : mPath(std::move(_path)), mLength(_length) {}

private:
    std::string mPath;
    float mLength;
};
using AudioClipRef = std::shared_ptr<AudioClip>;

class Audio {
public:
    static constexpr int NO_VOICE = -1;

    virtual ~Audio() = default;

    // The output the game uses; set by the application (or the test harness).
    static Audio& Main();
    static void SetMain(Audio* _audio);

    // A packaged clip by asset path ("Sound/se_card00" finds Sound/se_card00.ogg or .wav);
    // null when there is no such asset. Clips are cached by path.
    virtual AudioClipRef LoadClip(std::string_view _path) = 0;
    // A clip from a local Ogg Vorbis (or WAV) file outside the packaged assets; null when unreadable.
    // Not cached; its Path() is the file's path.
    virtual AudioClipRef LoadFile(const std::filesystem::path& _file) = 0;
    // Plays a clip on a free voice at a volume 0..1; the voice, or NO_VOICE when none is free.
    // A voice that is playing or paused is not free.
    virtual int Play(const AudioClipRef& _clip, float _volume, bool _loop) = 0;
    virtual void Stop(int _voice) = 0;
    // False for a paused voice.
    virtual bool IsPlaying(int _voice) const = 0;
    // A paused voice keeps its clip and its place until it is resumed or stopped.
    virtual void Pause(int _voice) = 0;
    virtual void Resume(int _voice) = 0;
    virtual bool IsPaused(int _voice) const = 0;
    // Seconds into its clip the voice has played, counted round the loop for a looping voice.
    virtual float Position(int _voice) const = 0;
    virtual void SetVolume(int _voice, float _volume) = 0;
    virtual int VoiceCount() const = 0;

    // The music stream: one looping piece at a time, from a packaged path.
    virtual bool PlayMusic(std::string_view _path, float _volume, bool _loop) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float _volume) = 0;
    virtual bool IsMusicPlaying() const = 0;

    // Drops cached clips that nothing plays or holds.
    virtual void UnloadUnused() = 0;
};

// Plays nothing but remembers what it was asked, for headless runs and tests.
class NullAudio final : public Audio {
public:
    struct PlayRecord {
        std::string path;
        float volume;
        bool loop;
    };

    explicit NullAudio(int _voices = 16);

    // Every silent clip lasts NULL_CLIP_FRAMES ticks, whatever its file holds.
    static constexpr int NULL_CLIP_FRAMES = 30;
    static constexpr int TICKS_PER_SECOND = 60;

    AudioClipRef LoadClip(std::string_view _path) override;
    AudioClipRef LoadFile(const std::filesystem::path& _file) override;
    int Play(const AudioClipRef& _clip, float _volume, bool _loop) override;
    void Stop(int _voice) override;
    bool IsPlaying(int _voice) const override;
    void Pause(int _voice) override;
    void Resume(int _voice) override;
    bool IsPaused(int _voice) const override;
    float Position(int _voice) const override;
    void SetVolume(int _voice, float _volume) override;
    int VoiceCount() const override { return static_cast<int>(mVoices.size()); }
    bool PlayMusic(std::string_view _path, float _volume, bool _loop) override;
    void StopMusic() override { mMusic.clear(); }
    void SetMusicVolume(float _volume) override { mMusicVolume = _volume; }
    bool IsMusicPlaying() const override { return !mMusic.empty(); }
    void UnloadUnused() override {}

    // What was played, oldest first; the music now playing and its volume.
    const std::vector<PlayRecord>& Plays() const { return mPlays; }
    void ClearPlays() { mPlays.clear(); }
    const std::string& Music() const { return mMusic; }
    float MusicVolume() const { return mMusicVolume; }
    float VoiceVolume(int _voice) const;
    // Non-looping voices end after NULL_CLIP_FRAMES calls of Tick(); paused voices stand still.
    // The frame loop ticks once a frame.
    void Tick();

private:
    struct Voice {
        bool busy = false;
        bool loop = false;
        bool paused = false;
        float volume = 0;
        int framesPlayed = 0;
    };
    const Voice* Find(int _voice) const;
    std::vector<Voice> mVoices;
    std::vector<PlayRecord> mPlays;
    std::string mMusic;
    float mMusicVolume = 1;
};

}  // namespace engine
