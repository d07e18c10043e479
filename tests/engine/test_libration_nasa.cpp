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
#include "engine/Ephemerides.h"
#include "engine/PhysicalEphemerides.h"
#include "engine/SubsolarPoint.h"
#include "engine/SunPosition.h"
#include "tests/common/TestAngles.h"
#include "tests/engine/SvsMoonTable.h"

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

using namespace SvsMoonTable;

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

// The exact subsolar point (the Sun's direction from the Moon-Sun vector,
// positions at TT by the engine's own Delta T model) against the table, and
// the report's value (the Sun's longitude + 180 degrees) beside it. Tried:
// the report's direction in place of the vector fails the longitude limit
// by 15 times; Delta T left out fails it too (the subsolar point moves
// 0.0085 degree per minute).
TEST(LibrationAgainstNasaSvs2020, ExactSubsolarPointEveryHour)
{
    const std::vector<Row> rows = ReadTable();
    ASSERT_EQ(rows.size(), 8785u) << MOONINFO_FILE;
    Statistic exact[] = {{"exact subsolar longitude", 0.007}, {"exact subsolar latitude", 0.008}};
    Statistic report{"report's subsolar longitude", 0.2};
    for (Row r : rows) {
        PrincipalAxisToMeanEarth(r.slon, r.slat);
        const double mjd = ModifiedJulianDate(r.day, r.month, r.year, r.hour);
        const SelenographicPoint s = SubsolarPoint(mjd);
        exact[0].Add(Wrap180(s.Longitude - r.slon));
        exact[1].Add(s.Latitude - r.slat);
        const double T = (mjd + DeltaT2020Seconds / 86400 - 51544.5) / 36525;
        report.Add(Wrap180(ComputeEphemerides(T).Physical.SubsolarLongitudeRadians / Deg - r.slon));
    }
    for (const Statistic& s : exact) {
        std::printf("%-30s max %.4f  RMS %.4f mean %.4f degree (limit %.3f)\n", s.name, s.max, s.Rms(), s.sum / s.count, s.limit);
        EXPECT_LE(s.max, s.limit) << s.name;
    }
    std::printf("%-30s max %.4f  RMS %.4f degree\n", report.name, report.max, report.Rms());
    EXPECT_GT(report.max, 0.1) << "the report's value leaves out the term the exact point has";
}
