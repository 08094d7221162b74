// soundgen: writes every sound of the game into a folder, or checks the sounds in a folder.
//   soundgen OUT_DIR          make the sounds (the same bytes on every run)
//   soundgen --check DIR      measure them; non-zero exit when one fails
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "AudioFile.h"
#include "Effects.h"
#include "Music.h"
#include "SoundCheck.h"
#include "Synth.h"

using namespace soundgen;

namespace {

// Runs in one of two modes chosen by the arguments: making the sounds or checking them. Both walk
// Catalogue and build paths with FileName, so a check looks for the files a make writes. The exit
// code is 0 on success, 1 when a recipe is missing or a check fails, and 2 for wrong arguments.
constexpr float MUSIC_QUALITY = 0.4f;

int Make(const std::filesystem::path& _dir) {
    std::filesystem::create_directories(_dir);
    // Recipes are matched to the catalogue by name, so the order they are generated in does not
    // matter. Effects are stored as mono, loops as stereo.
    std::map<std::string, Pcm> made;
    for (auto& effect : MakeEffects()) made[effect.name] = Pcm{1, SAMPLE_RATE, std::move(effect.samples)};
    for (Loop loop : {MakeTownLoop(), MakeTableLoop()})
        made[loop.name] = Pcm{2, SAMPLE_RATE, std::move(loop.samples)};
    for (const auto& sound : Catalogue()) {
        const auto it = made.find(sound.name);
        if (it == made.end()) {
            std::fprintf(stderr, "soundgen: no recipe for %s\n", sound.name.c_str());
            // Stops at the first missing recipe; files written before it stay in the folder.
            return 1;
        }
        const auto file = _dir / FileName(sound);
        if (sound.music) {
            WriteOgg(file, it->second, MUSIC_QUALITY, true);
        } else {
            WriteWav(file, it->second);
        }
    }
    return 0;
}

int Check(const std::filesystem::path& _dir) {
    int failures = 0;
    std::printf("%-14s %8s %9s %9s %10s %10s %10s %10s\n", "sound", "seconds", "peak dB", "rms dB",
                "wrap step", "near seam", "p99 step", "med step");
    for (const auto& sound : Catalogue()) {
        // A fresh Measure for each sound means an unreadable file prints 0 seconds and -200 dB
        // instead of the previous row's numbers.
        Measure m;
        const auto problems = Problems(sound, _dir / FileName(sound), &m);
        std::printf("%-14s %8.3f %9.2f %9.2f", sound.name.c_str(), m.seconds, m.peakDb, m.rmsDb);
        if (sound.music)
            std::printf(" %10.5f %10.5f %10.5f %10.5f", m.wrapStep, m.seamStep, m.stepP99, m.stepMedian);
        std::printf("\n");
        for (const auto& p : problems) std::fprintf(stderr, "  FAIL %s\n", p.c_str());
        // Adds up problems, not files, and carries on so that one run reports each sound.
        failures += static_cast<int>(problems.size());
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int _argc, char** _argv) {
    if (_argc == 2) return Make(_argv[1]);
    if (_argc == 3 && std::strcmp(_argv[1], "--check") == 0) return Check(_argv[2]);
    std::fprintf(stderr, "usage: soundgen OUT_DIR | soundgen --check DIR\n");
    return 2;
}
