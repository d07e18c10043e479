// GeometricShadowHeight and ShadowTransitTime: worked cases, the round trip,
// the Sun's altitude and the shadow's length, and the reasons for no height.
#include "engine/GeometricShadowHeight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Rechn;

namespace {

ObserverGeometry Scene(double subsolarLongitude, double subsolarLatitude, double axisAngle, double distanceKm,
                       double drift)
{
    ObserverGeometry g;
    g.Subsolar = {subsolarLatitude, subsolarLongitude};
    g.AxisPositionAngle = axisAngle;
    g.DistanceKm = distanceKm;
    g.DriftRate = drift;
    return g;
}

} // namespace

// Worked by hand in Python (math module) from the geometry alone: the Earth
// above selenographic (0, 0), so the observer's right is +y and the lunar
// axis +z; the shadow s = (R + h) sin A - sqrt(R^2 - (R + h)^2 cos^2 A) along
// the Sun's direction S; its east-west extent s |cos P S_y - sin P S_z|
// divided by the formation's distance (206264.806" per radian; the centre's
// distance less R cos(beta) cos(lambda), the formation's nearness) and the
// drift.
TEST(GeometricShadowHeight, WorkedCases)
{
    struct Case {
        const char* name;
        double height, lambda, beta;
        ObserverGeometry g;
        double time, sunAltitude, lengthKm;
    };
    const Case cases[] = {
        {"equator, Sun 10 degrees, axis upright", 2000, 15, 0, Scene(95, 0, 0, 384400, 14.5), 0.43465879922046696,
         10.0, 11.560705124830791},
        {"west, Sun north, axis at 20 degrees", 3500, -20, 10, Scene(-105, 1.5, 20, 370000, 14.2), 1.6327188765846468,
         5.1836171251678795, 45.00991144136304},
    };
    for (const Case& c : cases) {
        const ShadowTransit forward = ShadowTransitTime(c.height, c.beta, c.lambda, c.g);
        ASSERT_EQ(forward.Status, ShadowStatus::Ok) << c.name;
        EXPECT_NEAR(forward.Seconds, c.time, 1e-12) << c.name;
        const GeometricShadowHeightResult r = GeometricShadowHeight(c.time, c.beta, c.lambda, c.g, c.height);
        EXPECT_NEAR(r.Height, c.height, 1e-6) << c.name;
        EXPECT_NEAR(r.SunAltitude, c.sunAltitude, 1e-9) << c.name;
        EXPECT_NEAR(r.ShadowLengthKm, c.lengthKm, 1e-9) << c.name;
        ASSERT_TRUE(r.ExpectedTransitTime.has_value()) << c.name;
        EXPECT_NEAR(*r.ExpectedTransitTime, c.time, 1e-12) << c.name;
    }
}

TEST(GeometricShadowHeight, RoundTripOverHeightsAndSunAltitudes)
{
    for (double sunAltitude : {1.5, 4.0, 9.0, 20.0, 40.0}) {
        const ObserverGeometry g = Scene(-30 + 90 - sunAltitude, 1.2, 11, 380000, 14.4);
        for (double height : {10.0, 300.0, 1500.0, 4000.0, 7000.0}) {
            const ShadowTransit forward = ShadowTransitTime(height, -5, -30, g);
            if (forward.Status == ShadowStatus::OnNightSide)
                continue; // a low Sun: this height's shadow runs into the night
            ASSERT_EQ(forward.Status, ShadowStatus::Ok);
            EXPECT_NEAR(GeometricShadowHeight(forward.Seconds, -5, -30, g).Height, height, 1e-6)
                << "Sun " << sunAltitude << " height " << height;
        }
    }
    EXPECT_EQ(GeometricShadowHeight(0, -5, -30, Scene(50, 0, 0, 380000, 14.4)).Height, 0.0);
}

TEST(GeometricShadowHeight, ShortShadowOfAHighSunIsHeightOverTangent)
{
    // Far from the terminator the ground is nearly flat: length = h / tan A.
    const ObserverGeometry g = Scene(60, 0, 0, 380000, 14.4);
    const GeometricShadowHeightResult r = GeometricShadowHeight(ShadowTransitTime(1000, 0, 0, g).Seconds, 0, 0, g);
    EXPECT_NEAR(r.SunAltitude, 30, 1e-9);
    EXPECT_NEAR(r.ShadowLengthKm, 1.0 / std::tan(30 * 3.14159265358979 / 180), 0.01);
}

// Each reason for no height, as a status (app/ words it).
TEST(GeometricShadowHeight, ReasonsForNoHeight)
{
    const ObserverGeometry g = Scene(95, 0, 0, 384400, 14.5);
    const struct {
        const char* name;
        double t, beta, lambda;
        ObserverGeometry g;
        ShadowStatus status;
    } cases[] = {
        {"night side of the terminator", 1, 0, -10, g, ShadowStatus::InDarkness},
        {"beyond the limb", 1, 0, 100, g, ShadowStatus::BehindLimb},
        {"negative time", -1, 0, 15, g, ShadowStatus::NegativeTime},
        // Sun 1 degree high: no height casts a shadow of 5 s that still ends on the ground.
        {"too long for any peak", 5, 0, 6, g, ShadowStatus::TooLong},
        // Near the east limb, the shadow running east: it would end out of sight.
        {"shadow behind the limb", 0.3, 0, 88, Scene(5, 0, 0, 384400, 14.5), ShadowStatus::BeyondLimb},
        // The Sun straight north of the formation and the axis upright: no east-west extent.
        {"north-south shadow", 1, 0, 0, Scene(0, 80, 0, 384400, 14.5), ShadowStatus::NorthSouth},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GeometricShadowHeight(c.t, c.beta, c.lambda, c.g).Status, c.status) << c.name;
    EXPECT_EQ(GeometricShadowHeight(0.5, 0, 15, g).Status, ShadowStatus::Ok);
    // A catalogue height whose shadow would run into the night gives no time to expect.
    EXPECT_EQ(ShadowTransitTime(9000, 0, 6, g).Status, ShadowStatus::OnNightSide);
    EXPECT_FALSE(GeometricShadowHeight(0.5, 0, 6, g, 9000).ExpectedTransitTime.has_value());
    EXPECT_FALSE(GeometricShadowHeight(0.5, 0, 15, g).ExpectedTransitTime.has_value());
}
