// The game's list of sounds and the measurements every sound file must pass.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "AudioFile.h"

namespace soundgen {

struct SoundSpec {
    std::string name;  // "se_card00" is played as "Sound/se_card00"
    bool music;        // music loops forever; effects play once
};

// Every sound the game plays, in the order they are made.
const std::vector<SoundSpec>& Catalogue();
// File name of a sound: effects are WAV, music is Ogg Vorbis.
std::string FileName(const SoundSpec& _spec);

struct Measure {
    double seconds = 0;
    double peakDb = -200;
    double rmsDb = -200;
    // Largest step between the last frame and the first; the largest step between neighbours within
    // SEAM_WINDOW of the seam on either side; the 99th percentile and median of all neighbour steps.
    double wrapStep = 0;
    double seamStep = 0;
    double stepP99 = 0;
    double stepMedian = 0;
};

Measure Analyse(const Pcm& _pcm);

constexpr double MAX_PEAK_DB = -1.0;
constexpr double MIN_RMS_DB = -45.0;
constexpr double MAX_EFFECT_SECONDS = 2.0;
constexpr double MIN_MUSIC_SECONDS = 30.0;
constexpr double MAX_MUSIC_SECONDS = 90.0;
constexpr double SEAM_WINDOW = 0.010;  // seconds
// The seam may step a little more than the music around it does, never much more: a click does.
constexpr double SEAM_TOLERANCE = 1.5;
constexpr double MAX_EDGE = 0.01;  // first and last sample of an effect

// What is wrong with one sound file; empty when it passes.
std::vector<std::string> Problems(const SoundSpec& _spec, const std::filesystem::path& _file,
                                  Measure* _measure);

}  // namespace soundgen
