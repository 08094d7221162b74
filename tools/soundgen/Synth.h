// Building blocks of the sound maker: a seeded noise source, filters, envelopes and voices.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int SAMPLE_RATE = 44100;
constexpr double PI = 3.14159265358979323846;

inline int Samples(double _seconds) {
    return static_cast<int>(_seconds * SAMPLE_RATE + 0.5);
}
double MidiToHz(double _note);
double DbToGain(double _db);
double GainToDb(double _gain);

// xorshift64*: the same numbers on every machine, unlike the standard distributions.
class Noise {
public:
    explicit Noise(uint64_t _seed) : mState(_seed ? _seed : 0x9E3779B97F4A7C15ull) {}
    double Next();  // uniform in [-1, 1)
    double Unit() { return 0.5 * (Next() + 1.0); }
    int Below(int _n) { return static_cast<int>(Unit() * _n) % _n; }

private:
    uint64_t mState;
};

// RBJ cookbook biquad.
class Biquad {
public:
    void LowPass(double _hz, double _q = 0.7071);
    void HighPass(double _hz, double _q = 0.7071);
    void BandPass(double _hz, double _q);
    double Process(double _x);

private:
    void Set(double _b0, double _b1, double _b2, double _a0, double _a1, double _a2);
    double mB0 = 1, mB1 = 0, mB2 = 0, mA1 = 0, mA2 = 0;
    double mX1 = 0, mX2 = 0, mY1 = 0, mY2 = 0;
};

// Linear attack, then exponential decay with time constant _tau; 0 before the start.
double Strike(double _t, double _attack, double _tau);
// Smooth rise over _attack, hold, smooth fall over _release ending at _length.
double Swell(double _t, double _attack, double _release, double _length);

// One partial of a struck or plucked tone: frequency ratio, gain and decay time constant.
struct Partial {
    double ratio;
    double gain;
    double tau;
};

// Adds a struck tone (sum of decaying partials) to a mono buffer, growing it as needed.
void AddStruck(std::vector<float>& _out, double _start, double _hz, double _amp,
               const std::vector<Partial>& _partials, double _attack, double _length);
// Adds a noise burst through a band-pass filter with a strike envelope.
void AddNoiseBurst(std::vector<float>& _out, Noise& _noise, double _start, double _hz, double _q, double _amp,
                   double _attack, double _tau, double _length);

// Scales a buffer so its peak sits at _peakDb dBFS; ends it with a short fade so it stops on zero.
void Finish(std::vector<float>& _samples, double _peakDb, int _channels = 1);
double Peak(const std::vector<float>& _samples);

}  // namespace soundgen
