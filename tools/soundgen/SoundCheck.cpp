// The game's list of sounds and the measurements every sound file must pass.
#include "SoundCheck.h"

#include <algorithm>
#include <cmath>

#include "Synth.h"

namespace soundgen {

// Lists the sounds of the game and tests a sound file against the limits in the header. Problems
// drives the work: it reads one file, hands the samples to Analyse, and turns each measurement
// outside its limit into a line of text. Music is judged on its length and on the jump where the
// end meets the start, effects on their length and on how close to zero they begin and end.
// Analyse keeps no state and knows no limits.
const std::vector<SoundSpec>& Catalogue() {
    static const std::vector<SoundSpec> sounds = {
        {"se_card00", false},   {"se_upgrade00", false}, {"se_wrong00", false},  {"se_bt00", false},
        {"se_popup00", false},  {"se_coin00", false},    {"se_reward00", false}, {"chest00", false},
        {"se_rullet00", false}, {"se_whistle00", false}, {"bgm_town00", true},   {"bgm_ingame00", true},
    };
    return sounds;
}

// The music flag alone picks the extension, so a writer and a checker that both call this agree on
// the name on disk.
std::string FileName(const SoundSpec& _spec) {
    return _spec.name + (_spec.music ? ".ogg" : ".wav");
}

Measure Analyse(const Pcm& _pcm) {
    Measure m;
    const size_t frames = _pcm.Frames(), channels = static_cast<size_t>(_pcm.channels);
    // With no frames the defaults stay, and their -200 dB RMS lies below MIN_RMS_DB, so an empty
    // sound counts as silent.
    if (frames == 0 || _pcm.rate <= 0) return m;
    m.seconds = static_cast<double>(frames) / _pcm.rate;
    double peak = 0, sum = 0;
    for (float s : _pcm.samples) {
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
        sum += static_cast<double>(s) * s;
    }
    m.peakDb = GainToDb(peak);
    m.rmsDb = GainToDb(std::sqrt(sum / static_cast<double>(_pcm.samples.size())));
    if (frames < 2) return m;
    std::vector<float> steps;
    steps.reserve(_pcm.samples.size());
    // The steps keep the interleaved layout: entry i * channels + c is the jump from frame i to
    // frame i + 1 in channel c, giving frames - 1 entries per channel.
    for (size_t f = 1; f < frames; ++f) {
        for (size_t c = 0; c < channels; ++c) {
            steps.push_back(std::fabs(_pcm.samples[f * channels + c] - _pcm.samples[(f - 1) * channels + c]));
        }
    }
    for (size_t c = 0; c < channels; ++c) {
        m.wrapStep = std::max(
            m.wrapStep,
            static_cast<double>(std::fabs(_pcm.samples[c] - _pcm.samples[(frames - 1) * channels + c])));
    }
    // At 44100 Hz the window is 441 steps. Capping it at frames - 1 keeps the index frames - 2 - i
    // below from running under zero in a short sound.
    const size_t window = std::min(frames - 1, static_cast<size_t>(SEAM_WINDOW * _pcm.rate));
    for (size_t c = 0; c < channels; ++c) {
        for (size_t i = 0; i < window; ++i) {
            m.seamStep = std::max(m.seamStep, static_cast<double>(steps[i * channels + c]));
            m.seamStep = std::max(m.seamStep, static_cast<double>(steps[(frames - 2 - i) * channels + c]));
        }
    }
    // nth_element reorders the steps, so this must come after the seam loop, which finds them by
    // position. The second call can work on the shuffled list because a percentile depends only on
    // the values; 0.5 of 101 entries picks index 50.
    auto percentile = [&](double _p) {
        auto at = steps.begin() + static_cast<std::ptrdiff_t>(_p * static_cast<double>(steps.size() - 1));
        std::nth_element(steps.begin(), at, steps.end());
        return static_cast<double>(*at);
    };
    m.stepP99 = percentile(0.99);
    m.stepMedian = percentile(0.5);
    return m;
}

std::vector<std::string> Problems(const SoundSpec& _spec, const std::filesystem::path& _file,
                                  Measure* _measure) {
    std::vector<std::string> problems;
    const auto pcm = ReadAudio(_file);
    // An unreadable file ends here with *_measure untouched, so the caller keeps the values it
    // passed in.
    if (!pcm) return {_file.filename().string() + ": missing or unreadable"};
    const Measure m = Analyse(*pcm);
    if (_measure) *_measure = m;
    const std::string name = _file.filename().string();
    if (pcm->rate != SAMPLE_RATE) problems.push_back(name + ": sample rate " + std::to_string(pcm->rate));
    if (m.rmsDb < MIN_RMS_DB)
        problems.push_back(name + ": silent (RMS " + std::to_string(m.rmsDb) + " dBFS)");
    if (m.peakDb >= MAX_PEAK_DB) problems.push_back(name + ": peak " + std::to_string(m.peakDb) + " dBFS");
    // The ends of a loop need to meet each other, not zero. With a seamStep of 0.02, a wrapStep up
    // to 0.03 passes.
    if (_spec.music) {
        if (m.seconds < MIN_MUSIC_SECONDS || m.seconds > MAX_MUSIC_SECONDS) {
            problems.push_back(name + ": loop of " + std::to_string(m.seconds) + " s");
        }
        // A click at the seam is a step far larger than the music's own steps beside it.
        if (m.wrapStep > SEAM_TOLERANCE * m.seamStep) {
            problems.push_back(name + ": step at the loop point " + std::to_string(m.wrapStep) +
                               " against steps of at most " + std::to_string(m.seamStep) + " around it");
        }
    } else {
        if (m.seconds > MAX_EFFECT_SECONDS)
            problems.push_back(name + ": effect of " + std::to_string(m.seconds) + " s");
        // An effect that starts or stops away from zero clicks.
        const double edge = std::max(std::fabs(pcm->samples.front()), std::fabs(pcm->samples.back()));
        if (edge > MAX_EDGE) problems.push_back(name + ": starts or ends at " + std::to_string(edge));
    }
    return problems;
}

}  // namespace soundgen
