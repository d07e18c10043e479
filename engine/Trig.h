// Sin, Cos, Tan, Atan, Asin: the trigonometric functions of the engine,
// arguments and results in radians.
//
// Notes:
//  1. The series, the position, the physical ephemerides and the shadow
//     height compute in double precision: the extended-precision (x87)
//     versions cost two and a half times as much, which the height panel,
//     recomputing on every keystroke, would feel; the difference (about
//     1e-16 relative) never reaches a shown digit, and the results agree
//     with their reference values to better than 1e-9 degree either way.
//  2. The text, calendar and sidereal-time helpers keep their
//     extended-precision intermediates; a long double argument passed here
//     is rounded to double first.
#pragma once

#include <cmath>

namespace Rechn {

inline double Sin(double x) { return std::sin(x); }
inline double Cos(double x) { return std::cos(x); }
inline double Tan(double x) { return std::tan(x); }
inline double Atan(double x) { return std::atan(x); }
inline double Asin(double x) { return std::asin(x); }

} // namespace Rechn
