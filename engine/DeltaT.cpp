/*
 * Picks the Delta T expression by the decimal year of the instant, each interval with its own
 * polynomial in years from a reference year; TerrestrialCenturies adds the result to UT.
 */
#include "engine/DeltaT.h"

namespace Rechn {

namespace {

double LongTerm(double y)
{
    const double u = (y - 1820.0) / 100.0;
    return -20.0 + 32.0 * u * u;
}

} // namespace

double DeltaTSeconds(double mjdUT)
{
    // 51544.5 is the MJD of J2000.0, so mjdUT 51544.5 gives y = 2000, and 365.25 days later y =
    // 2001.
    const double y = 2000.0 + (mjdUT - 51544.5) / 365.25;
    if (y < 1800.0 || y >= 2150.0)
        return LongTerm(y);
    if (y < 1860.0) {
        const double t = y - 1800.0;
        return 13.72 + t * (-0.332447 + t * (0.0068612 + t * (0.0041116 + t * (-0.00037436
               + t * (0.0000121272 + t * (-0.0000001699 + t * 0.000000000875))))));
    }
    if (y < 1900.0) {
        const double t = y - 1860.0;
        return 7.62 + t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174.0))));
    }
    if (y < 1920.0) {
        const double t = y - 1900.0;
        return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
    }
    if (y < 1941.0) {
        const double t = y - 1920.0;
        return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
    }
    if (y < 1961.0) {
        const double t = y - 1950.0;
        return 29.07 + t * (0.407 + t * (-1.0 / 233.0 + t / 2547.0));
    }
    if (y < 1986.0) {
        const double t = y - 1975.0;
        return 45.45 + t * (1.067 + t * (-1.0 / 260.0 - t / 718.0));
    }
    if (y < 2005.0) {
        const double t = y - 2000.0;
        return 63.86 + t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
    }
    if (y < 2050.0) {
        const double t = y - 2000.0;
        return 62.92 + t * (0.32217 + t * 0.005589);
    }
    // The subtracted term vanishes at 2150, where this piece meets the long-term parabola at
    // 328.48 s; at 2050 it gives 93.00 s, as the piece before does.
    return LongTerm(y) - 0.5628 * (2150.0 - y);
}

double TerrestrialCenturies(double mjdUT)
{
    // Delta T in seconds over 86400 is days; 69 s moves T by about 2.2e-8 centuries.
    return (mjdUT + DeltaTSeconds(mjdUT) / 86400.0 - 51544.5) / 36525.0;
}

} // namespace Rechn
