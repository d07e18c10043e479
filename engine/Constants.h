// Constants of the engine, each with its unit and origin.
//
// The values are kept digit for digit, because every shown digit and the
// stored heights depend on them: the degree factor is the 16-digit value
// 0.0174532925199433, one unit in the last place above the double nearest
// pi/180 (2e-16 relative, far below a shown digit), and the lunar series
// and the nutation carry different arcsecond constants (206264.81 against
// 206264.8062: 2e-8 relative, below 0.001" on the largest lunar term).
#pragma once

namespace Rechn {

// Degrees to radians (multiply) and back (divide).
inline constexpr double Deg = 0.0174532925199433;
// 2 pi as the solar and lunar series write it.
inline constexpr double TwoPi = 6.283185307179586477;
// 2 pi as the nutation writes it.
inline constexpr double TwoPiNutation = 6.283185307179586;
// Arcseconds per radian in the lunar series.
inline constexpr double ArcsecondsPerRadianSeries = 206264.81;
// Arcseconds per radian in the nutation.
inline constexpr double ArcsecondsPerRadianNutation = 206264.8062;

// Days of the synodic month (29 d 12 h 44 min 3 s).
inline constexpr double SynodicMonth = 29.530590277777778;
// Half a synodic month: divides the waxing from the waning Moon, days.
inline constexpr double HalfSynodicMonth = 14.765295138888889;

// Metres per astronomical unit, as the distance conversions use it.
inline constexpr double MetresPerAu = 1.49598e11;
// The Earth's equatorial radius, kilometres.
inline constexpr double EarthRadiusKm = 6378.169;
// The Moon's radius, metres.
inline constexpr double LunarRadiusMetres = 1738000.0;

// Map geometry: the lunar disc on the 401 x 401 map picture.
inline constexpr int MapDiscCentre = 200; // pixel column and row of the centre
inline constexpr int MapDiscRadius = 193; // pixels

} // namespace Rechn
