// The plan of the packaged deals.
#include "DealPlan.h"

#include <utility>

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

// Full deals whose packaged deal is not the first its source draws: the solver of the day could not
// prove the ones before it. A stronger solver may prove some of those, so they stay passed over and the
// packaged deals stay what they are. Id, then how many deals the source drew before it.
const std::pair<int64_t, int> PASSED_OVER[] = {
    {1020, 1}, {1025, 1}, {1031, 2}, {1032, 1}, {1050, 1}, {1082, 1}, {1083, 1}, {1087, 1}, {1088, 1},
    {1099, 1}, {1104, 2}, {1108, 1}, {1118, 1}, {1129, 1}, {1131, 1}, {1136, 4}, {1142, 1}, {1145, 1},
    {1150, 1}, {1154, 1}, {1168, 1}, {1176, 1}, {1179, 1}, {1181, 1}, {1186, 1}, {1192, 1}, {1233, 1},
    {1235, 1}, {1243, 1}, {1256, 3}, {1260, 1}, {1267, 1}, {1270, 1}, {1279, 1}, {1289, 1}, {1296, 1},
    {1299, 1}, {1310, 1}, {1311, 1}, {1313, 1}, {1320, 1}, {1321, 2}, {1323, 1}, {1327, 2}, {1333, 2},
    {1334, 2}, {1343, 1}, {1347, 1}, {1359, 1}, {1362, 1}, {1363, 1}, {1369, 1}, {1371, 2}, {1373, 1},
    {1384, 1}, {1385, 1}, {1388, 1}, {1400, 1}, {1424, 2}, {1425, 1}, {1434, 1}, {1436, 1}, {1437, 2},
    {1440, 1}, {1445, 2}, {1461, 1}, {1465, 1}, {1466, 1}, {1467, 1}, {1496, 1}, {1497, 2}, {1499, 2}};

int PassedOver(int64_t _id) {
    for (const auto& [id, count] : PASSED_OVER) {
        if (id == _id) return count;
    }
    return 0;
}

}  // namespace

std::vector<DealPlan> PackagedDeals() {
    std::vector<DealPlan> plans(std::begin(INTRO_DEALS), std::end(INTRO_DEALS));
    for (int64_t id = FIRST_FULL_DEAL; id <= LAST_FULL_DEAL; ++id) {
        plans.push_back({id, {0, 0, 0, 0}, {1, 2, 3, 4, 5, 6, 7}, PassedOver(id)});
    }
    return plans;
}

uint32_t DealSeed(uint32_t _seed, int64_t _id) {
    // Knuth's multiplicative hash keeps the sources of neighbouring ids apart.
    return _seed * 2654435761u + static_cast<uint32_t>(_id) * 40503u + 1u;
}
