// The drift timing's place ahead of the formation (PlanDrift) and its
// crossing instant (DriftCrossing) against a forward simulation: an
// undriven mount whose right ascension grows at the sidereal rate from the
// instant its drive stops, the formation's place stepped every 0.05 s until
// it reaches the mount.
// Tried: the sent place without the sidereal correction fails every case.
#include "app/TelescopeAim.h"

#include "engine/ObservationContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

constexpr double Day = 86400.0;

double HoursApart(double a, double b)
{
    return std::remainder(a - b, 24.0);
}

// The first instant (MJD) after stop at which the formation's right
// ascension reaches that of a mount stopped at stop on mountRa.
double SimulatedCrossing(double lat, double lon, double mountRa, double stop,
                         const std::optional<Planner::PlannedFormation>& f)
{
    const double rate = 360.98564736629 / 86400.0 / 15.0; // hours per second
    for (double s = 0; s < 600; s += 0.05) {
        const double mjd = stop + s / Day;
        if (HoursApart(App::AimAt(lat, lon, mjd, f).RightAscensionHours, mountRa + rate * s) <= 0)
            return mjd;
    }
    return 0;
}

} // namespace

TEST(TelescopeAim, DriftPlaceIsMetWhenTheDriveStopsOnTimeOrLate)
{
    Planner::PlannedFormation copernicus{"Kopernikus", 9.62, -20.08, std::nullopt};
    struct Case {
        const char* Name;
        double Lat, Lon, Mjd, Lead, StopLate;
        std::optional<Planner::PlannedFormation> Formation;
    };
    const double t = Rechn::ModifiedJulianDate(21, 3, 2026, 20.5);
    const Case cases[] = {
        {"centre, 60 s, stopped at once", 50.78, 6.08, t, 60, 0, std::nullopt},
        {"formation, 60 s, stopped 25 s late", 50.78, 6.08, t, 60, 25, copernicus},
        {"southern place, 120 s", -35.28, 149.13, Rechn::ModifiedJulianDate(2, 2, 2026, 11.0), 120, 5, copernicus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const App::DriftPlan plan = App::PlanDrift(c.Lat, c.Lon, c.Mjd, c.Lead, c.Formation);
        EXPECT_NEAR((plan.MeetingMjdUT - c.Mjd) * Day, c.Lead, 1e-3);
        const double stop = c.Mjd + c.StopLate / Day;
        // A driven mount holds the sent place until it stops.
        const double simulated = SimulatedCrossing(c.Lat, c.Lon, plan.Sent.RightAscensionHours, stop, c.Formation);
        ASSERT_GT(simulated, 0);
        const double crossing = App::DriftCrossing(c.Lat, c.Lon, plan.Sent.RightAscensionHours, stop, c.Formation);
        EXPECT_NEAR((crossing - simulated) * Day, 0.0, 0.1);
        // Stopped on time, the mount meets the formation after the lead.
        if (c.StopLate == 0)
            EXPECT_NEAR((simulated - c.Mjd) * Day, c.Lead, 0.2);
        else
            EXPECT_GT((simulated - c.Mjd) * Day, c.Lead + c.StopLate);
        // The declination at the crossing is the sent one within the Moon's
        // motion in declination over the lead (well under a field).
        const App::TelescopeAim at = App::AimAt(c.Lat, c.Lon, simulated, c.Formation);
        EXPECT_NEAR(at.DeclinationDegrees, plan.Sent.DeclinationDegrees, 30.0 / 3600.0);
    }
}

TEST(TelescopeAim, PlacesTheTelescopeCannotReachHaveAGermanMessage)
{
    // Two days after new Moon, at midnight, the Moon is below Aachen's horizon.
    EXPECT_EQ(App::AimAt(50.78, 6.08, Rechn::ModifiedJulianDate(21, 3, 2026, 0.0), std::nullopt).Status,
              App::AimStatus::BelowHorizon);
    EXPECT_EQ(App::AimText(App::AimStatus::BelowHorizon, "Kopernikus"),
              "Der Mond steht unter dem Horizont; das Teleskop kann ihn nicht erreichen.");
    EXPECT_EQ(App::AimText(App::AimStatus::Ok, "Kopernikus"), "");
}
