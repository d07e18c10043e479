/*
 * Computes where a telescope should point for the Moon or a selected formation, and how far ahead
 * to send an undriven mount so the sky drifts the target into view. AimAt wraps the pointing
 * routines and maps their status; PlanDrift aims at a later meeting time and shifts the right
 * ascension back by the sky's turn over the lead; DriftCrossing searches the moment when the
 * formation catches up with a stopped mount. AimAtSelection ties these to the observation's
 * selection and place and yields an error text.
 */
#include "app/TelescopeAim.h"

#include "app/PlannerTexts.h"
#include "data/Cp1252.h"

#include <chrono>
#include <cmath>

namespace App {

namespace {

constexpr double SecondsPerDay = 86400.0;

// a - b in hours, within (-12, 12].
double HoursApart(double a, double b)
{
    // For example a = 23 h, b = 1 h gives 22, returned as -2; a = 1 h, b = 23 h gives -22,
    // returned as 2.
    double d = std::fmod(a - b, 24.0);
    if (d > 12.0)
        d -= 24.0;
    if (d <= -12.0)
        d += 24.0;
    return d;
}

} // namespace

TelescopeAim AimAt(double latitude, double longitude, double mjdUT,
                   const std::optional<Planner::PlannedFormation>& formation)
{
    const Rechn::SkyPointing p =
        formation ? Rechn::PointingAtFormation(latitude, longitude, mjdUT, formation->Latitude, formation->Longitude)
                  : Rechn::PointingAt(latitude, longitude, mjdUT);
    TelescopeAim aim;
    aim.RightAscensionHours = p.RightAscensionHours;
    aim.DeclinationDegrees = p.DeclinationDegrees;
    // Any other pointing status leaves the aim's default status.
    if (p.Status == Rechn::PointingStatus::BelowHorizon)
        aim.Status = AimStatus::BelowHorizon;
    else if (p.Status == Rechn::PointingStatus::BehindLimb)
        aim.Status = AimStatus::FarSide;
    return aim;
}

DriftPlan PlanDrift(double latitude, double longitude, double mjdUT, double leadSeconds,
                    const std::optional<Planner::PlannedFormation>& formation)
{
    DriftPlan plan;
    plan.MeetingMjdUT = mjdUT + leadSeconds / SecondsPerDay;
    plan.Sent = AimAt(latitude, longitude, plan.MeetingMjdUT, formation);
    // Hours, not degrees: the sidereal turn over the lead is divided by 15, the same rate at which
    // DriftCrossing advances the stopped mount.
    double ra = plan.Sent.RightAscensionHours - Rechn::SiderealDegreesPerSecond * leadSeconds / 15.0;
    ra = std::fmod(ra, 24.0);
    plan.Sent.RightAscensionHours = ra < 0 ? ra + 24.0 : ra;
    return plan;
}

double DriftCrossing(double latitude, double longitude, double mountRaHours, double mjdStopUT,
                     const std::optional<Planner::PlannedFormation>& formation)
{
    // Hours by which the formation trails the undriven mount at T.
    const auto gap = [&](double mjd) {
        const double mount = mountRaHours + Rechn::SiderealDegreesPerSecond * (mjd - mjdStopUT) * SecondsPerDay / 15.0;
        return HoursApart(AimAt(latitude, longitude, mjd, formation).RightAscensionHours, mount);
    };
    // The gap closes at about the sidereal rate less the Moon's own.
    double t0 = mjdStopUT;
    double g0 = gap(t0);
    double t1 = t0 + g0 * 15.0 / (Rechn::SiderealDegreesPerSecond * 0.963) / SecondsPerDay;
    double g1 = gap(t1);
    // Secant steps, at most six, ending when the gap is below 1e-9 hours or two gaps are equal,
    // which would divide by zero.
    for (int i = 0; i < 6 && std::fabs(g1) > 1e-9 && g1 != g0; ++i) {
        const double t2 = t1 - g1 * (t1 - t0) / (g1 - g0);
        t0 = t1;
        g0 = g1;
        t1 = t2;
        g1 = gap(t1);
    }
    return t1;
}

SelectionAim AimAtSelection(const Observation& observation, double mjdUT, double leadSeconds)
{
    SelectionAim s;
    const std::optional<DataFiles::FormationRecord>& selected = observation.Selection();
    if (!selected) {
        s.Error = "Bitte zuerst eine Formation auswählen.";
        return s;
    }
    s.Formation = Planner::FormationFromRecord(*selected);
    if (!s.Formation) {
        s.Error = "Die Formation " + DataFiles::Cp1252ToUtf8(selected->Name) + " hat keine selenographischen Koordinaten.";
        return s;
    }
    const Rechn::ObservationContext& c = observation.Context();
    // Only a positive lead plans a drift; zero or negative aims straight at mjdUT.
    if (leadSeconds > 0) {
        const DriftPlan plan = PlanDrift(c.Latitude, c.Longitude, mjdUT, leadSeconds, s.Formation);
        s.Aim = plan.Sent;
        s.MeetingMjdUT = plan.MeetingMjdUT;
    } else {
        s.Aim = AimAt(c.Latitude, c.Longitude, mjdUT, s.Formation);
        s.MeetingMjdUT = mjdUT;
    }
    // The error is empty when the aim is Ok.
    s.Error = AimText(s.Aim.Status, s.Formation->Name);
    return s;
}

std::string AimText(AimStatus status, const std::string& name)
{
    switch (status) {
    case AimStatus::Ok:
        return {};
    case AimStatus::BelowHorizon:
        return "Der Mond steht unter dem Horizont; das Teleskop kann ihn nicht erreichen.";
    case AimStatus::FarSide:
        return "Die Formation " + name + " liegt auf der abgewandten Seite des Mondes.";
    }
    return {};
}

double ModifiedJulianDateNowUT()
{
    // The Unix epoch, 1 January 1970 0:00 UT, is MJD 40587.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return 40587.0 + std::chrono::duration<double>(now).count() / 86400.0;
}

} // namespace App
