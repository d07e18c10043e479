// Angle helpers shared by the tests that compare with reference data.
#pragma once

#include <cmath>

namespace TestAngles {

// A difference of angles in degrees brought into [-180, 180].
inline double Wrap180(double degrees)
{
    degrees = std::fmod(degrees, 360.0);
    if (degrees > 180)
        degrees -= 360;
    if (degrees < -180)
        degrees += 360;
    return degrees;
}

} // namespace TestAngles
