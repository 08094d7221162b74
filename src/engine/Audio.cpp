// Sound output: the shared instance and the silent back end.
#include "engine/Audio.h"

#include "engine/ResourceStore.h"

namespace engine {

namespace {
Audio* gMain = nullptr;

// A silent clip lasts about half a second, like a short effect would.
class NullClip final : public AudioClip {
public:
    explicit NullClip(std::string _path)
        : AudioClip(std::move(_path), static_cast<float>(NullAudio::NULL_CLIP_FRAMES) /
                                          static_cast<float>(NullAudio::TICKS_PER_SECOND)) {}
};
}  // namespace

Audio& Audio::Main() {
    if (gMain == nullptr) {
        static NullAudio silent;
        gMain = &silent;
    }
    return *gMain;
}

void Audio::SetMain(Audio* _audio) {
    gMain = _audio;
}

NullAudio::NullAudio(int _voices) : mVoices(static_cast<size_t>(_voices)) {}

AudioClipRef NullAudio::LoadClip(std::string_view _path) {
    if (!ResourceStore::Main().Find(_path, {".ogg", ".wav"})) return nullptr;
    return std::make_shared<NullClip>(std::string(_path));
}

AudioClipRef NullAudio::LoadFile(const std::filesystem::path& _file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(_file, error)) return nullptr;
    return std::make_shared<NullClip>(_file.string());
}

int NullAudio::Play(const AudioClipRef& _clip, float _volume, bool _loop) {
    if (!_clip) return NO_VOICE;
    for (size_t i = 0; i < mVoices.size(); ++i) {
        if (!mVoices[i].busy) {
            mVoices[i] = Voice{true, _loop, false, _volume, 0};
            mPlays.push_back({_clip->Path(), _volume, _loop});
            return static_cast<int>(i);
        }
    }
    return NO_VOICE;
}

const NullAudio::Voice* NullAudio::Find(int _voice) const {
    if (_voice < 0 || _voice >= VoiceCount()) return nullptr;
    return &mVoices[static_cast<size_t>(_voice)];
}

void NullAudio::Stop(int _voice) {
    if (Find(_voice)) mVoices[static_cast<size_t>(_voice)] = Voice{};
}

bool NullAudio::IsPlaying(int _voice) const {
    const Voice* voice = Find(_voice);
    return voice && voice->busy && !voice->paused;
}

void NullAudio::Pause(int _voice) {
    if (IsPlaying(_voice)) mVoices[static_cast<size_t>(_voice)].paused = true;
}

void NullAudio::Resume(int _voice) {
    if (Find(_voice)) mVoices[static_cast<size_t>(_voice)].paused = false;
}

bool NullAudio::IsPaused(int _voice) const {
    const Voice* voice = Find(_voice);
    return voice && voice->busy && voice->paused;
}

float NullAudio::Position(int _voice) const {
    const Voice* voice = Find(_voice);
    if (!voice || !voice->busy) return 0;
    const int frame = voice->loop ? voice->framesPlayed % NULL_CLIP_FRAMES : voice->framesPlayed;
    return static_cast<float>(frame) / static_cast<float>(TICKS_PER_SECOND);
}

void NullAudio::SetVolume(int _voice, float _volume) {
    if (_voice >= 0 && _voice < VoiceCount()) mVoices[static_cast<size_t>(_voice)].volume = _volume;
}

float NullAudio::VoiceVolume(int _voice) const {
    if (_voice < 0 || _voice >= VoiceCount()) return 0;
    return mVoices[static_cast<size_t>(_voice)].volume;
}

bool NullAudio::PlayMusic(std::string_view _path, float _volume, bool /*_loop*/) {
    if (!ResourceStore::Main().Find(_path, {".ogg", ".wav"})) return false;
    mMusic = std::string(_path);
    mMusicVolume = _volume;
    return true;
}

void NullAudio::Tick() {
    for (auto& voice : mVoices) {
        if (!voice.busy || voice.paused) continue;
        if (++voice.framesPlayed >= NULL_CLIP_FRAMES && !voice.loop) voice = Voice{};
    }
}

}  // namespace engine
