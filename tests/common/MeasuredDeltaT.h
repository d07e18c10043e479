// Delta T as measured, for the references of the tests: ERFA's leap seconds
// (TAI - UTC) + 32.184 s, UT1 taken for UTC (within 0.9 s).
#pragma once

#include <erfa.h>

namespace TestTime {

// Delta T of a UT Julian date, seconds.
inline double MeasuredDeltaT(double jd)
{
    int year, month, day;
    double fraction, taiMinusUtc = 32.0;
    eraJd2cal(jd, 0.0, &year, &month, &day, &fraction);
    eraDat(year, month, day, fraction, &taiMinusUtc);
    return taiMinusUtc + 32.184;
}

} // namespace TestTime
