#include "engine/ShadowCosineRule.h"

#include "engine/Constants.h"

#include <algorithm>
#include <cmath>

namespace Rechn {

namespace {
constexpr double RadiusKm = LunarRadiusKm;
}

ShadowRayResult ShadowRayHeight(double lengthKm, double sinAltitude)
{
    const double cos2 = 1.0 - sinAltitude * sinAltitude;
    // The root belongs to the ray's first meeting with the sphere only while
    // s <= R tan A; a longer shadow no peak can cast.
    if (!(lengthKm >= 0) || !(sinAltitude > 0) ||
        lengthKm * lengthKm * cos2 > RadiusKm * RadiusKm * sinAltitude * sinAltitude)
        return {ShadowRayStatus::NoHeight, 0.0};
    const double root = std::sqrt(RadiusKm * RadiusKm - lengthKm * lengthKm * cos2);
    return {ShadowRayStatus::Ok, lengthKm * sinAltitude - lengthKm * lengthKm * cos2 / (root + RadiusKm)};
}

ShadowRayResult ShadowRayLength(double heightKm, double sinAltitude)
{
    const double r = RadiusKm + heightKm;
    const double cos2 = 1.0 - sinAltitude * sinAltitude;
    const double discriminant = RadiusKm * RadiusKm - r * r * cos2;
    if (discriminant < 0 || !(sinAltitude > 0))
        return {ShadowRayStatus::NoHeight, 0.0};
    // A peak of no height casts no shadow; rounding must not make it negative.
    return {ShadowRayStatus::Ok, std::max(0.0, r * sinAltitude - std::sqrt(discriminant))};
}

} // namespace Rechn
