// TelescopeAim: what the telescope commands send: the place of a formation
// (or of the Moon's centre) now, the place ahead of it for a drift timing,
// and the instant it then crosses the field's centre.
//
// AimAt(latitude, longitude, mjdUT, formation)
//   The apparent topocentric place of date of the formation (its
//   selenographic point, offset from the Moon's centre as the observer
//   sees it) or, without one, of the Moon's centre (engine/SkyPointing.h).
//
// PlanDrift(latitude, longitude, mjdUT, leadSeconds, formation)
//   A drift timing needs the mount stopped ahead of the formation along
//   the Moon's drift. An undriven mount keeps its hour angle, so its right
//   ascension grows at the sidereal rate; the place sent is where the
//   formation will stand leadSeconds later, less that growth:
//       sent = place(t + lead) - sidereal rate * lead.
//   A mount that follows this place and stops its drive at t then meets the
//   formation at t + lead; stopping later moves the meeting by as much.
//
// DriftCrossing(latitude, longitude, mountRaHours, mjdStopUT, formation)
//   With the drive stopped at mjdStopUT and the mount at mountRaHours (its
//   own report), the instant (MJD, UT) the formation reaches the mount's
//   right ascension, i.e. crosses the field's centre: the root of
//   place(T) - (mountRa + sidereal rate * (T - stop)), found by secant steps.
//
// AimAtSelection(observation, mjdUT, leadSeconds)
//   What the telescope menu sends for the observation's selected formation
//   at its place: AimAt now (leadSeconds 0) or PlanDrift's place ahead.
//   Error holds the German message when there is nothing to send (no
//   selection, a formation without coordinates, a place out of reach).
//
// AimText(status, name)
//   The German message for a place the telescope cannot reach; empty for Ok.
#pragma once

#include "app/Observation.h"
#include "app/ObservationPlanner.h"
#include "engine/SkyPointing.h"

#include <optional>
#include <string>

namespace App {

enum class AimStatus {
    Ok,
    BelowHorizon, // the Moon's centre is below the horizon
    FarSide,      // the formation is not on the side facing the observer
};

struct TelescopeAim {
    AimStatus Status = AimStatus::Ok;
    double RightAscensionHours = 0.0; // apparent, equinox of date
    double DeclinationDegrees = 0.0;
};

TelescopeAim AimAt(double latitude, double longitude, double mjdUT,
                   const std::optional<Planner::PlannedFormation>& formation);

struct DriftPlan {
    TelescopeAim Sent;       // the place to send now
    double MeetingMjdUT = 0; // when a mount stopped now meets the formation
};

DriftPlan PlanDrift(double latitude, double longitude, double mjdUT, double leadSeconds,
                    const std::optional<Planner::PlannedFormation>& formation);

double DriftCrossing(double latitude, double longitude, double mountRaHours, double mjdStopUT,
                     const std::optional<Planner::PlannedFormation>& formation);

struct SelectionAim {
    std::string Error; // German, empty when there is a place to send
    std::optional<Planner::PlannedFormation> Formation;
    TelescopeAim Aim;
    double MeetingMjdUT = 0; // with a lead: when a mount stopped now meets it
};

SelectionAim AimAtSelection(const Observation& observation, double mjdUT, double leadSeconds);

std::string AimText(AimStatus status, const std::string& name);

// The computer's clock as a Modified Julian Date (UT): a telescope points at
// the sky of now, not at the program's observation time.
double ModifiedJulianDateNowUT();

} // namespace App
