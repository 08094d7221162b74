// The two music loops. Every note is written into a ring the length of the loop, so a note still
// ringing at the end continues at the start and the file wraps round without a seam.
#include "Music.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "Synth.h"

namespace soundgen {

namespace {

constexpr int BEATS_PER_BAR = 4;
// Music sits under the effects; the encoder may add a few tenths of a dB to the peak.
constexpr double MUSIC_PEAK_DB = -5.0;

struct Chord {
    int bass;                  // MIDI note of the bass
    std::vector<int> voicing;  // MIDI notes of the pad
};

// A voice: the sample at time t of a note of frequency hz held for dur seconds.
using Voice = std::function<double(double t, double hz, double dur)>;

class Ring {
public:
    explicit Ring(int _frames)
        : mFrames(_frames), mLeft(static_cast<size_t>(_frames)), mRight(mLeft.size()) {}

    // A note starting at sample _start, held _dur seconds, then _tail seconds of release.
    void AddNote(int _start, double _hz, double _dur, double _tail, double _amp, double _pan,
                 const Voice& _voice) {
        const int count = Samples(_dur + _tail);
        const double left = std::cos(0.25 * PI * (1 + _pan)), right = std::sin(0.25 * PI * (1 + _pan));
        for (int i = 0; i < count; ++i) {
            const double v = _amp * _voice(static_cast<double>(i) / SAMPLE_RATE, _hz, _dur);
            const size_t at = static_cast<size_t>((_start + i) % mFrames);
            mLeft[at] += v * left;
            mRight[at] += v * right;
        }
    }

    // Echoes of a darkened mono sum, read round the ring: a small room that also wraps.
    void AddRoom() {
        std::vector<double> send(mLeft.size());
        Biquad dark;
        dark.LowPass(3500);
        for (int pass = 0; pass < 2; ++pass) {  // the first pass settles the filter on the ring's end
            for (size_t i = 0; i < send.size(); ++i) send[i] = dark.Process(0.5 * (mLeft[i] + mRight[i]));
        }
        struct Tap {
            double seconds, gain;
        };
        const Tap left[] = {{0.083, 0.22}, {0.171, 0.17}, {0.263, 0.12}, {0.389, 0.08}, {0.547, 0.05}};
        const Tap right[] = {{0.097, 0.22}, {0.157, 0.16}, {0.281, 0.12}, {0.411, 0.08}, {0.571, 0.05}};
        std::vector<double> wetL(send.size()), wetR(send.size());
        for (size_t i = 0; i < send.size(); ++i) {
            for (const Tap& t : left) wetL[i] += t.gain * send[Back(i, t.seconds)];
            for (const Tap& t : right) wetR[i] += t.gain * send[Back(i, t.seconds)];
        }
        for (size_t i = 0; i < send.size(); ++i) {
            mLeft[i] += wetL[i];
            mRight[i] += wetR[i];
        }
    }

    std::vector<float> Interleaved() const {
        std::vector<float> out(mLeft.size() * 2);
        for (size_t i = 0; i < mLeft.size(); ++i) {
            out[2 * i] = static_cast<float>(mLeft[i]);
            out[2 * i + 1] = static_cast<float>(mRight[i]);
        }
        return out;
    }

private:
    size_t Back(size_t _i, double _seconds) const {
        const int64_t at = static_cast<int64_t>(_i) - Samples(_seconds);
        return static_cast<size_t>((at % mFrames + mFrames) % mFrames);
    }

    int mFrames;
    std::vector<double> mLeft, mRight;
};

double Release(double _t, double _dur, double _release) {
    if (_t <= _dur) return 1;
    const double u = (_t - _dur) / _release;
    return u >= 1 ? 0 : 0.5 * (1 + std::cos(PI * u));
}

double Sine(double _hz, double _t) {
    return std::sin(2 * PI * _hz * _t);
}

// Slow, slightly detuned sines: a soft string-like bed.
double Pad(double _t, double _hz, double _dur) {
    const double attack = 0.45;
    const double rise = _t < attack ? std::sin(0.5 * PI * _t / attack) : 1.0;
    const double v = (Sine(_hz * 0.9975, _t) + Sine(_hz, _t) + Sine(_hz * 1.0025, _t)) / 3 +
                     0.18 * Sine(2 * _hz, _t) + 0.05 * Sine(3 * _hz, _t);
    return v * rise * rise * Release(_t, _dur, 0.8);
}

// Two-operator FM with a fading index: a mellow electric piano.
double Keys(double _t, double _hz, double _dur) {
    const double index = 1.1 * std::exp(-_t / 0.22) + 0.12;
    const double v =
        std::sin(2 * PI * _hz * _t + index * Sine(_hz, _t)) + 0.08 * Sine(4 * _hz, _t) * std::exp(-_t / 0.05);
    return v * Strike(_t, 0.003, 0.9) * Release(_t, _dur, 0.15);
}

double Bass(double _t, double _hz, double _dur) {
    const double v = Sine(_hz, _t) + 0.25 * Sine(2 * _hz, _t) + 0.06 * Sine(3 * _hz, _t);
    return v * Strike(_t, 0.01, 1.1) * Release(_t, _dur, 0.09);
}

// Struck bar with a gentle tremolo: the town's melody.
double Vibes(double _t, double _hz, double _dur) {
    const double v = Sine(_hz, _t) * std::exp(-_t / 1.1) + 0.12 * Sine(4 * _hz, _t) * std::exp(-_t / 0.08);
    const double tremolo = 1 - 0.12 * (1 - std::cos(2 * PI * 4.5 * _t));
    return v * tremolo * Strike(_t, 0.002, 1e9) * Release(_t, _dur, 0.25);
}

// Small bell: the table's melody.
double Celesta(double _t, double _hz, double _dur) {
    const double v = Sine(_hz, _t) * std::exp(-_t / 0.6) + 0.22 * Sine(2 * _hz, _t) * std::exp(-_t / 0.25) +
                     0.05 * Sine(3 * _hz, _t) * std::exp(-_t / 0.1);
    return v * Strike(_t, 0.002, 1e9) * Release(_t, _dur, 0.2);
}

// Brushed shaker: high noise; each hit is its own seeded burst.
void AddShaker(Ring& _ring, int _start, double _amp, uint64_t _seed) {
    Noise noise(_seed);
    Biquad high;
    high.HighPass(6500);
    _ring.AddNote(_start, 0, 0.06, 0.0, _amp, 0.3, [&](double t, double, double) {
        return high.Process(noise.Next()) * Strike(t, 0.004, 0.018);
    });
}

bool Contains(const std::vector<int>& _v, int _x) {
    return std::find(_v.begin(), _v.end(), _x) != _v.end();
}

// Melody notes allowed over a chord: its tones, and scale tones at least a whole step from all of them.
std::vector<int> MelodyPool(const Chord& _chord, const std::vector<int>& _scale, int _low, int _high,
                            bool _chordOnly) {
    std::vector<int> classes;
    for (int n : _chord.voicing) classes.push_back(n % 12);
    classes.push_back(_chord.bass % 12);
    std::vector<int> pool;
    for (int n = _low; n <= _high; ++n) {
        const int pc = n % 12;
        if (Contains(classes, pc)) {
            pool.push_back(n);
            continue;
        }
        if (_chordOnly || !Contains(_scale, pc)) continue;
        bool clash = false;
        for (int c : classes) clash |= (pc - c + 12) % 12 == 1 || (c - pc + 12) % 12 == 1;
        if (!clash) pool.push_back(n);
    }
    return pool;
}

// Picks the next melody note near the last one, small steps more likely than leaps.
int NextNote(Noise& _noise, const std::vector<int>& _pool, int _last) {
    double total = 0;
    std::vector<double> weights;
    for (int n : _pool) {
        const int step = std::abs(n - _last);
        const double w = step > 7 ? 0.0 : (step == 0 ? 0.3 : 1.0 / step);
        weights.push_back(w);
        total += w;
    }
    double pick = _noise.Unit() * total;
    for (size_t i = 0; i < _pool.size(); ++i) {
        pick -= weights[i];
        if (pick <= 0 && weights[i] > 0) return _pool[i];
    }
    return _last;
}

struct Rhythm {
    std::vector<std::pair<double, double>> notes;  // beat within the bar, length in beats
};

struct Song {
    std::string name;
    int beatSamples;
    std::vector<Chord> chords;  // one per bar
    std::vector<int> scale;     // pitch classes
    std::vector<Rhythm> rhythms;
    int melodyLow, melodyHigh;
    uint64_t seed;
};

// Melody: one rhythm per bar of a four-bar phrase, kept for the whole piece so phrases answer each other.
void AddMelody(Ring& _ring, const Song& _song, const Voice& _voice, double _amp) {
    Noise noise(_song.seed);
    const double beat = static_cast<double>(_song.beatSamples) / SAMPLE_RATE;
    std::vector<int> phraseRhythm(4);
    for (int& r : phraseRhythm) r = noise.Below(static_cast<int>(_song.rhythms.size()));
    int last = (_song.melodyLow + _song.melodyHigh) / 2;
    for (size_t bar = 0; bar < _song.chords.size(); ++bar) {
        const bool phraseEnd = bar % 4 == 3;
        const Rhythm& rhythm = _song.rhythms[static_cast<size_t>(phraseRhythm[bar % 4])];
        for (size_t n = 0; n < rhythm.notes.size(); ++n) {
            const auto [at, len] = rhythm.notes[n];
            const bool strong = std::fmod(at, 2.0) == 0.0;
            const auto pool =
                MelodyPool(_song.chords[bar], _song.scale, _song.melodyLow, _song.melodyHigh, strong);
            last = NextNote(noise, pool, last);
            const double held = phraseEnd && n + 1 == rhythm.notes.size() ? len + 1 : len;
            const int start = static_cast<int>((bar * BEATS_PER_BAR + at) * _song.beatSamples);
            _ring.AddNote(start, MidiToHz(last), held * beat * 0.95, 1.2, _amp, 0.15 * noise.Next(), _voice);
        }
    }
}

void AddPad(Ring& _ring, const Song& _song, double _amp) {
    const double bar = static_cast<double>(_song.beatSamples * BEATS_PER_BAR) / SAMPLE_RATE;
    for (size_t b = 0; b < _song.chords.size(); ++b) {
        const int start = static_cast<int>(b) * _song.beatSamples * BEATS_PER_BAR;
        const auto& voicing = _song.chords[b].voicing;
        for (size_t i = 0; i < voicing.size(); ++i) {
            const double pan = -0.4 + 0.8 * static_cast<double>(i) / static_cast<double>(voicing.size() - 1);
            _ring.AddNote(start, MidiToHz(voicing[i]), bar - 0.3, 0.8, _amp, pan, Pad);
        }
    }
}

// Finish() fades the end of one-shot sounds; a loop must keep its last frames as they are.
Loop RenderLoop(const Song& _song, const std::function<void(Ring&)>& _arrange) {
    const int bars = static_cast<int>(_song.chords.size());
    Ring ring(bars * BEATS_PER_BAR * _song.beatSamples);
    _arrange(ring);
    ring.AddRoom();
    Loop loop{_song.name, ring.Interleaved(), bars, _song.beatSamples};
    const double scale = DbToGain(MUSIC_PEAK_DB) / Peak(loop.samples);
    for (float& s : loop.samples) s = static_cast<float>(s * scale);
    return loop;
}

}  // namespace

// Town: relaxed and warm. F major, 84 beats a minute (31500 samples a beat, exactly).
Loop MakeTownLoop() {
    const Chord F{41, {53, 57, 60, 64}}, Dm{38, {53, 57, 60, 62}}, Gm{43, {55, 58, 62, 65}},
        C7{36, {55, 58, 60, 64}}, Am{45, {55, 57, 60, 64}}, Bb{46, {53, 57, 62, 65}},
        Csus{36, {55, 58, 60, 65}};
    Song song{"bgm_town00",
              SAMPLE_RATE * 60 / 84,
              {F, Dm, Gm, C7, F, Am, Bb, Csus, Dm, Am, Bb, F, Gm, C7, F, C7, Bb, C7, Am, Dm, Gm, C7, F, Csus},
              {5, 7, 9, 10, 0, 2, 4},
              {{{{0, 1.5}, {1.5, 0.5}, {2, 2}}},
               {{{0, 1}, {1, 1}, {2, 1.5}, {3.5, 0.5}}},
               {{{0, 2}, {2, 1}, {3, 1}}},
               {{{0, 3}}},
               {{{0.5, 0.5}, {1, 1}, {2, 2}}}},
              65,
              81,
              0x70E1};
    const double beat = static_cast<double>(song.beatSamples) / SAMPLE_RATE;
    return RenderLoop(song, [&](Ring& ring) {
        AddPad(ring, song, 0.10);
        AddMelody(ring, song, Vibes, 0.30);
        for (size_t b = 0; b < song.chords.size(); ++b) {
            const int bar = static_cast<int>(b) * BEATS_PER_BAR * song.beatSamples;
            const Chord& chord = song.chords[b];
            ring.AddNote(bar, MidiToHz(chord.bass), 2.5 * beat, 0.1, 0.34, 0, Bass);
            ring.AddNote(bar + 3 * song.beatSamples, MidiToHz(chord.bass + 7), 0.9 * beat, 0.1, 0.26, 0,
                         Bass);
            for (int off : {1, 3}) {  // keys answer on the back beats
                for (size_t i = 1; i < chord.voicing.size(); ++i) {
                    ring.AddNote(bar + off * song.beatSamples, MidiToHz(chord.voicing[i] + 12), 0.5 * beat,
                                 0.2, 0.05, 0.35, Keys);
                }
            }
            for (int e = 0; e < 8; ++e) {
                AddShaker(ring, bar + e * song.beatSamples / 2, e % 2 ? 0.05 : 0.03, 1000 + b * 8 + e);
            }
        }
    });
}

// Table: calm and light. C major, 100 beats a minute (26460 samples a beat, exactly).
Loop MakeTableLoop() {
    const Chord C{36, {55, 59, 60, 64}}, Am{45, {55, 57, 60, 64}}, F{41, {53, 57, 60, 64}},
        G6{43, {55, 59, 62, 64}}, Em{40, {55, 59, 62, 64}}, Dm{38, {53, 57, 60, 62}},
        G7{43, {53, 55, 59, 62}}, Fm6{41, {53, 56, 60, 62}}, A7{45, {55, 57, 61, 64}},
        G{43, {55, 59, 62, 67}}, G7sus{43, {53, 55, 60, 62}};
    Song song{
        "bgm_ingame00",
        SAMPLE_RATE * 60 / 100,
        {C, Am, F, G6, Em, Am, Dm, G7, C, Em, F, Fm6, Em, A7, Dm, G7, F, Em, Dm, C, F, G, Dm, G7sus},
        {0, 2, 4, 5, 7, 9, 11},
        {{{{0, 2}, {2, 2}}}, {{{0, 1}, {1, 1}, {2, 2}}}, {{{0, 3}, {3, 1}}}, {{{0, 4}}}, {{{1, 1}, {2, 2}}}},
        72,
        86,
        0x7AB1E};
    const double beat = static_cast<double>(song.beatSamples) / SAMPLE_RATE;
    return RenderLoop(song, [&](Ring& ring) {
        AddPad(ring, song, 0.08);
        AddMelody(ring, song, Celesta, 0.20);
        // Rolling eighths over the chord, up and back down, an octave above the pad.
        const int arp[] = {0, 1, 2, 3, 2, 1, 0, 1};
        for (size_t b = 0; b < song.chords.size(); ++b) {
            const int bar = static_cast<int>(b) * BEATS_PER_BAR * song.beatSamples;
            const Chord& chord = song.chords[b];
            ring.AddNote(bar, MidiToHz(chord.bass), 1.8 * beat, 0.1, 0.30, 0, Bass);
            ring.AddNote(bar + 2 * song.beatSamples, MidiToHz(chord.bass + 12), 1.5 * beat, 0.1, 0.22, 0,
                         Bass);
            for (int e = 0; e < 8; ++e) {
                const int note = chord.voicing[static_cast<size_t>(arp[e]) % chord.voicing.size()] + 12;
                ring.AddNote(bar + e * song.beatSamples / 2, MidiToHz(note), 0.9 * beat, 0.3,
                             e % 2 ? 0.045 : 0.06, e % 2 ? 0.3 : -0.3, Keys);
            }
            for (int e = 1; e < 8; e += 2)
                AddShaker(ring, bar + e * song.beatSamples / 2, 0.02, 5000 + b * 8 + e);
        }
    });
}

}  // namespace soundgen
