// ComputeEphemerides: the Moon's position, the Sun's position and the
// physical ephemerides of one instant, in the fixed order the windows use.
//
// Given:
//    T         Julian centuries since J2000.0 (JulianCenturies of the
//              context: UT, no Delta T)
//
// Returned (InstantEphemerides):
//    Moon      MoonPosition(T)
//    Sun       SunPosition(T)
//    Physical  PhysicalEphemerides with the Moon's series longitude and
//              latitude, the Sun's distance converted to Earth radii
//              (AuToEarthRadii) and the nutation of MoonPosition; radians,
//              as PhysicalEphemerides gives them
//
// Notes:
//  1. Accuracy: that of the three routines (MoonPosition.h, SunPosition.h,
//     PhysicalEphemerides.h); nothing is added here.
#pragma once

#include "engine/MoonPosition.h"
#include "engine/PhysicalEphemerides.h"
#include "engine/SunPosition.h"

namespace Rechn {

struct InstantEphemerides {
    MoonPositionResult Moon;
    SunPositionResult Sun;
    PhysicalEphemeridesResult Physical;
};

InstantEphemerides ComputeEphemerides(double T);

} // namespace Rechn
