// ShadowRayHeight, ShadowRayLength: the cosine rule that joins a peak's
// height, the Sun's altitude over it and the length of its shadow on a
// spherical Moon, in both directions.
//
// ShadowRayHeight(lengthKm, sinAltitude)
//   Given:     lengthKm     the shadow's length along the Sun's ray, from the
//                           peak to where the ray grazing it meets the
//                           ground, km (>= 0)
//              sinAltitude  sine of the Sun's altitude above the peak's
//                           horizon (> 0)
//   Returned:  Status       Ok, or NoHeight when no peak casts so long a
//                           shadow (its grazing ray would run past the
//                           sphere into the night side: s > R tan A)
//              HeightKm     the peak's height above the sphere, km
//
// ShadowRayLength(heightKm, sinAltitude)
//   The forward direction: the length along the Sun's ray of the shadow of
//   a peak heightKm above the sphere; Status NoHeight when the grazing ray
//   misses the sphere.
//
// Notes:
//   1. The triangle (the Moon's centre, the peak, the shadow's end) has the
//      sides R + h, R and s and the angle 90 degrees - A at the peak, so
//      R^2 = (R + h)^2 + s^2 - 2 (R + h) s sin A. The root that belongs to
//      the ray's first meeting with the sphere is
//      R + h = s sin A + sqrt(R^2 - s^2 cos^2 A), written here without the
//      cancellation of R for short shadows; the forward direction is
//      s = (R + h) sin A - sqrt(R^2 - (R + h)^2 cos^2 A).
//   2. R is the Moon's mean radius, 1738 km (Constants.h).
//   3. Accuracy: the two directions are each other's inverse to 1e-9 km over
//      heights 0-10 km and altitudes 0.1-89 degrees; against the
//      independent ray-and-sphere simulation of tests/photo (a rendered
//      picture's shadows) see SkyShadowHeight.
//
// References:
//    Any text on plane trigonometry (the law of cosines).
#pragma once

namespace Rechn {

enum class ShadowRayStatus { Ok, NoHeight };

struct ShadowRayResult {
    ShadowRayStatus Status = ShadowRayStatus::Ok;
    double Kilometres = 0.0; // the height (ShadowRayHeight) or the length (ShadowRayLength)
};

ShadowRayResult ShadowRayHeight(double lengthKm, double sinAltitude);
ShadowRayResult ShadowRayLength(double heightKm, double sinAltitude);

} // namespace Rechn
