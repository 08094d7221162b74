// Reading and writing the sound files: 16-bit WAV and Ogg Vorbis.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace soundgen {

struct Pcm {
    int channels = 1;
    int rate = 0;
    std::vector<float> samples;  // interleaved, -1..1
    size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
};

void WriteWav(const std::filesystem::path& _file, const Pcm& _pcm);
// Vorbis at the given quality (-0.1..1); LOOPSTART/LOOPLENGTH tags are written when _loop is set.
void WriteOgg(const std::filesystem::path& _file, const Pcm& _pcm, float _quality, bool _loop);
// A .wav or .ogg file decoded to floats; nothing when it cannot be read.
std::optional<Pcm> ReadAudio(const std::filesystem::path& _file);

}  // namespace soundgen
