// Math.Sin: a sine in whole degrees from a table, as the pulses use it.
#pragma once

namespace Math {

// r in radians, truncated to whole degrees; the table holds the sines of 0 to 180 degrees.
float Sin(float _r);

}  // namespace Math
