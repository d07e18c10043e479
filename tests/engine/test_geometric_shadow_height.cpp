// GeometricShadowHeight and ShadowTransitTime: worked cases, the round trip,
// the Sun's altitude and the shadow's length, and the errors.
#include "engine/GeometricShadowHeight.h"
#include "engine/RuntimeError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Rechn;

namespace {

ShadowGeometry Scene(double subsolarLongitude, double subsolarLatitude, double axisAngle, double distanceKm,
                     double drift)
{
    ShadowGeometry g;
    g.SubsolarLongitude = subsolarLongitude;
    g.SunSelenographicLatitude = subsolarLatitude;
    g.AxisPositionAngle = axisAngle;
    g.DistanceKm = distanceKm;
    g.DriftRate = drift;
    return g;
}

std::string ErrorOf(double t, double beta, double lambda, const ShadowGeometry& g)
{
    try {
        GeometricShadowHeight(t, beta, lambda, g);
    } catch (const RuntimeError& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

// Worked by hand in Python (math module) from the geometry alone: the Earth
// above selenographic (0, 0), so the observer's right is +y and the lunar
// axis +z; the shadow s = (R + h) sin A - sqrt(R^2 - (R + h)^2 cos^2 A) along
// the Sun's direction S; its east-west extent s |cos P S_y - sin P S_z|
// divided by the distance (206264.806" per radian) and the drift.
TEST(GeometricShadowHeight, WorkedCases)
{
    struct Case {
        const char* name;
        double height, lambda, beta;
        ShadowGeometry g;
        double time, sunAltitude, lengthKm;
    };
    const Case cases[] = {
        {"equator, Sun 10 degrees, axis upright", 2000, 15, 0, Scene(95, 0, 0, 384400, 14.5), 0.4327605263231817,
         10.0, 11.560705124830791},
        {"west, Sun north, axis at 20 degrees", 3500, -20, 10, Scene(-105, 1.5, 20, 370000, 14.2), 1.6256215181736957,
         5.1836171251678795, 45.00991144136304},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ShadowTransitTime(c.height, c.beta, c.lambda, c.g), c.time, 1e-12) << c.name;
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
        const ShadowGeometry g = Scene(-30 + 90 - sunAltitude, 1.2, 11, 380000, 14.4);
        for (double height : {10.0, 300.0, 1500.0, 4000.0, 7000.0}) {
            double t = 0;
            try {
                t = ShadowTransitTime(height, -5, -30, g);
            } catch (const RuntimeError&) {
                continue; // a low Sun: this height's shadow runs into the night
            }
            EXPECT_NEAR(GeometricShadowHeight(t, -5, -30, g).Height, height, 1e-6)
                << "Sun " << sunAltitude << " height " << height;
        }
    }
    EXPECT_EQ(GeometricShadowHeight(0, -5, -30, Scene(50, 0, 0, 380000, 14.4)).Height, 0.0);
}

TEST(GeometricShadowHeight, ShortShadowOfAHighSunIsHeightOverTangent)
{
    // Far from the terminator the ground is nearly flat: length = h / tan A.
    const ShadowGeometry g = Scene(60, 0, 0, 380000, 14.4);
    const GeometricShadowHeightResult r = GeometricShadowHeight(ShadowTransitTime(1000, 0, 0, g), 0, 0, g);
    EXPECT_NEAR(r.SunAltitude, 30, 1e-9);
    EXPECT_NEAR(r.ShadowLengthKm, 1.0 / std::tan(30 * 3.14159265358979 / 180), 0.01);
}

TEST(GeometricShadowHeight, ErrorsInGerman)
{
    const ShadowGeometry g = Scene(95, 0, 0, 384400, 14.5);
    EXPECT_EQ(ErrorOf(1, 0, -10, g), "Die Formation liegt im Dunkeln.");
    EXPECT_EQ(ErrorOf(1, 0, 100, g), "Die Formation liegt hinter dem Mondrand.");
    EXPECT_EQ(ErrorOf(-1, 0, 15, g), "Keine Höhe ergibt die gemessene Durchgangszeit.");
    // Sun 1 degree high: no height casts a shadow of 5 s that still ends on the ground.
    EXPECT_EQ(ErrorOf(5, 0, 6, g),
              "Keine Höhe ergibt die gemessene Durchgangszeit: der Schatten fiele auf die Nachtseite des Mondes.");
    // A formation near the east limb, its shadow running east: it would end out of sight.
    EXPECT_EQ(ErrorOf(0.3, 0, 88, Scene(5, 0, 0, 384400, 14.5)), "Der Schatten fiele hinter den Mondrand.");
    // The Sun straight north of the formation and the axis upright: no east-west extent.
    EXPECT_EQ(ErrorOf(1, 0, 0, Scene(0, 80, 0, 384400, 14.5)),
              "Der Schatten verläuft auf dem Himmel nord-südlich; seine Durchgangszeit ergibt keine Höhe.");
    // A catalogue height whose shadow would run into the night gives no time to expect.
    const GeometricShadowHeightResult low = GeometricShadowHeight(0.5, 0, 6, g, 9000);
    EXPECT_FALSE(low.ExpectedTransitTime.has_value());
    EXPECT_FALSE(GeometricShadowHeight(0.5, 0, 15, g).ExpectedTransitTime.has_value());
}
