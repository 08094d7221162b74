// The effect shortcut: rapid repeats of one effect start once per quarter of its length.
#pragma once

#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
}

namespace Util {

// The effect "Sound/{_name}", unless it already plays and is short of a quarter of its length.
void PlaySoundEff(std::string_view _name, float _volume);
void PlaySoundEff(const std::shared_ptr<engine::AudioClip>& _clip, float _volume);

}  // namespace Util
