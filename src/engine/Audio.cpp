// Sound output: the shared instance and the silent back end.
#include "engine/Audio.h"

#include "engine/ResourceStore.h"

namespace engine {

namespace {
Audio* gMain = nullptr;

class NullClip final : public AudioClip {
public:
    explicit NullClip(std::string _path) : AudioClip(std::move(_path)) {}
};

// A silent voice stays busy for about half a second, like a short effect would.
constexpr int NULL_CLIP_FRAMES = 30;
}  // namespace

Audio& Audio::Main() {
    if (gMain == nullptr) {
        static NullAudio silent;
        gMain = &silent;
    }
    return *gMain;
}

void Audio::SetMain(Audio* _audio) { gMain = _audio; }

NullAudio::NullAudio(int _voices) : mVoices(static_cast<size_t>(_voices)) {}

AudioClipRef NullAudio::LoadClip(std::string_view _path) {
    if (!ResourceStore::Main().Find(_path, {".ogg", ".wav"})) return nullptr;
    return std::make_shared<NullClip>(std::string(_path));
}

int NullAudio::Play(const AudioClipRef& _clip, float _volume, bool _loop) {
    if (!_clip) return NO_VOICE;
    for (size_t i = 0; i < mVoices.size(); ++i) {
        if (!mVoices[i].busy) {
            mVoices[i] = Voice{true, _loop, _volume, NULL_CLIP_FRAMES};
            mPlays.push_back({_clip->Path(), _volume, _loop});
            return static_cast<int>(i);
        }
    }
    return NO_VOICE;
}

void NullAudio::Stop(int _voice) {
    if (_voice >= 0 && _voice < VoiceCount()) mVoices[static_cast<size_t>(_voice)].busy = false;
}

bool NullAudio::IsPlaying(int _voice) const {
    return _voice >= 0 && _voice < VoiceCount() && mVoices[static_cast<size_t>(_voice)].busy;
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
        if (voice.busy && !voice.loop && --voice.framesLeft <= 0) voice.busy = false;
    }
}

}  // namespace engine
