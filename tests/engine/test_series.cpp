// SunPosition and MoonEcliptic: published example values and ranges.
#include "engine/MoonEcliptic.h"
#include "engine/SunPosition.h"

#include <gtest/gtest.h>

using namespace Rechn;

TEST(SunPosition, ExampleInstants)
{
    struct Case {
        // Longitude and latitude are in degrees; distance is in AU, which the physical test
        // converts with AuToEarthRadii.
        double T, longitude, latitude, distance;
    };
    const Case cases[] = {
        {0, 280.377463, 0.0002131, 0.98332684},
        {-0.072183436, 199.907079, 0.00005, 0.99760931},
        {-1, 279.644384, 0.00005, 0.98326761},
    };
    for (const Case& c : cases) {
        const SunPositionResult s = SunPosition(c.T);
        EXPECT_NEAR(s.SunLongitude, c.longitude, 1e-6) << c.T;
        EXPECT_NEAR(s.SunDistance, c.distance, 1e-8) << c.T;
        // Latitude is compared only for the T = 0 row; the exact == holds because that row's T is
        // the literal 0.
        if (c.T == 0) {
            EXPECT_NEAR(s.SunLatitude, c.latitude, 1e-7);
        }
    }
}

TEST(SunPosition, RangesOverThreeCenturies)
{
    // About 4286 instants over three centuries, from T = -2 to 1.
    for (double T = -2; T <= 1; T += 0.0007) {
        const SunPositionResult s = SunPosition(T);
        ASSERT_GE(s.SunLongitude, 0.0) << T;
        ASSERT_LT(s.SunLongitude, 360.0) << T;
        // Latitude is in degrees; multiplied by 3600 it must stay under 1.566 seconds of arc.
        ASSERT_LT(std::abs(s.SunLatitude) * 3600, 1.566) << T;
        ASSERT_GT(s.SunDistance, 0.983) << T;
        ASSERT_LT(s.SunDistance, 1.0169) << T;
    }
}

TEST(MoonEcliptic, ExampleInstants)
{
    struct Case {
        double T, longitude, latitude, distance;
    };
    // The second row uses the instant and Moon values shared with MoonPosition's April1992 test
    // and the first physical example.
    const Case cases[] = {
        {0, 223.31892, 5.17089, 63.09647},
        {-0.0772210814511, 133.16200, -3.23111, 57.75902},
        {-1.0, 265.29340, 0.46168, 58.08656},
        {0.25, 290.54845, -4.71389, 59.98577},
    };
    for (const Case& c : cases) {
        const MoonEclipticResult m = MoonEcliptic(c.T);
        EXPECT_NEAR(m.Longitude, c.longitude, 0.5e-5) << c.T;
        EXPECT_NEAR(m.Latitude, c.latitude, 0.5e-5) << c.T;
        EXPECT_NEAR(m.Distance, c.distance, 0.5e-5) << c.T;
    }
}

TEST(MoonEcliptic, RangesOverThreeCenturies)
{
    // The finer step of 0.00011 gives about 27273 instants.
    for (double T = -2; T <= 1; T += 0.00011) {
        const MoonEclipticResult m = MoonEcliptic(T);
        ASSERT_GE(m.Longitude, 0.0) << T;
        ASSERT_LT(m.Longitude, 360.0) << T;
        // Latitude must stay under 5.33 degrees, and distance between 55.8 and 63.9 in the units
        // MoonPosition's Distance also uses.
        ASSERT_LT(std::abs(m.Latitude), 5.33) << T;
        ASSERT_GT(m.Distance, 55.8) << T;
        ASSERT_LT(m.Distance, 63.9) << T;
    }
}
