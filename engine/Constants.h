// Constants: the numbers the engine shares, each with its unit, its origin
// and the effect of the digits it carries.
//
// Notes:
//  1. The values are kept digit for digit: every shown digit and the stored
//     heights depend on them.
//  2. Deg is the 16-digit value 0.0174532925199433, one unit in the last
//     place above the double nearest pi/180 (2e-16 relative, far below a
//     shown digit).
//  3. Three values of the arcseconds per radian are in use. The lunar series
//     divides by 206264.81, 1.9e-8 relative above 180 x 3600 / pi; measured
//     against the same series with the exact value over 1900-2100 (20000
//     instants) the Moon moves by at most 0.0005" in longitude, 0.00005" in
//     latitude and 7.4 m in distance. The nutation uses 206264.8062 (2.3e-10
//     low, no measurable effect); the shadow geometry the exact value.
//  4. SynodicMonth is 29 d 12 h 44 min 3 s, the mean synodic month rounded
//     to the second: 0.12 s longer than the 29.530588861 d of Meeus
//     (chapter 49), which moves the Moon's age by 2.5 minutes a century.
//  5. MetresPerAu (1.49598e11 m) is 8.6e-7 relative below the IAU 2012
//     value 149597870700 m; EarthRadiusKm (6378.169 km) is 32 m above the
//     WGS84 equatorial radius. Neither moves a shown digit.
//
// References:
//    Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell 1998,
//    chapter 49 (the mean synodic month).
//    IAU 2012 Resolution B2 (the astronomical unit).
#pragma once

namespace Rechn {

// Degrees to radians (multiply) and back (divide).
inline constexpr double Deg = 0.0174532925199433;
// 2 pi (6.283185307179586477 rounds to the same double as the 16 digits).
inline constexpr double TwoPi = 6.283185307179586477;
// Arcseconds per radian in the lunar series (Note 3).
inline constexpr double ArcsecondsPerRadianSeries = 206264.81;
// Arcseconds per radian in the nutation (Note 3).
inline constexpr double ArcsecondsPerRadianNutation = 206264.8062;
// Arcseconds per radian, 180 x 3600 / pi to the last digit of a double.
inline constexpr double ArcsecondsPerRadian = 206264.80624709636;

// Days of the synodic month (29 d 12 h 44 min 3 s; Note 4).
inline constexpr double SynodicMonth = 29.530590277777778;
// Half a synodic month: divides the waxing from the waning Moon, days.
inline constexpr double HalfSynodicMonth = 14.765295138888889;

// Metres per astronomical unit, as the distance conversions use it.
inline constexpr double MetresPerAu = 1.49598e11;
// The Earth's equatorial radius, kilometres.
inline constexpr double EarthRadiusKm = 6378.169;
// The Moon's radius, metres.
inline constexpr double LunarRadiusMetres = 1738000.0;
inline constexpr double LunarRadiusKm = LunarRadiusMetres / 1000.0;

} // namespace Rechn
