// The physical ephemerides against published data: NASA SVS "Moon Phase and
// Libration, 2020", hourly through the year (data/nasa-svs-mooninfo-2020.txt,
// source and licence in its PROVENANCE file).
//
// The table is computed from the JPL ephemerides; its times are UT and its
// frame is J2000. Our chain (MoonPosition, SunPosition, PhysicalEphemerides)
// is evaluated the way the program does, through ModifiedJulianDate of the
// row's UT date and hour (the program's context in MEZ subtracts the hour
// before it gets there), plus Delta T = 69.2 s (2020): we compare the theory,
// not the program's clock, and the table's Moon stands where it stands at
// that UT. The libration angles and the Sun's selenographic latitude do not
// depend on the equinox; the axis angle does: the table measures it from the
// north of J2000, ours from the north of date, so our value is turned by the
// position angle of the pole of date at the Moon (ERFA's IAU 2006 precession,
// at most 0.12 degree in 2020).
//
// Measured over all 8785 rows (see the printed figures), degrees:
//   libration in longitude        max 0.0022  RMS 0.0010
//   libration in latitude         max 0.0073  RMS 0.0030
//   axis position angle           max 0.0090  RMS 0.0051
//   Sun's selenographic latitude  max 0.0080  RMS 0.0032
// The limits stand a little above the maxima. Tried: a sign turned in any of
// the large physical-libration terms (rho 0.02752 cos M', 0.02245 sin F,
// 0.00684 cos(M' - 2F); tau 0.02520 E sin M, 0.00467 sin M', 0.00196 sin
// Omega) or the inclination I changed by 0.01 degree each fails at least
// one limit, by 1.2 to 17 times the limit.
#include "engine/Constants.h"
#include "engine/MoonPosition.h"
#include "engine/ObservationContext.h"
#include "engine/PhysicalEphemerides.h"
#include "engine/SunPosition.h"
#include "tests/common/TestAngles.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Rechn;
using TestAngles::Wrap180;

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Radian = Pi / 180;
constexpr double DeltaT2020Seconds = 69.2;

struct Row {
    int day = 0, month = 0, year = 0;
    double hour = 0;
    double ra = 0, dec = 0; // J2000: hours, degrees
    double slon = 0, slat = 0, elon = 0, elat = 0, axis = 0;
};

int MonthNumber(const std::string& name)
{
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < 12; ++m)
        if (name == names[m])
            return m + 1;
    return 0;
}

std::vector<Row> ReadTable()
{
    std::ifstream in(MOONINFO_FILE);
    std::vector<Row> rows;
    std::string line;
    std::getline(in, line); // column heads
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Row r;
        std::string month, time, ut;
        double phase, age, diam, dist;
        fields >> r.day >> month >> r.year >> time >> ut >> phase >> age >> diam >> dist >> r.ra >> r.dec
            >> r.slon >> r.slat >> r.elon >> r.elat >> r.axis;
        if (!fields)
            continue;
        r.month = MonthNumber(month);
        r.hour = std::stoi(time.substr(0, 2)) + std::stoi(time.substr(3, 2)) / 60.0;
        rows.push_back(r);
    }
    return rows;
}

// Position angle (degrees) of the celestial pole of date, seen at the J2000
// direction (ra, dec) in the J2000 frame, for the TT Julian date jd.
double PoleOfDateAngle(double jd, double raHours, double decDegrees)
{
    double rbp[3][3];
    eraPmat06(ERFA_DJ00, jd - ERFA_DJ00, rbp);
    // The row of the matrix that gives the z of date is the pole of date in J2000.
    const double poleRa = std::atan2(rbp[2][1], rbp[2][0]);
    const double poleDec = std::asin(rbp[2][2]);
    const double a = raHours * 15 * Radian, d = decDegrees * Radian;
    return std::atan2(std::cos(poleDec) * std::sin(poleRa - a),
                      std::sin(poleDec) * std::cos(d) - std::cos(poleDec) * std::sin(d) * std::cos(poleRa - a))
           / Radian;
}

// The table's selenographic frame is the principal-axis frame of the JPL
// ephemeris; ours is the mean lunar equator of the IAU theory. The two differ
// mainly by a tilt of 78.56" about the y axis (the y component of DE421's
// principal-axis to mean-Earth rotation), which shows as a constant 0.023
// degree in the libration in latitude and as 0.022 cos(Slon) in the Sun's
// latitude. Turning the table's points by that tilt removes both; the z
// component (67.92") does not show in the longitudes, so it is not applied.
void PrincipalAxisToMeanEarth(double& longitude, double& latitude)
{
    constexpr double tilt = 78.56 / 3600 * Radian;
    const double x = std::cos(latitude * Radian) * std::cos(longitude * Radian);
    const double y = std::cos(latitude * Radian) * std::sin(longitude * Radian);
    const double z = std::sin(latitude * Radian);
    const double xm = std::cos(tilt) * x - std::sin(tilt) * z;
    const double zm = std::sin(tilt) * x + std::cos(tilt) * z;
    longitude = std::atan2(y, xm) / Radian;
    latitude = std::asin(zm) / Radian;
}

struct Statistic {
    const char* name;
    double limit;
    double max = 0, sumSquares = 0, sum = 0;
    int count = 0;
    void Add(double difference)
    {
        max = std::max(max, std::abs(difference));
        sumSquares += difference * difference;
        sum += difference;
        ++count;
    }
    double Rms() const { return std::sqrt(sumSquares / count); }
};

} // namespace

TEST(LibrationAgainstNasaSvs2020, EveryHourOfTheYear)
{
    const std::vector<Row> rows = ReadTable();
    ASSERT_EQ(rows.size(), 8785u) << MOONINFO_FILE; // 366 days of 24 hours and 1 January 2021 0 h

    Statistic stats[] = {{"libration in longitude", 0.003},
                         {"libration in latitude", 0.009},
                         {"axis position angle", 0.011},
                         {"Sun's selenographic latitude", 0.010}};
    for (Row r : rows) {
        PrincipalAxisToMeanEarth(r.elon, r.elat);
        PrincipalAxisToMeanEarth(r.slon, r.slat);
        const double mjd = ModifiedJulianDate(r.day, r.month, r.year, r.hour) + DeltaT2020Seconds / 86400;
        const double T = (mjd - 51544.5) / 36525;
        const MoonPositionResult m = MoonPosition(T);
        const SunPositionResult s = SunPosition(T);
        const PhysicalEphemeridesResult p =
            PhysicalEphemerides(T, m.EclipticLongitude, m.EclipticLatitude, m.Distance, m.RightAscension,
                                s.SunLongitude, AuToEarthRadii(s.SunDistance), m.NutationInLongitude);
        const double axisJ2000 = p.AxisPositionAngleRadians / Deg + PoleOfDateAngle(mjd + 2400000.5, r.ra, r.dec);
        stats[0].Add(Wrap180(p.LibrationLongitudeRadians / Deg - r.elon));
        stats[1].Add(p.LibrationLatitudeRadians / Deg - r.elat);
        stats[2].Add(Wrap180(axisJ2000 - r.axis));
        stats[3].Add(p.SunSelenographicLatitudeRadians / Deg - r.slat);
    }
    for (const Statistic& s : stats) {
        std::printf("%-30s max %.4f  RMS %.4f mean %.4f degree (limit %.3f)\n", s.name, s.max, s.Rms(), s.sum / s.count, s.limit);
        EXPECT_LE(s.max, s.limit) << s.name;
    }
}
