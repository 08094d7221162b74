// The two music loops, composed from a chord progression and a few simple voices.
#pragma once

#include <string>
#include <vector>

namespace soundgen {

struct Loop {
    std::string name;            // asset name under Sound/
    std::vector<float> samples;  // stereo interleaved, SAMPLE_RATE; the last frame leads into the first
    int bars;
    int beatSamples;
};

Loop MakeTownLoop();
Loop MakeTableLoop();

}  // namespace soundgen
