// ArcTan2Deg, ArcSin, LocalSiderealTime and HorizontalPosition.
#include "engine/AngleHelpers.h"
#include "engine/RuntimeError.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Rechn;

// Each case must match within 1e-12 degrees. The (-0.0, -1) case expects 180, so a negative-zero y
// must give +180 rather than the -180 a bare atan2 returns.
TEST(ArcTan2Deg, Quadrants)
{
    struct Case {
        double y, x, degrees;
    };
    const Case cases[] = {
        {0, 0, 0},     {0, -1, 180}, {-1, -1, -135}, {1, 0, 90},  {-0.0, -1, 180},
        {1, 1, 45},    {-1, 1, -45}, {1, -1, 135},   {-1, 0, -90}, {0, 1, 0},
        {1, std::sqrt(3.0), 30},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ArcTan2Deg(c.y, c.x), c.degrees, 1e-12) << "(" << c.y << ", " << c.x << ")";
}

TEST(ArcSin, ValuesAndBounds)
{
    EXPECT_EQ(ArcSin(1.0), 1.5707963267948966);
    EXPECT_EQ(ArcSin(-1.0), -1.5707963267948966);
    EXPECT_NEAR(ArcSin(0.5), 0.5235987755982989, 1e-16);
    EXPECT_EQ(ArcSin(1.0 + 1e-15), 1.5707963267948966); // rounding excess is clamped
    EXPECT_THROW(ArcSin(1.001), RuntimeError);
    EXPECT_THROW(ArcSin(std::nan("")), RuntimeError);
}

namespace {

ObservationContext J2000(double latitude = 0)
{
    ObservationContext c;
    c.Day = 1;
    c.Month = 1;
    c.Year = 2000;
    c.Hour = 13;
    c.Latitude = latitude;
    return c;
}

} // namespace

TEST(LocalSiderealTime, GreenwichAndEastOfIt)
{
    const ObservationContext c = J2000();
    EXPECT_NEAR(LocalSiderealTime(0, 0, c), 18.6973746, 1e-7);
    // The second argument is in hours. 10/15 h adds 0.6666666, and 18.6973746 + 0.6666666 =
    // 19.3640412.
    EXPECT_NEAR(LocalSiderealTime(0, 10.0 / 15.0, c), 19.3640412, 1e-7);
}

TEST(LocalSiderealTime, NegativeSumsStayNegative)
{
    ObservationContext c = J2000();
    c.Year = 1900;
    // For noon of 1 Jan 1900, T is about -1 century. With longitude -5, the result must stay in
    // (-24, 0) instead of being wrapped into 0..24.
    const double T = (ModifiedJulianDate(1, 1, 1900, 12) - 51544.5) / 36525;
    const double lst = LocalSiderealTime(T, -5, c);
    EXPECT_LT(lst, 0.0);
    EXPECT_GT(lst, -24.0);
}

TEST(HorizontalPosition, CardinalDirections)
{
    const ObservationContext c = J2000(50);
    const double lst = LocalSiderealTime(0, 0, c);
    struct Case {
        const char* name;
        double hourAngle, declination, azimuth, altitude;
    };
    // At latitude 50, azimuth counts from south through west. The equator culminates at 90 - 50 =
    // 40, and declination 60 at lower culmination stands 60 + 50 - 90 = 20 above the northern
    // horizon.
    const Case cases[] = {
        {"meridian, equator", 0, 0, 0, 40},
        {"meridian north of the zenith", 0, 70, 180, 70},
        {"due west on the horizon", 90, 0, 90, 0},
        {"due east on the horizon", -90, 0, 270, 0},
        {"lower culmination", 180, 60, 180, 20},
    };
    for (const Case& k : cases) {
        // Passing 15 * lst - hourAngle as the right ascension in degrees gives each point exactly
        // the case's hour angle.
        const HorizontalPositionResult r = HorizontalPosition(15 * lst - k.hourAngle, k.declination, 0, 0, c);
        EXPECT_NEAR(std::fmod(r.Azimuth + 360, 360), k.azimuth, 1e-6) << k.name;
        EXPECT_NEAR(r.Altitude, k.altitude, 1e-6) << k.name;
        EXPECT_GE(r.Azimuth, 0.0) << k.name;
        EXPECT_LT(r.Azimuth, 360.0) << k.name;
        EXPECT_DOUBLE_EQ(r.LocalSiderealTime, lst) << k.name;
    }
}
