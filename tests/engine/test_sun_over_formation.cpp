// SunAltitudeOverPosition, SunRisingOverPosition, Colongitude and the
// subsolar point of PhysicalEphemerides.
//
// References: hand-worked spherical triangles (below, each step written
// out), and NASA SVS's table of the Moon for 2020 (data/, with its
// provenance), whose Slon/Slat are the subsolar point.
#include "engine/Constants.h"
#include "engine/Ephemerides.h"
#include "engine/ObservationContext.h"
#include "engine/SunOverFormation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

using namespace Rechn;

namespace {

double Wrap180(double degrees)
{
    degrees = std::fmod(degrees, 360.0);
    if (degrees > 180)
        degrees -= 360;
    if (degrees <= -180)
        degrees += 360;
    return degrees;
}

} // namespace

// Hand-worked cases, degrees. Each row: subsolar point (b0, l0), place
// (beta, lambda), the altitude worked out by hand.
TEST(SunOverFormation, HandWorkedAltitudes)
{
    struct Case {
        const char* name;
        double b0, l0, beta, lambda, altitude;
    };
    const Case cases[] = {
        // Sun over the equator at 0: a place on the equator at 85 E sees it
        // 90 - 85 = 5 degrees high.
        {"equator 85 degrees from the subsolar point", 0.0, 0.0, 0.0, 85.0, 5.0},
        // Same place, Sun at 80 E: 10 degrees behind -> 80 degrees high.
        {"equator 10 degrees from the subsolar point", 0.0, 80.0, 0.0, 90.0, 80.0},
        // A place at 60 N on the subsolar meridian: 90 - 60 = 30.
        {"subsolar meridian 60 N", 0.0, 0.0, 60.0, 0.0, 30.0},
        // Beyond the terminator: 100 degrees away -> -10.
        {"night side 100 degrees", 0.0, 0.0, 0.0, -100.0, -10.0},
        // Albategnius-like: beta = -11.2, lambda = 4.1, Sun at b0 = 1.5,
        // l0 = 88.0 (just after first quarter).
        //   sin(-11.2) sin(1.5)            = -0.1942344 * 0.0261769 = -0.0050845
        //   cos(-11.2) cos(1.5) cos(-83.9) =  0.9809552 * 0.9996573 * 0.1062641
        //                                  =  0.1042046
        //   sin h = 0.0991201, h = 5.68850 degrees
        {"Albategnius at dawn", 1.5, 88.0, -11.2, 4.1, 5.68850},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(SunAltitudeOverPosition(c.b0, c.l0, c.beta, c.lambda), c.altitude, 2e-5);
    }
}

TEST(SunOverFormation, MorningSideAndColongitude)
{
    // The subsolar point moves west: places west of it see the Sun rise.
    EXPECT_TRUE(SunRisingOverPosition(88.0, 4.1));   // first quarter, centre: morning
    EXPECT_FALSE(SunRisingOverPosition(-88.0, 4.1)); // last quarter: evening
    EXPECT_TRUE(SunRisingOverPosition(-170.0, 170.0)); // across 180: 170 E lies 20 degrees west of 170 W
    // Colongitude = 90 - l0 in [0, 360).
    const struct {
        double l0, colongitude;
    } rows[] = {{90.0, 0.0}, {0.0, 90.0}, {-90.0, 180.0}, {180.0, 270.0}, {100.0, 350.0}, {-180.0, 270.0}};
    for (const auto& r : rows)
        EXPECT_NEAR(Colongitude(r.l0), r.colongitude, 1e-12) << "l0 " << r.l0;
}

// The subsolar point and the colongitude over 2020 against NASA SVS.
TEST(SunOverFormation, SubsolarPointAgainstSvs2020)
{
    std::ifstream file(VORLA_ENGINE_TEST_DATA "/svs-mooninfo-2020-12h.txt");
    ASSERT_TRUE(file) << "reference table missing";
    std::string line;
    std::getline(file, line); // header
    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int rows = 0;
    double maxLon = 0, maxLat = 0, sumLon2 = 0;
    while (std::getline(file, line)) {
        std::istringstream in(line);
        int day = 0, year = 0, hour = 0;
        std::string month, time, ut;
        double phase, age, diam, dist, ra, dec, slon, slat;
        in >> day >> month >> year >> time >> ut >> phase >> age >> diam >> dist >> ra >> dec >> slon >> slat;
        ASSERT_TRUE(in) << line;
        int m = 0;
        while (m < 12 && month != months[m])
            ++m;
        ASSERT_LT(m, 12) << line;
        hour = std::stoi(time.substr(0, 2));
        const double T = (ModifiedJulianDate(day, m + 1, year, hour) - 51544.5) / 36525.0;
        const PhysicalEphemeridesResult p = ComputeEphemerides(T).Physical;
        const double dLon = Wrap180(p.SubsolarLongitudeRadians / Deg - slon);
        const double dLat = p.SunSelenographicLatitudeRadians / Deg - slat;
        maxLon = std::max(maxLon, std::fabs(dLon));
        maxLat = std::max(maxLat, std::fabs(dLat));
        sumLon2 += dLon * dLon;
        EXPECT_NEAR(Wrap180(Colongitude(p.SubsolarLongitudeRadians / Deg) - Colongitude(slon)), 0.0, 0.2) << line;
        ++rows;
    }
    std::printf("subsolar point vs NASA SVS 2020 (%d rows): max |dLon| %.4f deg (RMS %.4f), max |dLat| %.4f deg\n",
                rows, maxLon, std::sqrt(sumLon2 / rows), maxLat);
    EXPECT_GT(rows, 700);
    EXPECT_LT(maxLon, 0.2);
    EXPECT_LT(maxLat, 0.05);
}
