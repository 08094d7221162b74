// Building blocks of the sound maker: noise, filters, envelopes and struck voices.
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// Turns pitches, decibels and times into mono sample buffers. The Add functions convert a start
// and length in seconds to sample positions, enlarge the buffer if needed and add their voice to
// what is already there, so voices may overlap. The envelopes and filters work one sample at a
// time. Finish belongs after the last voice, because it sets the level from the loudest sample of
// the whole mix.
double MidiToHz(double _note) {
    return 440.0 * std::pow(2.0, (_note - 69.0) / 12.0);
}
double DbToGain(double _db) {
    return std::pow(10.0, _db / 20.0);
}
// Zero has no logarithm, so silence gets a floor of -200 dB, the same value an untouched Measure
// holds.
double GainToDb(double _gain) {
    return _gain > 0 ? 20.0 * std::log10(_gain) : -200.0;
}

// The shift leaves 53 bits, 0 to 2^53 - 1; dividing by 2^52 gives [0, 2), and subtracting 1 gives
// [-1, 1). A zero state would stay zero for good, which is why the constructor replaces a zero
// seed.
double Noise::Next() {
    mState ^= mState >> 12;
    mState ^= mState << 25;
    mState ^= mState >> 27;
    const uint64_t bits = (mState * 0x2545F4914F6CDD1Dull) >> 11;
    return static_cast<double>(bits) / static_cast<double>(1ull << 52) - 1.0;
}

// Dividing by _a0 here spares Process a division per sample. The history is left alone, so a
// filter can be retuned while it runs.
void Biquad::Set(double _b0, double _b1, double _b2, double _a0, double _a1, double _a2) {
    mB0 = _b0 / _a0;
    mB1 = _b1 / _a0;
    mB2 = _b2 / _a0;
    mA1 = _a1 / _a0;
    mA2 = _a2 / _a0;
}

// The coefficients give a gain of 1 at 0 Hz. A larger _q makes alpha smaller and the filter more
// resonant around _hz.
void Biquad::LowPass(double _hz, double _q) {
    const double w = 2 * PI * _hz / SAMPLE_RATE, c = std::cos(w), alpha = std::sin(w) / (2 * _q);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::HighPass(double _hz, double _q) {
    const double w = 2 * PI * _hz / SAMPLE_RATE, c = std::cos(w), alpha = std::sin(w) / (2 * _q);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

// The numerator sums to zero, which blocks a constant offset, and the gain at _hz itself is 1
// whatever _q is.
void Biquad::BandPass(double _hz, double _q) {
    const double w = 2 * PI * _hz / SAMPLE_RATE, c = std::cos(w), alpha = std::sin(w) / (2 * _q);
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

double Biquad::Process(double _x) {
    const double y = mB0 * _x + mB1 * mX1 + mB2 * mX2 - mA1 * mY1 - mA2 * mY2;
    // The older value moves on before the newer one overwrites it; swapping these lines would lose
    // a sample of history.
    mX2 = mX1;
    mX1 = _x;
    mY2 = mY1;
    mY1 = y;
    return y;
}

// Reaches 1 at _attack and about 0.37 one _tau later. An _attack of 0 skips the division, since _t
// is not negative by then.
double Strike(double _t, double _attack, double _tau) {
    if (_t < 0) return 0;
    if (_t < _attack) return _t / _attack;
    return std::exp(-(_t - _attack) / _tau);
}

// Squaring the sine gives 0.5 halfway through the rise. A fall and a rise of equal length that
// overlap exactly add up to 1. If attack and release overlap within one swell, both factors apply.
double Swell(double _t, double _attack, double _release, double _length) {
    if (_t < 0 || _t >= _length) return 0;
    double gain = 1;
    if (_t < _attack) gain = std::sin(0.5 * PI * _t / _attack);
    const double left = _length - _t;
    if (left < _release) gain *= std::sin(0.5 * PI * left / _release);
    return gain * gain;
}

static void Grow(std::vector<float>& _out, size_t _size) {
    if (_out.size() < _size) _out.resize(_size, 0.0f);
}

void AddStruck(std::vector<float>& _out, double _start, double _hz, double _amp,
               const std::vector<Partial>& _partials, double _attack, double _length) {
    const int first = Samples(_start), count = Samples(_length);
    Grow(_out, static_cast<size_t>(first + count));
    // A few milliseconds of fade at the end so a cut-off tone never clicks.
    const double fade = 0.005;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        double v = 0;
        // Time counts from the strike, so each sine starts at phase zero, and each partial fades
        // at its own rate.
        for (const auto& p : _partials) {
            v += p.gain * Strike(t, _attack, p.tau) * std::sin(2 * PI * _hz * p.ratio * t);
        }
        // Stays at 1 until the last 5 ms; 2 ms before the end it is 0.4.
        const double tail = std::min(1.0, (_length - t) / fade);
        _out[static_cast<size_t>(first + i)] += static_cast<float>(_amp * v * tail);
    }
}

void AddNoiseBurst(std::vector<float>& _out, Noise& _noise, double _start, double _hz, double _q, double _amp,
                   double _attack, double _tau, double _length) {
    const int first = Samples(_start), count = Samples(_length);
    Grow(_out, static_cast<size_t>(first + count));
    // Each burst starts with an empty filter history, but the noise source is shared and moves on
    // by count draws, so the order of bursts changes the samples.
    Biquad filter;
    filter.BandPass(_hz, _q);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double v = filter.Process(_noise.Next()) * Strike(t, _attack, _tau);
        _out[static_cast<size_t>(first + i)] += static_cast<float>(_amp * v);
    }
}

double Peak(const std::vector<float>& _samples) {
    double peak = 0;
    for (float s : _samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

void Finish(std::vector<float>& _samples, double _peakDb, int _channels) {
    const double peak = Peak(_samples);
    if (peak <= 0) return;
    // For a target of -20 dB the gain is 0.1, so a peak of 0.5 gives a scale of 0.2.
    const double scale = DbToGain(_peakDb) / peak;
    for (float& s : _samples) s = static_cast<float>(s * scale);
    const size_t frames = _samples.size() / static_cast<size_t>(_channels);
    const size_t fade = std::min(frames, static_cast<size_t>(Samples(0.004)));
    // Here i counts back from the end: the last frame gets gain 0 and stops on exact zero. The
    // fade spans 176 frames, or the whole buffer if that is shorter.
    for (size_t i = 0; i < fade; ++i) {
        const double gain = static_cast<double>(i) / static_cast<double>(fade);
        for (int c = 0; c < _channels; ++c) {
            _samples[(frames - 1 - i) * static_cast<size_t>(_channels) + static_cast<size_t>(c)] *=
                static_cast<float>(gain);
        }
    }
}

}  // namespace soundgen
