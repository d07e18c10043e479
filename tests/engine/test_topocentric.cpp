// ObservationMinute, SunHorizontal and MoonTopocentric.
//
// References: the vector difference between the Earth's centre and the
// observer (written out below), and libnova 0.16 (VSOP87 Sun,
// ln_get_hrz_from_equ) for the Sun's altitude.
#include "engine/Constants.h"
#include "engine/MoonTopocentric.h"
#include "engine/ObservationMinute.h"
#include "engine/SunHorizontal.h"

#include <libnova/precession.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace Rechn;

TEST(ObservationMinute, RoundTripEveryDay1900To2100)
{
    ObservationContext place;
    ObservationContext c = place;
    c.Day = 1, c.Month = 1, c.Year = 1900, c.Hour = 13, c.Minute = 7;
    const long long first = MinuteOfContext(c);
    for (long long m = first; m < first + 201LL * 366 * MinutesPerDay; m += MinutesPerDay + 37) {
        const ObservationContext back = ContextAtMinute(place, m);
        ASSERT_EQ(MinuteOfContext(back), m);
        ASSERT_NEAR(ModifiedJulianDate(back.Day, back.Month, back.Year, UniversalHours(back)),
                    ModifiedJulianDateOfMinute(m), 1e-9);
    }
    // Fixed dates: MJD 0 is 17 November 1858; 1 January 2000 0:00 MEZ.
    const ObservationContext zero = ContextAtMinute(place, 0);
    EXPECT_EQ(zero.Day, 17);
    EXPECT_EQ(zero.Month, 11);
    EXPECT_EQ(zero.Year, 1858);
    c.Day = 1, c.Month = 1, c.Year = 2000, c.Hour = 0, c.Minute = 0;
    EXPECT_EQ(MinuteOfContext(c), 51544LL * 1440);
}

TEST(MoonTopocentric, ParallaxOfASphere)
{
    // The observer stands one Earth radius above the centre: the Moon at
    // geocentric altitude h and distance r is seen along
    // (r cos h, r sin h - 1).
    const struct {
        double h, r;
    } rows[] = {{0.0, 60.27}, {20.0, 56.0}, {45.0, 63.8}, {89.9, 60.0}, {-5.0, 60.0}};
    for (const auto& row : rows) {
        const double x = row.r * std::cos(row.h * M_PI / 180), y = row.r * std::sin(row.h * M_PI / 180) - 1.0;
        EXPECT_NEAR(TopocentricAltitude(row.h, row.r), std::atan2(y, x) * 180 / M_PI, 1e-9) << row.h;
    }
    // In the horizon the Moon sinks by atan(1/r): 0.95056 degree at 60.27.
    EXPECT_NEAR(TopocentricAltitude(0.0, 60.27), -0.950565, 1e-5);
}

TEST(MoonTopocentric, ContextValues)
{
    ObservationContext c;
    c.Latitude = 48.14, c.Longitude = 11.58;
    c.Day = 28, c.Month = 3, c.Year = 2004, c.Hour = 21, c.Minute = 0;
    const MoonTopocentricResult m = MoonTopocentric(c);
    EXPECT_LT(m.TopocentricAltitude, m.GeocentricAltitude);
    EXPECT_NEAR(m.GeocentricAltitude - m.TopocentricAltitude, 0.95 * std::cos(m.GeocentricAltitude * Deg), 0.08);
    EXPECT_NEAR(m.SemiDiameter, 0.26, 0.02);
}

// The Sun's altitude against libnova over 2000-2030.
TEST(SunHorizontal, AltitudeAgainstLibnova)
{
    ObservationContext place;
    place.Latitude = 48.14, place.Longitude = 11.58;
    ObservationContext c = place;
    c.Day = 1, c.Month = 1, c.Year = 2000, c.Hour = 0, c.Minute = 0;
    const long long first = MinuteOfContext(c);
    double maxDiff = 0;
    for (long long m = first; m < first + 31LL * 365 * MinutesPerDay; m += 7 * MinutesPerDay + 173) {
        const ObservationContext at = ContextAtMinute(place, m);
        const double jd = ModifiedJulianDateOfMinute(m) + 2400000.5;
        ln_equ_posn j2000, equ;
        ln_get_solar_equ_coords(jd, &j2000);
        ln_get_equ_prec(&j2000, jd, &equ);
        ln_lnlat_posn observer{place.Longitude, place.Latitude};
        ln_hrz_posn hrz;
        ln_get_hrz_from_equ(&equ, &observer, jd, &hrz);
        const HorizontalPositionResult ours = SunHorizontalPosition(at);
        maxDiff = std::max(maxDiff, std::fabs(ours.Altitude - hrz.alt));
        ASSERT_NEAR(ours.Altitude, hrz.alt, 0.02) << at.Day << "." << at.Month << "." << at.Year;
    }
    std::printf("Sun altitude vs libnova 2000-2030: max difference %.4f deg\n", maxDiff);
}
