// Music and sound effects for the whole run: two channels, each a growing pool of players.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "ui/Singleton.h"

class SndMgr final : public Singleton<SndMgr> {
public:
    static constexpr uint8_t TYPE_BGM = 0;
    static constexpr uint8_t TYPE_EFF = 1;
    static constexpr uint8_t CLIP_RES = 0;
    static constexpr uint8_t CLIP_EXTERNAL = 1;

    using Clip = engine::AudioClipRef;

    static inline float BGM_VOLUME = 1;
    static inline float EFF_VOLUME = 1;
    static inline Clip CURR_BGM;
    static inline std::string CURR_BGM_NAME;

    std::string_view TypeName() const override { return "SndMgr"; }

    // The play operations give the clip's length in seconds, or 0 when nothing was started.
    float PlayBgm(std::string_view _path, bool _loop);
    float PlayBgm(std::string_view _path, float _volume, bool _loop);
    float PlayBgm(const Clip& _clip, bool _loop);
    float PlayBgm(const Clip& _clip, float _volume, bool _loop);
    float PlayEff(std::string_view _path, bool _loop);
    float PlayEff(std::string_view _path, float _volume, bool _loop);
    float PlayEff(const Clip& _clip, bool _loop);
    float PlayEff(const Clip& _clip, float _volume, bool _loop);
    void PlayEffOneShot(std::string_view _path, float _volume);
    void PlayEffOneShot(const Clip& _clip, float _volume);

    // A local Ogg Vorbis file, read once and kept until Free().
    void PlayBgmExternal(const std::string& _file, bool _loop);
    void PlayBgmExternal(const std::string& _file, float _volume, bool _loop);
    void PlayEffExternal(const std::string& _file, bool _loop);
    void PlayEffExternal(const std::string& _file, float _volume, bool _loop);

    void StopBgm();
    void StopEff();
    void Stop();
    void StopBgm(std::string_view _name);
    void StopEff(std::string_view _name);
    void PauseBgm();
    void PauseBgm(std::string_view _name);
    void ResumeBgm();
    void ResumeBgm(std::string_view _name);

    bool IsPlayingBgm(std::string_view _name) const;
    bool IsPlayingEff(std::string_view _name) const;
    // Also requires the effect to be short of _limit of its length.
    bool IsPlayingEff(std::string_view _name, float _limit) const;

    void SetBgmVolume(float _volume);
    void SetEffVolume(float _volume);

    // Stops both channels and empties the clip caches.
    void Free();

    // "Sound/se_card00" -> "se_card00"; "/music/song.ogg" -> "song"; "" for no clip.
    static std::string ClipName(const Clip& _clip);
    // How many players a channel holds.
    static size_t PlayerCount(uint8_t _channel) { return mAudioSources[_channel].size(); }

protected:
    void OnInit() override;
    void OnFree() override;

private:
    struct Player {
        Clip clip;
        float volume = 0;
        bool loop = false;
        int voice = engine::Audio::NO_VOICE;
    };

    static Clip LoadRes(std::string_view _path);
    static float Play(uint8_t _channel, const Clip& _clip, float _volume, bool _loop);
    static void PlayExternal(uint8_t _channel, const std::string& _file, float _volume, bool _loop);
    static Player& ChoosePlayer(uint8_t _channel);
    static bool IsBusy(const Player& _player);
    static bool IsPlaying(const Player& _player);
    static void ClaimVoice(int _voice);
    static void StopChannel(uint8_t _channel);
    static void StopChannel(uint8_t _channel, std::string_view _name);
    static void SetChannelVolume(uint8_t _channel, float _volume);
    static float Clamp(float _volume);

    static inline std::array<std::vector<Player>, 2> mAudioSources;
    static inline std::array<std::map<std::string, Clip, std::less<>>, 2> mAudioClips;
    // The voices of fire-and-forget effects still sounding.
    static inline std::vector<int> mOneShotVoices;
};
