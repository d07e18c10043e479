// Frac: the fractional part of x in [0, 1), also for negative x.
//
// Given:
//    x   any finite number (the series pass angles in turns)
// Returned:
//        x - floor(x), formed as x - trunc(x) plus 1 when that is negative:
//        Frac(2.25) = 0.25, Frac(-0.25) = 0.75, Frac(-1) = 0.
//
// Notes:
//  1. Exact: x - trunc(x) has no rounding error for a double x, and adding 1
//     to a negative fraction rounds at most once (the result may be 1.0 for
//     x = -1e-17, which the callers multiply by 2 pi and pass to sine and
//     cosine, where it equals 0).
//  2. The nutation (MoonPosition) keeps the sign of its fraction instead;
//     there the two differ by a whole turn, which the sines do not see.
#pragma once

#include <cmath>

namespace Rechn {

inline double Frac(double x)
{
    double f = x - std::trunc(x);
    if (f < 0)
        f += 1;
    return f;
}

} // namespace Rechn
