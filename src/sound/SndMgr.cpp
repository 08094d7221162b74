// Music and sound effects for the whole run: two channels, each a growing pool of players.
#include "sound/SndMgr.h"

#include <algorithm>

#include "ui/UiSound.h"

namespace {

engine::Audio& Out() {
    return engine::Audio::Main();
}

constexpr int NO_VOICE = engine::Audio::NO_VOICE;

// The kit's buttons and popups sound through the sound manager.
[[maybe_unused]] const bool KIT_SOUNDS =
    (UiSound::SetPlayer([](std::string_view _clip) { SndMgr::Instance()->PlayEffOneShot(_clip, 1.0f); }),
     true);

}  // namespace

void SndMgr::OnInit() {
    for (auto& players : mAudioSources) players.clear();
    for (auto& clips : mAudioClips) clips.clear();
    mOneShotVoices.clear();
    mAudioSources[TYPE_BGM].push_back(Player{nullptr, BGM_VOLUME, false, NO_VOICE});
    mAudioSources[TYPE_EFF].push_back(Player{nullptr, EFF_VOLUME, false, NO_VOICE});
}

void SndMgr::OnFree() {
    Free();
    for (int voice : mOneShotVoices) Out().Stop(voice);
    mOneShotVoices.clear();
    for (auto& players : mAudioSources) players.clear();
    Out().UnloadUnused();
}

std::string SndMgr::ClipName(const Clip& _clip) {
    if (!_clip) return {};
    std::string_view name = _clip->Path();
    if (const auto slash = name.find_last_of('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

// A path with no clip is remembered as such, so it is not looked up again.
SndMgr::Clip SndMgr::LoadRes(std::string_view _path) {
    auto& clips = mAudioClips[CLIP_RES];
    if (auto it = clips.find(_path); it != clips.end()) return it->second;
    Clip clip = Out().LoadClip(_path);
    clips.emplace(std::string(_path), clip);
    return clip;
}

bool SndMgr::IsPlaying(const Player& _player) {
    return _player.clip && _player.voice != NO_VOICE && Out().IsPlaying(_player.voice);
}

// A paused player still holds its place, so a new sound never takes it over.
bool SndMgr::IsBusy(const Player& _player) {
    return IsPlaying(_player) || (_player.clip && _player.voice != NO_VOICE && Out().IsPaused(_player.voice));
}

// The output hands a voice out again once its sound has ended; whoever held it before lets it go.
void SndMgr::ClaimVoice(int _voice) {
    for (auto& players : mAudioSources) {
        for (auto& player : players) {
            if (player.voice == _voice) player.voice = NO_VOICE;
        }
    }
    std::erase(mOneShotVoices, _voice);
}

SndMgr::Player& SndMgr::ChoosePlayer(uint8_t _channel) {
    auto& players = mAudioSources[_channel];
    for (auto& player : players) {
        if (!player.clip || !IsBusy(player)) return player;
    }
    return players.emplace_back();
}

float SndMgr::Play(uint8_t _channel, const Clip& _clip, float _volume, bool _loop) {
    if (!_clip) return 0;
    float base = EFF_VOLUME;
    if (_channel == TYPE_BGM) {
        CURR_BGM = _clip;
        CURR_BGM_NAME = ClipName(_clip);
        base = BGM_VOLUME;
    }
    const float volume = base * _volume;
    if (volume <= 0) return 0;
    Player& player = ChoosePlayer(_channel);
    if (player.voice != NO_VOICE) Out().Stop(player.voice);
    player = Player{_clip, volume, _loop, NO_VOICE};
    const int voice = Out().Play(_clip, volume, _loop);
    if (voice == NO_VOICE) return 0;
    ClaimVoice(voice);
    player.voice = voice;
    return _clip->Length();
}

float SndMgr::PlayBgm(std::string_view _path, bool _loop) {
    return Play(TYPE_BGM, LoadRes(_path), 1, _loop);
}
float SndMgr::PlayBgm(std::string_view _path, float _volume, bool _loop) {
    return Play(TYPE_BGM, LoadRes(_path), _volume, _loop);
}
float SndMgr::PlayBgm(const Clip& _clip, bool _loop) {
    return Play(TYPE_BGM, _clip, 1, _loop);
}
float SndMgr::PlayBgm(const Clip& _clip, float _volume, bool _loop) {
    return Play(TYPE_BGM, _clip, _volume, _loop);
}
float SndMgr::PlayEff(std::string_view _path, bool _loop) {
    return Play(TYPE_EFF, LoadRes(_path), 1, _loop);
}
float SndMgr::PlayEff(std::string_view _path, float _volume, bool _loop) {
    return Play(TYPE_EFF, LoadRes(_path), _volume, _loop);
}
float SndMgr::PlayEff(const Clip& _clip, bool _loop) {
    return Play(TYPE_EFF, _clip, 1, _loop);
}
float SndMgr::PlayEff(const Clip& _clip, float _volume, bool _loop) {
    return Play(TYPE_EFF, _clip, _volume, _loop);
}

void SndMgr::PlayEffOneShot(std::string_view _path, float _volume) {
    PlayEffOneShot(LoadRes(_path), _volume);
}

void SndMgr::PlayEffOneShot(const Clip& _clip, float _volume) {
    const float volume = EFF_VOLUME * _volume;
    if (!_clip || volume <= 0) return;
    std::erase_if(mOneShotVoices, [](int _voice) { return !Out().IsPlaying(_voice); });
    const int voice = Out().Play(_clip, volume, false);
    if (voice == NO_VOICE) return;
    ClaimVoice(voice);
    mOneShotVoices.push_back(voice);
}

void SndMgr::PlayExternal(uint8_t _channel, const std::string& _file, float _volume, bool _loop) {
    auto& clips = mAudioClips[CLIP_EXTERNAL];
    auto it = clips.find(_file);
    if (it == clips.end()) {
        Clip clip = Out().LoadFile(_file);
        if (!clip) return;
        it = clips.emplace(_file, std::move(clip)).first;
    }
    Play(_channel, it->second, _volume, _loop);
}

void SndMgr::PlayBgmExternal(const std::string& _file, bool _loop) {
    PlayExternal(TYPE_BGM, _file, 1, _loop);
}
void SndMgr::PlayBgmExternal(const std::string& _file, float _volume, bool _loop) {
    PlayExternal(TYPE_BGM, _file, _volume, _loop);
}
void SndMgr::PlayEffExternal(const std::string& _file, bool _loop) {
    PlayExternal(TYPE_EFF, _file, 1, _loop);
}
void SndMgr::PlayEffExternal(const std::string& _file, float _volume, bool _loop) {
    PlayExternal(TYPE_EFF, _file, _volume, _loop);
}

void SndMgr::StopChannel(uint8_t _channel) {
    for (auto& player : mAudioSources[_channel]) {
        if (!player.clip) continue;
        if (player.voice != NO_VOICE) Out().Stop(player.voice);
        player.clip = nullptr;
        player.voice = NO_VOICE;
    }
}

void SndMgr::StopChannel(uint8_t _channel, std::string_view _name) {
    if (_name.empty()) return;
    for (auto& player : mAudioSources[_channel]) {
        if (!player.clip || ClipName(player.clip) != _name) continue;
        if (player.voice != NO_VOICE) Out().Stop(player.voice);
        player.clip = nullptr;
        player.voice = NO_VOICE;
    }
}

void SndMgr::StopBgm() {
    StopChannel(TYPE_BGM);
    CURR_BGM = nullptr;
    CURR_BGM_NAME.clear();
}

void SndMgr::StopEff() {
    StopChannel(TYPE_EFF);
}

void SndMgr::Stop() {
    StopBgm();
    StopEff();
}

void SndMgr::StopBgm(std::string_view _name) {
    StopChannel(TYPE_BGM, _name);
}
void SndMgr::StopEff(std::string_view _name) {
    StopChannel(TYPE_EFF, _name);
}

void SndMgr::PauseBgm() {
    for (auto& player : mAudioSources[TYPE_BGM]) {
        if (IsPlaying(player)) Out().Pause(player.voice);
    }
}

void SndMgr::PauseBgm(std::string_view _name) {
    for (auto& player : mAudioSources[TYPE_BGM]) {
        if (IsPlaying(player) && ClipName(player.clip) == _name) Out().Pause(player.voice);
    }
}

// Only a player that stopped part-way can go on; one whose sound ran out has nothing left to play.
void SndMgr::ResumeBgm() {
    for (auto& player : mAudioSources[TYPE_BGM]) {
        if (player.clip && player.voice != NO_VOICE && Out().IsPaused(player.voice))
            Out().Resume(player.voice);
    }
}

void SndMgr::ResumeBgm(std::string_view _name) {
    for (auto& player : mAudioSources[TYPE_BGM]) {
        if (player.clip && player.voice != NO_VOICE && Out().IsPaused(player.voice) &&
            ClipName(player.clip) == _name) {
            Out().Resume(player.voice);
        }
    }
}

bool SndMgr::IsPlayingBgm(std::string_view _name) const {
    for (const auto& player : mAudioSources[TYPE_BGM]) {
        if (player.clip && ClipName(player.clip) == _name) return IsPlaying(player);
    }
    return false;
}

bool SndMgr::IsPlayingEff(std::string_view _name) const {
    return std::any_of(mAudioSources[TYPE_EFF].begin(), mAudioSources[TYPE_EFF].end(),
                       [&](const Player& _p) { return IsPlaying(_p) && ClipName(_p.clip) == _name; });
}

bool SndMgr::IsPlayingEff(std::string_view _name, float _limit) const {
    return std::any_of(mAudioSources[TYPE_EFF].begin(), mAudioSources[TYPE_EFF].end(), [&](const Player& _p) {
        if (!IsPlaying(_p) || ClipName(_p.clip) != _name) return false;
        const float length = _p.clip->Length();
        return length > 0 && Out().Position(_p.voice) / length < _limit;
    });
}

float SndMgr::Clamp(float _volume) {
    if (_volume <= 0) return 0;
    if (_volume >= 1) return 1;
    return _volume;
}

void SndMgr::SetChannelVolume(uint8_t _channel, float _volume) {
    for (auto& player : mAudioSources[_channel]) {
        player.volume = _volume;
        if (player.voice != NO_VOICE) Out().SetVolume(player.voice, _volume);
    }
}

void SndMgr::SetBgmVolume(float _volume) {
    BGM_VOLUME = Clamp(_volume);
    SetChannelVolume(TYPE_BGM, BGM_VOLUME);
}

void SndMgr::SetEffVolume(float _volume) {
    EFF_VOLUME = Clamp(_volume);
    SetChannelVolume(TYPE_EFF, EFF_VOLUME);
}

void SndMgr::Free() {
    StopBgm();
    StopEff();
    for (auto& clips : mAudioClips) clips.clear();
}
