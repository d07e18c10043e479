// MoonSemiDiameter and ShadowHeight.
#include "engine/Constants.h"
#include "engine/ObservationContext.h"
#include "engine/RuntimeError.h"
#include "engine/ShadowHeight.h"
#include "tests/common/TestContexts.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    g.SemiDiameterArcseconds = 930;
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
    // 15 degrees from the terminator: every shadow up to 5 s still ends on
    // the lit ground (the chain turns back only for shadows longer than the
    // way to the terminator, x > v, which no peak casts).
    double previous = 0;
    for (double t = 0.5; t <= 5; t += 0.5) {
        const double h = ShadowHeight(t, 20, 20, FirstQuarter()).Height;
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

TEST(ShadowHeight, AngleFromTheTerminatorInSelenographicLongitude)
{
    // H is the formation's distance in longitude from the shifted terminator,
    // whatever side of it and of the centre of the disc it lies on.
    ShadowGeometry g = FirstQuarter();
    g.SunSelenographicLatitude = 0;
    struct Case {
        const char* name;
        double terminator, libration, lambda, H;
    };
    const Case cases[] = {
        {"terminator east, formation beside it", 40, 0, 41, 1},
        {"terminator east, libration 6 degrees", 40, 6, 41, 1},
        {"terminator west, formation east of it", -30, -5, -20, 10},
        {"terminator west, formation west of it", -30, 5, -40, 10},
    };
    for (const Case& c : cases) {
        g.TerminatorLongitude = c.terminator;
        g.LibrationLongitude = c.libration;
        EXPECT_NEAR(ShadowHeightIntermediates(1, 0, c.lambda, g).H, c.H, 1e-12) << c.name;
    }
    // Equally far on either side of a terminator at the centre: the same height.
    g.TerminatorLongitude = 0;
    g.LibrationLongitude = 0;
    EXPECT_NEAR(ShadowHeight(2, 0, -15, g).Height, ShadowHeight(2, 0, 15, g).Height, 1e-6);
}

// Every intermediate value of three complete cases, worked out with Python's
// math module from the formulas alone (tests/engine/shadow_height_cases.py,
// run by hand; it does not use the program's code). A changed constant, a
// flipped sign or a wrong step shows in the column where it happens.
TEST(ShadowHeight, IntermediateValuesOfWorkedCases)
{
    struct Case {
        const char* name;
        double t, beta, lambda;
        double dec, P, l, b, Lt, Bs, alt, s, age;
        ShadowHeightSteps want;
    };
    // clang-format off
    const Case cases[] = {
        {"Mons Argaeus, waxing, terminator east", 1.8, 19.33, 29.01,
         12.5, 15.2, -3.1, 4.2, 35.0, 1.3, 42.0, 940.0, 5.2,
         {26.332226048854057, 32.11, 15.656952669974839, 950.5479389513043, 0.4303110765292338,
          35.430311076529236, 6.420311076529234, 0.10788119882616422, 0.03271091101777343,
          0.03252648004137161, 5202.028445981168}},
        {"Copernicus, waning, terminator west", 2.4, 9.62, -20.08,
         -8.0, 340.5, 5.5, -2.5, -25.0, -0.8, 25.0, 905.0, 22.0,
         {36.45740547425877, -25.58, 11.968035386857295, 911.3875459442636, 0.1336903312753198,
          -24.86630966872468, 4.78630966872468, 0.08171696072774913, 0.04436358563344462,
          0.04422996522804383, 4593.948623569493}},
        {"Albategnius, waxing, Sun south", 0.9, -11.24, 4.01,
         20.0, 5.0, 1.0, -6.0, -8.0, -1.5, 55.0, 1000.0, 9.0,
         {12.27587317050904, 3.01, -5.254688838411785, 1013.7716941241142, -0.2923787095824308,
          -8.292378709582431, 12.302378709582431, 0.21380061587509122, 0.012126136371283975,
          0.01185032072358773, 4349.614183484974}},
    };
    // clang-format on
    for (const Case& c : cases) {
        ShadowGeometry g;
        g.Declination = c.dec;
        g.AxisPositionAngle = c.P;
        g.LibrationLongitude = c.l;
        g.LibrationLatitude = c.b;
        g.TerminatorLongitude = c.Lt;
        g.SunSelenographicLatitude = c.Bs;
        g.Altitude = c.alt;
        g.SemiDiameterArcseconds = c.s;
        g.MoonAge = c.age;
        const ShadowHeightSteps got = ShadowHeightIntermediates(c.t, c.beta, c.lambda, g);
        const auto near = [&](const char* column, double value, double want) {
            EXPECT_NEAR(value, want, 1e-9 * std::max(1.0, std::abs(want))) << c.name << ": " << column;
        };
        near("K", got.K, c.want.K);
        near("D", got.D, c.want.D);
        near("E", got.E, c.want.E);
        near("F", got.F, c.want.F);
        near("TerminatorShift", got.TerminatorShift, c.want.TerminatorShift);
        near("G", got.G, c.want.G);
        near("H", got.H, c.want.H);
        near("v", got.v, c.want.v);
        near("w", got.w, c.want.w);
        near("x", got.x, c.want.x);
        near("height", got.Height, c.want.Height);
        EXPECT_EQ(ShadowHeight(c.t, c.beta, c.lambda, g).Height, got.Height) << c.name;
    }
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
    const ObservationContext c = TestContexts::Aachen(7, 3, 2004, 21, 5);
    const ShadowGeometry g = ComputeShadowGeometry(c);
    EXPECT_NEAR(g.MoonAge, MoonAge(c), 0);
    EXPECT_GT(g.SemiDiameterArcseconds, 850);
    EXPECT_LT(g.SemiDiameterArcseconds, 1010);
    EXPECT_LE(std::abs(g.TerminatorLongitude), 90);
    const ShadowHeightResult r = ShadowHeight(1.5, 10, -20, g);
    EXPECT_TRUE(std::isfinite(r.Height));
}
