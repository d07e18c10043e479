// ComputeEphemerides: the Moon's position, the Sun's position and the
// physical ephemerides of one instant, in the fixed order the windows use.
//
// Given   T  Julian centuries since J2000.0 (JulianCenturies of the context)
// Returns MoonPosition(T), SunPosition(T) and PhysicalEphemerides with the
//         Sun's distance converted to Earth radii; the physical values in
//         radians, as PhysicalEphemerides gives them.
#pragma once

#include "MoonPosition.h"
#include "PhysicalEphemerides.h"
#include "SunPosition.h"

namespace Rechn {

struct InstantEphemerides {
    MoonPositionResult Moon;
    SunPositionResult Sun;
    PhysicalEphemeridesResult Physical;
};

InstantEphemerides ComputeEphemerides(double T);

} // namespace Rechn
