// When a shadow measurement cannot be trusted: the Moon below the horizon,
// the formation in darkness or far from the terminator. Checked against the
// sky of spring 2004 (Moon phases from the USNO phase tables): at first
// quarter the Sun rises over the Moon's central meridian, so the eastern
// half (positive longitude) is lit and a formation 30 degrees east sees the
// Sun about 30 degrees high; at last quarter it is the other way round; at
// full Moon the Sun stands overhead at the disc centre, at new Moon under it.
#include "app/HeightTrust.h"
#include "engine/ShadowHeight.h"

#include "tests/common/TestContexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TestContexts::Aachen;

App::MeasurementSky SkyOf(const Rechn::ObservationContext& context)
{
    const Rechn::ShadowGeometry g = Rechn::ComputeShadowGeometry(context);
    return {g.Altitude, g.TerminatorLongitude, g.SunSelenographicLatitude, g.MoonAge};
}

struct SunCase {
    const char* when;
    Rechn::ObservationContext context; // MEZ
    double beta, lambda;               // the formation, degrees
    double sunAltitude;                // expected, degrees
    double tolerance;
};

// Phase instants in MEZ: first quarter 28 March 2004 23:48 UT, full Moon
// 5 April 11:03 UT, last quarter 12 April 03:46 UT, new Moon 19 April 13:21 UT.
// At the quarters the terminator lies within a few degrees (libration) of
// the central meridian.
const SunCase SunCases[] = {
    {"first quarter, 30 deg east", Aachen(29, 3, 2004, 0, 48), 0, 30, 30, 8},
    {"first quarter, 30 deg west", Aachen(29, 3, 2004, 0, 48), 0, -30, -30, 8},
    {"last quarter, 30 deg west", Aachen(12, 4, 2004, 4, 46), 0, -30, 30, 8},
    {"last quarter, 30 deg east", Aachen(12, 4, 2004, 4, 46), 0, 30, -30, 8},
    {"full Moon, disc centre", Aachen(5, 4, 2004, 12, 3), 0, 0, 90, 10},
    {"new Moon, disc centre", Aachen(19, 4, 2004, 14, 21), 0, 0, -90, 10},
};

TEST(HeightTrust, SunAltitudeOverFormationsMatchesThePhases)
{
    for (const SunCase& c : SunCases)
        EXPECT_NEAR(App::SunAltitudeOverFormation(SkyOf(c.context), c.beta, c.lambda), c.sunAltitude, c.tolerance)
            << c.when;
}

TEST(HeightTrust, Notes)
{
    struct Case {
        const char* when;
        App::MeasurementSky sky;
        double beta, lambda;
        std::string note;
    };
    // Waxing Moon with the terminator at longitude 0: the Sun rises over it.
    const App::MeasurementSky waxing{30.0, 0.0, 0.0, 7.0};
    const App::MeasurementSky waning{30.0, 0.0, 0.0, 22.0};
    const Case cases[] = {
        {"near the terminator, lit", waxing, 0, 10, ""},
        {"at 19 degrees Sun", waxing, 0, 19, ""},
        {"far from the terminator", waxing, 0, 25, "Objekt mehr als 20° vom Terminator entfernt: Höhe unsicher"},
        {"in darkness", waxing, 0, -5, "Objekt liegt im Dunkeln: Messung nicht möglich"},
        {"waning: the west is lit", waning, 0, -10, ""},
        {"waning: the east is dark", waning, 0, 10, "Objekt liegt im Dunkeln: Messung nicht möglich"},
        {"Moon below the horizon", {-0.5, 0.0, 0.0, 7.0}, 0, 10, "Mond unter dem Horizont: Messung nicht möglich"},
        {"high latitude shortens the distance", {30.0, 0.0, 1.5, 7.0}, 60, 30, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(App::HeightTrustNote(c.sky, c.beta, c.lambda), c.note) << c.when;
}

TEST(HeightTrust, RealMeasurements)
{
    // Albategnius (-11.2, 4.1) on 28 March 2004, 20:00 MEZ in Aachen, a day
    // before first quarter: lit by a low Sun near the terminator, the Moon
    // high in the evening sky: a sound measurement.
    EXPECT_EQ(App::HeightTrustNote(SkyOf(Aachen(28, 3, 2004, 20, 0)), -11.2, 4.1), "");
    // At full Moon at noon the Moon is below Aachen's horizon.
    EXPECT_EQ(App::HeightTrustNote(SkyOf(Aachen(5, 4, 2004, 12, 3)), 0, 0),
              "Mond unter dem Horizont: Messung nicht möglich");
}

} // namespace
