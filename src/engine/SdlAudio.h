// Sound output on SDL_mixer: clips on mixer channels, music streamed from Ogg Vorbis.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"

struct _Mix_Music;

namespace engine {

class SdlAudio final : public Audio {
public:
    static constexpr int DEFAULT_VOICES = 32;

    // Opens the audio device; null when there is none (or SDL_mixer refuses it), so the caller can fall
    // back to NullAudio and the game runs silently.
    static std::unique_ptr<SdlAudio> Open(int _voices = DEFAULT_VOICES);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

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
    void StopMusic() override;
    void SetMusicVolume(float _volume) override;
    bool IsMusicPlaying() const override;

    void UnloadUnused() override;

private:
    // What a mixer channel plays; its position is kept from the clock, since the mixer does not say.
    struct Voice {
        AudioClipRef clip;
        bool loop = false;
        uint64_t startMs = 0;
        uint64_t pausedAtMs = 0;  // 0 while not paused
        uint64_t pausedTotalMs = 0;
    };

    SdlAudio(int _voices, int _rate, int _channels, int _bytesPerSample);
    AudioClipRef LoadChunk(const std::string& _file, std::string _path) const;
    bool Valid(int _voice) const { return _voice >= 0 && _voice < VoiceCount(); }

    std::vector<Voice> mVoices;
    std::map<std::string, AudioClipRef, std::less<>> mClips;
    _Mix_Music* mMusic = nullptr;
    int mBytesPerSecond;
};

}  // namespace engine
