// DeltaTSeconds, TerrestrialCenturies: terrestrial time from universal time
// for the routines that follow the real sky (the observer's geometry, the
// exact subsolar point, rise and set, the planner).
//
// DeltaTSeconds(mjdUT)
//   Given:     mjdUT   Modified Julian Date, UT (days)
//   Returned:          Delta T = TT - UT, seconds, by the polynomial
//                      expressions of Espenak and Meeus for the decimal
//                      year y = 2000 + (mjdUT - 51544.5) / 365.25:
//                      1800-2150 in their ten pieces, outside that the
//                      long-term parabola -20 + 32 ((y - 1820) / 100)^2.
//
// TerrestrialCenturies(mjdUT)
//   Returned:          (mjdUT + Delta T / 86400 - 51544.5) / 36525, the T
//                      of the series at TT.
//
// Notes:
//  1. Accuracy against the measured Delta T (IERS, as tabulated by ERFA's
//     eraDat leap seconds plus 32.184 s and UT1 - UTC within 0.9 s):
//     within 1 s over 1961-2005; 2005-2025 the polynomial runs ahead of
//     the Earth (2020: 71.6 s against the measured 69.4 s), within 2.5 s.
//     Each second of Delta T moves the Moon by about 0.55" along its
//     path (MoonPosition.h, Note 3), a rise or set by about 2 s.
//  2. The reports of the physical ephemerides and the classic height keep
//     T = UT (ObservationContext.h, Note 2); this is only for the routines
//     named above.
//
// References:
//    Espenak, F., Meeus, J., Five Millennium Canon of Solar Eclipses:
//    -1999 to +3000, NASA/TP-2006-214141 (2006), section 2.6, "Polynomial
//    expressions for Delta T".
#pragma once

namespace Rechn {

double DeltaTSeconds(double mjdUT);
double TerrestrialCenturies(double mjdUT);

} // namespace Rechn
