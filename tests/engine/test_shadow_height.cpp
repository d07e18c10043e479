// MoonSemiDiameter and ShadowHeight.
#include "Constants.h"
#include "ObservationContext.h"
#include "RuntimeError.h"
#include "ShadowHeight.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Rechn;

namespace {

// A plausible geometry: first quarter, Moon high in the sky.
ShadowGeometry FirstQuarter()
{
    ShadowGeometry g;
    g.Declination = 10;
    g.AxisPositionAngle = 20;
    g.LibrationLongitude = 2;
    g.LibrationLatitude = -3;
    g.TerminatorLongitude = 5;
    g.SunSelenographicLatitude = 1;
    g.Altitude = 40;
    g.SemiDiameter = 930;
    g.MoonAge = 7.5;
    return g;
}

} // namespace

TEST(MoonSemiDiameter, AboutNineHundredThirtyArcsecondsAtMeanDistance)
{
    const double x = 60.3 * EarthRadiusKm / MetresPerAu;
    EXPECT_NEAR(MoonSemiDiameter(x), 932.5, 0.1);
    EXPECT_THROW(MoonSemiDiameter(0.0), RuntimeError);
}

TEST(ShadowHeight, NoTransitTimeNoHeight)
{
    const ShadowHeightResult r = ShadowHeight(0, 20, 10, FirstQuarter());
    EXPECT_EQ(r.Height, 0.0);
}

TEST(ShadowHeight, HeightGrowsWithTheTransitTime)
{
    double previous = 0;
    for (double t = 0.5; t <= 5; t += 0.5) {
        const double h = ShadowHeight(t, 20, 10, FirstQuarter()).Height;
        EXPECT_GT(h, previous) << t;
        EXPECT_GE(h, 0.0);
        previous = h;
    }
    EXPECT_GT(previous, 100.0);
    EXPECT_LT(previous, 100000.0);
}

TEST(ShadowHeight, TerminatorShiftSign)
{
    struct Case {
        double sunLatitude, age;
        int sign;
    };
    const Case cases[] = {
        {1, 7, +1},  {1, HalfSynodicMonth - 1e-9, +1}, {1, HalfSynodicMonth, -1}, {1, 20, -1},
        {-1, 7, -1}, {-1, HalfSynodicMonth, +1},       {-1, 20, +1},
    };
    for (const Case& c : cases) {
        ShadowGeometry g = FirstQuarter();
        g.SunSelenographicLatitude = c.sunLatitude;
        g.MoonAge = c.age;
        for (double beta : {30.0, -30.0}) { // the latitude's own sign does not count
            const double shift = ShadowHeight(1, beta, 10, g).TerminatorShift;
            EXPECT_NEAR(shift, c.sign * std::abs(std::sin(beta * Deg) * c.sunLatitude), 1e-12)
                << "Bs " << c.sunLatitude << " age " << c.age << " beta " << beta;
        }
    }
    ShadowGeometry level = FirstQuarter();
    level.SunSelenographicLatitude = 0;
    EXPECT_EQ(ShadowHeight(1, 45, 10, level).TerminatorShift, 0.0);
}

TEST(ShadowHeight, NegativeSumOfTerminatorAndLongitudeIsMirrored)
{
    // G + D < 0 uses G - D: with the terminator at -5 degrees, a formation
    // at -20 degrees gives H = 15, the same as one at +20 degrees.
    ShadowGeometry g = FirstQuarter();
    g.TerminatorLongitude = -5;
    g.SunSelenographicLatitude = 0;
    g.LibrationLongitude = 0;
    const double west = ShadowHeight(2, 0, -20, g).Height;  // G + D = -25
    const double east = ShadowHeight(2, 0, 20, g).Height;   // G + D = 15
    EXPECT_NEAR(west, east, 1e-6);
}

TEST(ShadowHeight, ImpossibleGeometryIsAnError)
{
    ShadowGeometry g = FirstQuarter();
    // A formation on the limb: the arcsine argument grows beyond 1.
    EXPECT_THROW(ShadowHeight(5, 0, 92, g), RuntimeError);
    // An absurdly long transit.
    EXPECT_THROW(ShadowHeight(5000, 20, 10, g), RuntimeError);
}

TEST(ShadowHeight, ChainForAContextGivesAFiniteGeometry)
{
    ObservationContext c;
    c.Day = 7;
    c.Month = 3;
    c.Year = 2004;
    c.Hour = 21;
    c.Minute = 5;
    c.Latitude = 50.7741;
    c.Longitude = 6.0833;
    const ShadowGeometry g = ComputeShadowGeometry(c);
    EXPECT_NEAR(g.MoonAge, MoonAge(c), 0);
    EXPECT_GT(g.SemiDiameter, 850);
    EXPECT_LT(g.SemiDiameter, 1010);
    EXPECT_LE(std::abs(g.TerminatorLongitude), 90);
    const ShadowHeightResult r = ShadowHeight(1.5, 10, -20, g);
    EXPECT_TRUE(std::isfinite(r.Height));
}
