// The game's sound effects, each drawn for the moment it marks.
#pragma once

#include <string>
#include <vector>

namespace soundgen {

struct Effect {
    std::string name;            // asset name under Sound/
    std::vector<float> samples;  // mono, SAMPLE_RATE
};

std::vector<Effect> MakeEffects();

}  // namespace soundgen
