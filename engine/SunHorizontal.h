// SunEquatorial, SunHorizontalPosition: the Sun's right ascension and
// declination, and its place in the observer's sky.
//
// SunEquatorial(T)
//   Given   T  Julian centuries since J2000.0 (JulianCenturies, no Delta T)
//   Returns RightAscension (degrees, [0, 360)) and Declination (degrees):
//           SunPosition's ecliptic longitude and latitude turned about the
//           equinox by the mean obliquity of date (the formula MoonPosition
//           uses); no nutation (at most 17" in right ascension).
//
// SunHorizontalPosition(context)
//   Given   context  place and time (MEZ)
//   Returns azimuth (from the south through the west) and altitude in
//           degrees from HorizontalPosition, the routine of the Moon: no
//           refraction; the Sun's parallax (8.8") is left out.
//
// Notes
//   Against libnova's ln_get_solar_equ_coords (VSOP87 with nutation and
//   aberration, precessed from J2000 to the date) over 2000-2030 the
//   altitude agrees within 0.007 degree (tests/engine).
#pragma once

#include "AngleHelpers.h"
#include "ObservationContext.h"

namespace Rechn {

struct SunEquatorialResult {
    double RightAscension = 0.0; // degrees
    double Declination = 0.0;    // degrees
};

SunEquatorialResult SunEquatorial(double T);
HorizontalPositionResult SunHorizontalPosition(const ObservationContext& context);

} // namespace Rechn
