// The game's sound effects: soft paper taps for cards, small bells for rewards, a gentle refusal.
#include "Effects.h"

#include <cmath>

#include "Synth.h"

namespace soundgen {

namespace {

// Bell-like partials: a clear fundamental, a faint octave, a short metallic edge.
const std::vector<Partial> BELL = {
    {1.0, 1.0, 0.45}, {2.0, 0.28, 0.22}, {3.01, 0.10, 0.10}, {4.2, 0.05, 0.05}};
const std::vector<Partial> COIN = {
    {1.0, 1.0, 0.20}, {2.0, 0.30, 0.10}, {2.76, 0.18, 0.07}, {5.4, 0.06, 0.03}};
const std::vector<Partial> MARIMBA = {{1.0, 1.0, 0.28}, {4.0, 0.16, 0.05}, {9.9, 0.03, 0.015}};

void LowPassAll(std::vector<float>& _samples, double _hz) {
    Biquad filter;
    filter.LowPass(_hz);
    for (float& s : _samples) s = static_cast<float>(filter.Process(s));
}

// A card laid on felt: a brush of paper and a faint body thump.
void AddCardTap(std::vector<float>& _out, Noise& _noise, double _start, double _amp) {
    AddNoiseBurst(_out, _noise, _start, 2600, 0.8, _amp, 0.0015, 0.016, 0.10);
    AddNoiseBurst(_out, _noise, _start + 0.011, 1700, 1.0, 0.5 * _amp, 0.002, 0.022, 0.10);
    AddStruck(_out, _start, 170, 0.05 * _amp, {{1.0, 1.0, 0.02}}, 0.002, 0.08);
}

std::vector<float> Card() {
    Noise noise(101);
    std::vector<float> out;
    AddCardTap(out, noise, 0.0, 1.0);
    out.resize(static_cast<size_t>(Samples(0.13)), 0.0f);
    LowPassAll(out, 7000);
    Finish(out, -7);
    return out;
}

// A card reaching its foundation: the tap, then two rising marimba notes.
std::vector<float> Upgrade() {
    Noise noise(202);
    std::vector<float> out;
    AddCardTap(out, noise, 0.0, 0.6);
    AddStruck(out, 0.02, MidiToHz(81), 0.35, MARIMBA, 0.002, 0.45);  // A5
    AddStruck(out, 0.09, MidiToHz(88), 0.35, MARIMBA, 0.002, 0.42);  // E6
    LowPassAll(out, 9000);
    Finish(out, -6);
    return out;
}

// A refused move: two low, round notes stepping down; no buzz, no edge.
std::vector<float> Wrong() {
    std::vector<float> out;
    const std::vector<Partial> soft = {{1.0, 1.0, 0.07}, {3.0, 0.08, 0.04}, {5.0, 0.02, 0.03}};
    AddStruck(out, 0.00, MidiToHz(57), 0.5, soft, 0.006, 0.12);  // A3
    AddStruck(out, 0.12, MidiToHz(53), 0.5, soft, 0.006, 0.17);  // F3
    LowPassAll(out, 1800);
    Finish(out, -8);
    return out;
}

// A button: a short wooden pop whose pitch falls quickly.
std::vector<float> Button() {
    Noise noise(303);
    std::vector<float> out(static_cast<size_t>(Samples(0.07)), 0.0f);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double hz = 620 + 520 * std::exp(-t / 0.008);
        phase += 2 * PI * hz / SAMPLE_RATE;
        out[i] = static_cast<float>(std::sin(phase) * Strike(t, 0.0008, 0.012));
    }
    AddNoiseBurst(out, noise, 0, 3500, 1.2, 0.15, 0.0005, 0.003, 0.02);
    LowPassAll(out, 8000);
    Finish(out, -7);
    return out;
}

// A popup: air rising through a sweeping band, landing on a soft bloop.
std::vector<float> Popup() {
    Noise noise(404);
    const double length = 0.34;
    std::vector<float> out(static_cast<size_t>(Samples(length)), 0.0f);
    Biquad band;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        if (i % 32 == 0) band.BandPass(450 * std::pow(6.0, std::min(1.0, t / 0.22)), 1.4);
        out[i] = static_cast<float>(band.Process(noise.Next()) * Swell(t, 0.13, 0.18, length));
    }
    std::vector<float> bloop;
    AddStruck(bloop, 0.12, MidiToHz(76), 0.12, {{1.0, 1.0, 0.06}, {2.0, 0.2, 0.03}}, 0.004, 0.2);
    for (size_t i = 0; i < bloop.size() && i < out.size(); ++i) out[i] += bloop[i];
    LowPassAll(out, 7000);
    Finish(out, -7);
    return out;
}

// Gold collected: two bright tings a fourth apart.
std::vector<float> Coin() {
    Noise noise(505);
    std::vector<float> out;
    AddStruck(out, 0.00, MidiToHz(91), 0.5, COIN, 0.001, 0.45);   // G6
    AddStruck(out, 0.075, MidiToHz(96), 0.5, COIN, 0.001, 0.50);  // C7
    AddNoiseBurst(out, noise, 0.0, 6000, 1.5, 0.06, 0.0005, 0.004, 0.02);
    AddNoiseBurst(out, noise, 0.075, 6000, 1.5, 0.06, 0.0005, 0.004, 0.02);
    LowPassAll(out, 11000);
    Finish(out, -6);
    return out;
}

// A reward: a rising major arpeggio of bells with a few late glints.
std::vector<float> Reward() {
    Noise noise(606);
    std::vector<float> out;
    const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        AddStruck(out, 0.085 * i, MidiToHz(notes[i]), 0.3, BELL, 0.002, 1.05 - 0.085 * i);
    }
    const int glints[] = {96, 100, 103, 108};  // C7 E7 G7 C8
    for (int i = 0; i < 5; ++i) {
        AddStruck(out, 0.34 + 0.09 * i + 0.02 * noise.Unit(), MidiToHz(glints[noise.Below(4)]), 0.05,
                  {{1.0, 1.0, 0.08}}, 0.002, 0.3);
    }
    LowPassAll(out, 12000);
    Finish(out, -5);
    return out;
}

// A chest: a wooden lid knock, then a small shimmer climbing out of it.
std::vector<float> Chest() {
    Noise noise(707);
    std::vector<float> out;
    AddStruck(out, 0.0, 110, 0.6, {{1.0, 1.0, 0.07}, {2.03, 0.4, 0.04}, {3.9, 0.1, 0.02}}, 0.002, 0.3);
    AddNoiseBurst(out, noise, 0.0, 600, 0.9, 0.5, 0.002, 0.035, 0.2);
    const int climb[] = {84, 86, 88, 91, 93, 96};  // C6 D6 E6 G6 A6 C7
    for (int i = 0; i < 6; ++i) {
        AddStruck(out, 0.14 + 0.07 * i, MidiToHz(climb[i]), 0.12 + 0.02 * i, BELL, 0.002, 0.9 - 0.07 * i);
    }
    LowPassAll(out, 11000);
    Finish(out, -5);
    return out;
}

// One tick of the lucky wheel's pointer: tiny, dry, and quiet, since it repeats quickly.
std::vector<float> WheelTick() {
    Noise noise(808);
    std::vector<float> out;
    AddNoiseBurst(out, noise, 0, 3800, 2.0, 1.0, 0.0004, 0.003, 0.03);
    AddStruck(out, 0, 2200, 0.25, {{1.0, 1.0, 0.006}}, 0.0005, 0.035);
    Finish(out, -11);
    return out;
}

// A building finished: a cheerful two-note whistle with a little vibrato.
std::vector<float> Whistle() {
    Noise noise(909);
    const double length = 0.78;
    std::vector<float> out(static_cast<size_t>(Samples(length)), 0.0f);
    Biquad breath;
    breath.BandPass(2600, 1.5);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        double hz, gain;
        if (t < 0.30) {  // first note glides up a fourth
            hz = MidiToHz(79) * std::pow(2.0, 5.0 / 12.0 * std::min(1.0, t / 0.12));
            gain = Swell(t, 0.02, 0.05, 0.30);
        } else {  // second note scoops into the octave above the start
            const double u = t - 0.33;
            hz = MidiToHz(91) * std::pow(2.0, -1.0 / 12.0 * std::exp(-std::max(0.0, u) / 0.03));
            hz *= 1.0 + 0.012 * std::sin(2 * PI * 6.0 * std::max(0.0, u - 0.08)) * std::min(1.0, u / 0.2);
            gain = Swell(u, 0.02, 0.12, length - 0.33);
        }
        phase += 2 * PI * hz / SAMPLE_RATE;
        const double tone = std::sin(phase) + 0.06 * std::sin(2 * phase);
        out[i] = static_cast<float>(gain * (tone + 0.05 * breath.Process(noise.Next())));
    }
    LowPassAll(out, 6000);
    Finish(out, -12);  // a held tone sounds louder than a struck one at the same peak
    return out;
}

}  // namespace

std::vector<Effect> MakeEffects() {
    return {
        {"se_card00", Card()},       {"se_upgrade00", Upgrade()}, {"se_wrong00", Wrong()},
        {"se_bt00", Button()},       {"se_popup00", Popup()},     {"se_coin00", Coin()},
        {"se_reward00", Reward()},   {"chest00", Chest()},        {"se_rullet00", WheelTick()},
        {"se_whistle00", Whistle()},
    };
}

}  // namespace soundgen
