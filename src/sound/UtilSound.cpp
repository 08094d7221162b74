// The effect shortcut of the small helpers: buttons and popups play through it.
#include <fmt/format.h>

#include "sound/SndMgr.h"
#include "sound/UtilSound.h"

namespace {
// Share of a clip's length before the same effect may start again.
constexpr float REPEAT_LIMIT = 0.25f;
}  // namespace

void Util::PlaySoundEff(std::string_view _name, float _volume) {
    SndMgr* snd = SndMgr::Instance();
    if (snd->IsPlayingEff(_name, REPEAT_LIMIT)) return;
    snd->PlayEff(fmt::format("Sound/{0}", _name), _volume, false);
}

void Util::PlaySoundEff(const std::shared_ptr<engine::AudioClip>& _clip, float _volume) {
    SndMgr* snd = SndMgr::Instance();
    if (snd->IsPlayingEff(SndMgr::ClipName(_clip), REPEAT_LIMIT)) return;
    snd->PlayEff(_clip, _volume, false);
}
