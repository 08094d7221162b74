// The table sine.
#include "ui/MathUtil.h"

#include <array>
#include <cmath>

namespace {

constexpr float RAD_TO_DEG = 57.29578f;

const std::array<float, 181>& SinTable() {
    static const std::array<float, 181> table = [] {
        std::array<float, 181> t{};
        for (int d = 0; d <= 180; ++d)
            t[d] = static_cast<float>(std::sin(d * 3.14159265358979323846 / 180.0));
        return t;
    }();
    return table;
}

}  // namespace

namespace Math {

float Sin(float _r) {
    int d = static_cast<int>(_r * RAD_TO_DEG) % 360;
    if (d < 0) d += 360;
    return d < 180 ? SinTable()[d] : -SinTable()[d - 180];
}

}  // namespace Math
