// PhysicalEphemerides: librations, axis, terminator, the Sun's latitude.
#include "engine/Constants.h"
#include "engine/MoonPosition.h"
#include "engine/PhysicalEphemerides.h"
#include "engine/SunPosition.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Rechn;

namespace {
// Divides by Deg, the radians in one degree (the shadow tests write beta * Deg for a sine), so
// each result can be compared with tables printed in degrees.
double Degrees(double radians) { return static_cast<double>(radians / Deg); }
} // namespace

TEST(PhysicalEphemerides, ExampleInputs)
{
    struct Case {
        // Inputs in the argument order of PhysicalEphemerides; the first row's Moon values equal
        // what MoonPosition gives for the same T in test_position.cpp.
        double T, lambda, beta, delta, alpha, sunLambda, sunDistance, dpsi;
        // Expected values in degrees; the 0.5e-4 tolerance below accepts any result that rounds to
        // these four decimals.
        double l, b, P, terminator, b0;
    };
    const Case cases[] = {
        {-0.0772210814511, 133.162, -3.23111, 57.75902, 134.68726, 22.3398, 23510, 0.00008,
         -1.2320, 4.2018, 15.0836, -21.9709, 1.4606},
        {0.0502737850787, 294.15776, -4.99015, 55.92135, 297.02138, 297.4, 23280, -0.00003,
         0.6681, 6.5215, 349.4535, -86.0803, -1.5223},
    };
    for (const Case& c : cases) {
        const PhysicalEphemeridesResult r =
            PhysicalEphemerides(c.T, c.lambda, c.beta, c.delta, c.alpha, c.sunLambda, c.sunDistance, c.dpsi);
        EXPECT_NEAR(Degrees(r.LibrationLongitudeRadians), c.l, 0.5e-4) << c.T;
        EXPECT_NEAR(Degrees(r.LibrationLatitudeRadians), c.b, 0.5e-4) << c.T;
        EXPECT_NEAR(Degrees(r.AxisPositionAngleRadians), c.P, 0.5e-4) << c.T;
        EXPECT_NEAR(Degrees(r.TerminatorLongitudeRadians), c.terminator, 0.5e-4) << c.T;
        EXPECT_NEAR(Degrees(r.SunSelenographicLatitudeRadians), c.b0, 0.5e-4) << c.T;
    }
}

TEST(PhysicalEphemerides, RangesAlongTwoDecades)
{
    // About 1157 instants from T = -0.1 to 0.1, which is two decades if T counts centuries the way
    // (MJD - 51544.5) / 36525 does in the subsolar test.
    for (double T = -0.1; T <= 0.1; T += 0.000173) {
        const MoonPositionResult m = MoonPosition(T);
        const SunPositionResult s = SunPosition(T);
        // The Sun's distance is converted from AU to earth radii, the same scale as the 23510 and
        // 23280 in the table above.
        const PhysicalEphemeridesResult r =
            PhysicalEphemerides(T, m.EclipticLongitude, m.EclipticLatitude, m.Distance, m.RightAscension,
                                s.SunLongitude, AuToEarthRadii(s.SunDistance), m.NutationInLongitude);
        const double P = Degrees(r.AxisPositionAngleRadians);
        // The axis must lie within 90 degrees of north, written in [0, 360); 349.4535 from the
        // second example falls in the upper band.
        ASSERT_TRUE((P >= 0 && P <= 90) || (P >= 270 && P < 360)) << T << " P " << P;
        ASSERT_LE(std::abs(Degrees(r.TerminatorLongitudeRadians)), 90.0) << T;
        ASSERT_LT(std::abs(Degrees(r.LibrationLongitudeRadians)), 8.5) << T;
        ASSERT_LT(std::abs(Degrees(r.LibrationLatitudeRadians)), 7.5) << T;
        ASSERT_LT(std::abs(Degrees(r.SunSelenographicLatitudeRadians)), 1.7) << T;
    }
}

TEST(PhysicalEphemerides, AuToEarthRadii)
{
    // This is about 23454.7 earth radii per AU; the 1e-9 tolerance leaves room only for rounding.
    EXPECT_NEAR(AuToEarthRadii(1.0), 1.49598e11 / 6378169.0, 1e-9);
}
