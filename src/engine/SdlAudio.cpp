// Sound output on SDL_mixer: clips on mixer channels, music streamed from Ogg Vorbis.
#include "engine/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/ResourceStore.h"

namespace engine {

namespace {

// 44.1 kHz is what every packaged sound is made at, so nothing is resampled and loops stay seamless.
constexpr int OUTPUT_RATE = 44100;
constexpr int OUTPUT_CHANNELS = 2;
// At 44100 frames per second, 1024 frames are about 23 ms of sound per buffer.
constexpr int BUFFER_FRAMES = 1024;

// Maps 0..1 to the mixer's 0..128, clamping what lies outside: 0.5 gives 64, and 1.7 gives 128.
int MixerVolume(float _volume) {
    return static_cast<int>(std::lround(std::clamp(_volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class SdlClip final : public AudioClip {
public:
    SdlClip(std::string _path, float _length, Mix_Chunk* _chunk)
        : AudioClip(std::move(_path), _length), mChunk(_chunk) {}
    // Freeing a chunk halts the channels that still play it.
    ~SdlClip() override { Mix_FreeChunk(mChunk); }
    Mix_Chunk* Chunk() const { return mChunk; }

private:
    Mix_Chunk* mChunk;
};

// The cast is unchecked: the clip must be non-null and made by this back end.
Mix_Chunk* ChunkOf(const AudioClipRef& _clip) {
    return static_cast<const SdlClip&>(*_clip).Chunk();
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(int _voices) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(OUTPUT_RATE, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, BUFFER_FRAMES) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device may have opened with other settings than those requested, and clip lengths are
    // computed from the real ones.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const int voices = Mix_AllocateChannels(std::max(1, _voices));
    return std::unique_ptr<SdlAudio>(new SdlAudio(voices, rate, channels, SDL_AUDIO_BITSIZE(format) / 8));
}

// Bytes per second turn a chunk's size into its length: 44100 * 2 channels * 2 bytes = 176400. The
// minimum of 1 keeps that division valid.
SdlAudio::SdlAudio(int _voices, int _rate, int _channels, int _bytesPerSample)
    : mVoices(static_cast<size_t>(_voices)),
      mBytesPerSecond(std::max(1, _rate * _channels * _bytesPerSample)) {}

// The order matters: playback stops first, then music, voices and cache give up what they hold
// while the mixer is still open, and the device closes last.
SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    StopMusic();
    mVoices.clear();
    mClips.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioClipRef SdlAudio::LoadChunk(const std::string& _file, std::string _path) const {
    Mix_Chunk* chunk = Mix_LoadWAV(_file.c_str());
    if (!chunk) return nullptr;
    // Loading converts the samples to the device's format, so the size divides by the device's
    // byte rate: 352800 bytes at 176400 per second last 2 s.
    const float length = static_cast<float>(chunk->alen) / static_cast<float>(mBytesPerSecond);
    return std::make_shared<SdlClip>(std::move(_path), length, chunk);
}

AudioClipRef SdlAudio::LoadClip(std::string_view _path) {
    if (auto it = mClips.find(_path); it != mClips.end()) return it->second;
    const auto file = ResourceStore::Main().Find(_path, {".ogg", ".wav"});
    if (!file) return nullptr;
    auto clip = LoadChunk(file->string(), std::string(_path));
    // Failed loads are not cached, so the next request tries the file again. LoadFile bypasses
    // this cache altogether.
    if (clip) mClips.emplace(std::string(_path), clip);
    return clip;
}

AudioClipRef SdlAudio::LoadFile(const std::filesystem::path& _file) {
    return LoadChunk(_file.string(), _file.string());
}

int SdlAudio::Play(const AudioClipRef& _clip, float _volume, bool _loop) {
    if (!_clip) return NO_VOICE;
    // A channel that is neither playing nor paused; its volume is set before it starts.
    const int channel = Mix_GroupAvailable(-1);
    // With every channel busy the mixer returns -1 and the new sound is dropped; no playing voice
    // is cut off for it.
    if (!Valid(channel)) return NO_VOICE;
    Mix_Volume(channel, MixerVolume(_volume));
    if (Mix_PlayChannel(channel, ChunkOf(_clip), _loop ? -1 : 0) < 0) return NO_VOICE;
    // The voice holds a reference to the clip, which keeps its chunk from being freed in mid-play.
    mVoices[static_cast<size_t>(channel)] = Voice{_clip, _loop, SDL_GetTicks64(), 0, 0};
    return channel;
}

void SdlAudio::Stop(int _voice) {
    if (!Valid(_voice)) return;
    Mix_HaltChannel(_voice);
    mVoices[static_cast<size_t>(_voice)] = Voice{};
}

bool SdlAudio::IsPlaying(int _voice) const {
    // Mix_Playing also counts paused channels, so the pause state has to be tested separately.
    return Valid(_voice) && Mix_Playing(_voice) && !Mix_Paused(_voice);
}

void SdlAudio::Pause(int _voice) {
    // Pausing twice must not move pausedAtMs, or the time between the two calls would count as
    // played.
    if (!IsPlaying(_voice)) return;
    Mix_Pause(_voice);
    mVoices[static_cast<size_t>(_voice)].pausedAtMs = SDL_GetTicks64();
}

void SdlAudio::Resume(int _voice) {
    if (!IsPaused(_voice)) return;
    Voice& voice = mVoices[static_cast<size_t>(_voice)];
    voice.pausedTotalMs += SDL_GetTicks64() - voice.pausedAtMs;
    voice.pausedAtMs = 0;
    Mix_Resume(_voice);
}

bool SdlAudio::IsPaused(int _voice) const {
    return Valid(_voice) && Mix_Playing(_voice) && Mix_Paused(_voice);
}

float SdlAudio::Position(int _voice) const {
    if (!Valid(_voice) || !Mix_Playing(_voice)) return 0;
    const Voice& voice = mVoices[static_cast<size_t>(_voice)];
    if (!voice.clip || voice.clip->Length() <= 0) return 0;
    // While paused, the clock stands still at the moment of the pause. Started at 1000 ms, with
    // 500 ms of earlier pauses and now at 4000 ms, a voice is at 2.5 s; for a 2 s clip that gives
    // 0.5 when looping, else 2.
    const uint64_t now = voice.pausedAtMs ? voice.pausedAtMs : SDL_GetTicks64();
    const float seconds = static_cast<float>(now - voice.startMs - voice.pausedTotalMs) / 1000.0f;
    const float length = voice.clip->Length();
    return voice.loop ? std::fmod(seconds, length) : std::min(seconds, length);
}

void SdlAudio::SetVolume(int _voice, float _volume) {
    if (Valid(_voice)) Mix_Volume(_voice, MixerVolume(_volume));
}

bool SdlAudio::PlayMusic(std::string_view _path, float _volume, bool _loop) {
    const auto file = ResourceStore::Main().Find(_path, {".ogg", ".wav"});
    if (!file) return false;
    // A path that is not found leaves the current music playing, but from here on a failure ends
    // in silence.
    StopMusic();
    mMusic = Mix_LoadMUS(file->c_str());
    if (!mMusic) return false;
    Mix_VolumeMusic(MixerVolume(_volume));
    // Music takes the number of plays, so 1 means once, whereas a channel takes the number of
    // extra repeats, so there 0 means once.
    if (Mix_PlayMusic(mMusic, _loop ? -1 : 1) != 0) {
        StopMusic();
        return false;
    }
    return true;
}

void SdlAudio::StopMusic() {
    Mix_HaltMusic();
    if (mMusic) Mix_FreeMusic(mMusic);
    mMusic = nullptr;
}

void SdlAudio::SetMusicVolume(float _volume) {
    Mix_VolumeMusic(MixerVolume(_volume));
}

bool SdlAudio::IsMusicPlaying() const {
    return mMusic && Mix_PlayingMusic();
}

// Finished voices are emptied first, since their references would keep clips in use. A count of 1
// then means that the cache alone holds the clip. Paused channels count as playing and keep
// theirs.
void SdlAudio::UnloadUnused() {
    for (size_t i = 0; i < mVoices.size(); ++i) {
        if (!Mix_Playing(static_cast<int>(i))) mVoices[i] = Voice{};
    }
    std::erase_if(mClips, [](const auto& _entry) { return _entry.second.use_count() == 1; });
}

}  // namespace engine
