// The plan of the packaged deals.
#include "DealPlan.h"

namespace {

constexpr int64_t FIRST_FULL_DEAL = 1001;
constexpr int64_t LAST_FULL_DEAL = 1500;

// Stage 1 starts with ten cards of every suit home; each stage leaves more to play.
const DealPlan INTRO_DEALS[] = {
    {1, {10, 10, 10, 10}, {0, 1, 2, 2, 2, 1, 0}}, {2, {9, 9, 9, 9}, {1, 2, 2, 3, 2, 1, 0}},
    {3, {8, 8, 8, 8}, {1, 2, 3, 3, 3, 2, 1}},     {4, {7, 7, 7, 7}, {1, 2, 3, 4, 3, 2, 1}},
    {5, {6, 6, 6, 6}, {1, 2, 3, 4, 4, 3, 2}},     {6, {5, 5, 5, 5}, {1, 2, 3, 4, 5, 4, 3}},
    {7, {4, 4, 4, 4}, {1, 2, 3, 4, 5, 5, 4}},     {8, {3, 3, 3, 3}, {1, 2, 3, 4, 5, 6, 5}},
    {9, {2, 2, 2, 2}, {1, 2, 3, 4, 5, 6, 7}},     {10, {1, 1, 1, 1}, {1, 2, 3, 4, 5, 6, 7}},
};

}  // namespace

std::vector<DealPlan> PackagedDeals() {
    std::vector<DealPlan> plans(std::begin(INTRO_DEALS), std::end(INTRO_DEALS));
    for (int64_t id = FIRST_FULL_DEAL; id <= LAST_FULL_DEAL; ++id) {
        plans.push_back({id, {0, 0, 0, 0}, {1, 2, 3, 4, 5, 6, 7}});
    }
    return plans;
}

uint32_t DealSeed(uint32_t _seed, int64_t _id) {
    // Knuth's multiplicative hash keeps the sources of neighbouring ids apart.
    return _seed * 2654435761u + static_cast<uint32_t>(_id) * 40503u + 1u;
}
