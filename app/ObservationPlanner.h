// The observation planner: when the height of a formation can be measured.
//
// A formation's shadow can be timed when three things hold at once:
//   - the Sun stands 1 to 12 degrees above the formation (long shadows),
//   - the Moon stands at least 20 degrees high at the observer (topocentric),
//   - the Sun is at least 6 degrees below the observer's horizon.
// A window is a stretch of time in which all three hold. A night runs from
// 12:00 MEZ to 12:00 MEZ the next day; a window belongs to the night in
// which it starts and runs on unbroken past the next noon (at places far
// from Central Europe 12:00 MEZ falls in the local night).
//
// PlanFormation(place, formation, start, nights)
//   The windows of one formation that start in the nights beginning with
//   the night that holds the minute `start` (the night that began at the
//   last noon), in time order; nights 1 ... 365.
//
// PlanTonight(place, formations, start)
//   The windows of every formation that start in that one night, the
//   longest expected transit time first (those are the easiest to time);
//   formations without a catalogued height after them, by best time.
//
// The search: the sky (the Moon's and the Sun's places at TT and the exact
// subsolar point) is computed exactly at every full hour it is needed and
// interpolated between (below 0.001 degree); the altitudes come from it
// with the sidereal time of the instant. The observer's two conditions are
// searched first (FindIntervals of engine/TimeSearch.h, stepping by the
// altitudes' greatest rate), then the formation's inside those stretches
// (the Sun over a formation changes by at most 15 degrees a day). Nothing
// of 10 s or longer is missed; edges are found to the second (FromInstant,
// ToInstant) and shown to the nearest minute (From, To). The values of a
// window (altitudes, expected transit time) are computed exactly at its
// best time, the minute of the highest Moon.
//
// Accuracy against an independent minute-by-minute grid (ERFA's Moon, Sun
// and Earth rotation, NASA SVS's subsolar point; tests/app/
// test_observation_planner.cpp prints the figures), 2020 at 48.1 N and
// 35.3 S, four formations, 213 windows: edges within 2 minutes (RMS 0.7;
// the grid's own minute steps are most of it), none missed or invented,
// windows down to 1 minute found.
#pragma once

#include "engine/ObservationContext.h"

#include <optional>
#include <string>
#include <vector>

namespace Planner {

inline constexpr double SunOverFormationMin = 1.0;  // degrees
inline constexpr double SunOverFormationMax = 12.0; // degrees
inline constexpr double MoonAltitudeMin = 20.0;     // degrees, topocentric
inline constexpr double SunAltitudeMax = -6.0;      // degrees, at the observer
inline constexpr int MaxNights = 365;

struct PlannedFormation {
    std::string Name; // UTF-8
    double Latitude = 0.0;  // selenographic, degrees
    double Longitude = 0.0; // selenographic, degrees, east positive
    std::optional<double> HeightMetres; // the catalogued height
};

struct ObservingWindow {
    std::string Formation;
    long long From = 0; // minute numbers (Rechn::MinuteOfContext), MEZ, the nearest whole minute
    long long To = 0;
    long long Best = 0;
    double FromInstant = 0.0; // minute numbers with their fraction: the edges to the second
    double ToInstant = 0.0;
    double BestJulianDate = 0.0;
    double SunAltitudeOverFormation = 0.0; // degrees, at Best
    bool Morning = true;                   // morning terminator (sunrise over the formation)
    double MoonAltitude = 0.0;             // degrees, topocentric, at Best
    double SunAltitude = 0.0;              // degrees, at the observer, at Best
    std::optional<double> ExpectedTransitTime; // seconds; none without a height
};

// The minute at which the night holding `minute` began (the last 12:00 MEZ).
long long NightStart(long long minute);

std::vector<ObservingWindow> PlanFormation(const Rechn::ObservationContext& place, const PlannedFormation& formation,
                                           long long start, int nights);

std::vector<ObservingWindow> PlanTonight(const Rechn::ObservationContext& place,
                                         const std::vector<PlannedFormation>& formations, long long start);

// The transit time (seconds) of the shadow of a formation of its catalogued
// height at a minute (ShadowTransitTime, the geometric height's forward
// direction, for the observer's view); none without a height or where no
// shadow can be timed.
std::optional<double> ExpectedTransitTime(const Rechn::ObservationContext& place, long long minute,
                                          const PlannedFormation& formation);

} // namespace Planner
