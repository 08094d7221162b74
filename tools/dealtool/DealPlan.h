// Which deals the game packages, and the counts each one is generated with.
#pragma once

#include <cstdint>
#include <vector>

#include "model/Level.h"

struct DealPlan {
    int64_t id = 0;
    Level::FoundationCounts foundation{};
    Level::TableauCounts tableau{};
    // With the packaged seed: deals of the plan's source to pass over before the search for a provable one.
    int passedOver = 0;
};

// Deals 1 to 10 lead a new player in with fewer cards already home at every stage;
// deals 1001 to 1500 are full deals.
std::vector<DealPlan> PackagedDeals();

// The seed every packaged deal was generated with; each deal draws from its own source.
inline constexpr uint32_t PACKAGED_SEED = 20240611u;
uint32_t DealSeed(uint32_t _seed, int64_t _id);
