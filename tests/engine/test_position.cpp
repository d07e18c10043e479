// MoonPosition: equatorial coordinates of date.
#include "engine/MoonEcliptic.h"
#include "engine/MoonPosition.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Rechn;

TEST(MoonPosition, April1992)
{
    // The same instant as the first physical-ephemerides example; each value is checked to its
    // fifth decimal.
    const MoonPositionResult p = MoonPosition(-0.0772210814511);
    EXPECT_NEAR(p.EclipticLongitude, 133.16200, 0.5e-5);
    EXPECT_NEAR(p.EclipticLatitude, -3.23111, 0.5e-5);
    EXPECT_NEAR(p.RightAscension, 134.68726, 0.5e-5);
    EXPECT_NEAR(p.Declination, 13.76664, 0.5e-5);
    EXPECT_NEAR(p.Distance, 57.75902, 0.5e-5);
}

TEST(MoonPosition, SeriesValuesPassUnchangedAndDistanceKeepsItsLength)
{
    // About 146 instants spread over T from -1 to 1.
    for (double T = -1; T <= 1; T += 0.0137) {
        const MoonEclipticResult e = MoonEcliptic(T);
        const MoonPositionResult p = MoonPosition(T);
        // ASSERT_EQ rather than NEAR: ecliptic longitude and latitude must come through bit for
        // bit, with no arithmetic applied to them.
        ASSERT_EQ(p.EclipticLongitude, e.Longitude) << T;
        ASSERT_EQ(p.EclipticLatitude, e.Latitude) << T;
        ASSERT_NEAR(p.Distance, e.Distance, 1e-6) << T; // second order of the nutation
        ASSERT_GE(p.RightAscension, 0.0) << T;
        ASSERT_LT(p.RightAscension, 360.0) << T;
        ASSERT_LE(std::abs(p.Declination), 29.0) << T;
        // 20 seconds of arc expressed in radians, at 206264.8 seconds of arc per radian.
        ASSERT_LT(std::abs(p.NutationInLongitude), 20.0 / 206264.8) << T;
    }
}
