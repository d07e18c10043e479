// The observation planner: when the height of a formation can be measured.
//
// A formation's shadow can be timed when three things hold at once:
//   - the Sun stands 1 to 12 degrees above the formation (long shadows),
//   - the Moon stands at least 20 degrees high at the observer (topocentric),
//   - the Sun is at least 6 degrees below the observer's horizon.
// A window is a stretch of whole minutes (MEZ) in which all three hold.
// A night runs from 12:00 MEZ to 12:00 MEZ the next day; a window never
// crosses that noon.
//
// SkyScan
//   The sky of a stretch of time, independent of the formation: exact
//   ephemerides (ComputeEphemerides) at every full hour, interpolated
//   linearly to each minute (the Moon's right ascension, declination and
//   distance, the Sun's right ascension and declination and the subsolar
//   point), altitudes from the interpolated positions with the local mean
//   sidereal time of HorizontalPosition. Interpolation error: below
//   0.002 degree in every quantity (the Moon's acceleration over an hour).
//   Samples every 10 minutes are computed once and reused by every
//   formation.
//
// PlanFormation(place, formation, start, nights)
//   The windows of one formation in the nights starting with the night that
//   holds the minute `start` (the night that began at the last noon), in
//   time order; nights 1 ... 365.
//
// PlanTonight(place, formations, start)
//   The windows of every formation in that one night, the longest expected
//   transit time first (those are the easiest to time); formations without
//   a catalogued height after them, by best time.
//
// Scan: 10-minute steps; where a condition changes between two steps the
// edge is found to the minute by bisection. A window shorter than about 10
// minutes that lies between two steps can be missed. The values of a
// window (altitudes, expected transit time) are computed exactly (no
// interpolation) at its best time, the minute of the highest Moon.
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
inline constexpr long long ScanStep = 10;           // minutes
inline constexpr int MaxNights = 365;

struct PlannedFormation {
    std::string Name; // UTF-8
    double Latitude = 0.0;  // selenographic, degrees
    double Longitude = 0.0; // selenographic, degrees, east positive
    std::optional<double> HeightMetres; // the catalogued height
};

struct ObservingWindow {
    std::string Formation;
    long long From = 0; // minute numbers (Rechn::MinuteOfContext), MEZ
    long long To = 0;
    long long Best = 0;
    double BestJulianDate = 0.0;
    double SunAltitudeOverFormation = 0.0; // degrees, at Best
    bool Morning = true;                   // morning terminator (sunrise over the formation)
    double MoonAltitude = 0.0;             // degrees, topocentric, at Best
    double SunAltitude = 0.0;              // degrees, at the observer, at Best
    std::optional<double> ExpectedTransitTime; // seconds; none without a height
};

// One sample of the sky at a minute.
struct SkySample {
    double SunAltitude = 0.0;  // degrees
    double MoonAltitude = 0.0; // degrees, topocentric
    double SubsolarLatitude = 0.0;  // degrees
    double SubsolarLongitude = 0.0; // degrees
    // The direction of the Sun in the Moon's frame (x to 0/0, y to 90 E,
    // z to the north pole): the sine of the Sun's altitude over a place is
    // the scalar product with the place's unit vector.
    double SunX = 0.0, SunY = 0.0, SunZ = 0.0;
};

class SkyScan {
public:
    // The sky from minute `from` to `to` (inclusive) at the place.
    SkyScan(const Rechn::ObservationContext& place, long long from, long long to);

    long long From() const { return from_; }
    long long To() const { return to_; }
    // The sample at any minute of the stretch (interpolated).
    SkySample At(long long minute) const;
    // The samples at From, From + ScanStep, ... (computed once).
    const std::vector<SkySample>& Steps() const { return steps_; }

private:
    struct Node {
        double MoonRa, MoonDec, MoonDistance; // degrees, degrees (unwrapped RA), Earth radii
        double SunRa, SunDec;                 // degrees
        double SubsolarLatitude, SubsolarLongitude; // degrees (longitude unwrapped)
    };
    Rechn::ObservationContext place_;
    long long from_ = 0, to_ = 0, firstNode_ = 0;
    std::vector<Node> nodes_;
    std::vector<SkySample> steps_;
};

// The minute at which the night holding `minute` began (the last 12:00 MEZ).
long long NightStart(long long minute);

// The sample's conditions for a formation (sin and cos of its coordinates
// taken once).
struct FormationGeometry {
    explicit FormationGeometry(const PlannedFormation& formation);
    double SunAltitudeOver(const SkySample& sample) const; // degrees
    bool Measurable(const SkySample& sample) const;
    double X, Y, Z; // unit vector of the place
};

std::vector<ObservingWindow> PlanFormation(const Rechn::ObservationContext& place, const PlannedFormation& formation,
                                           long long start, int nights);

std::vector<ObservingWindow> PlanTonight(const Rechn::ObservationContext& place,
                                         const std::vector<PlannedFormation>& formations, long long start);

// The windows of a formation inside one scanned night.
std::vector<ObservingWindow> WindowsInScan(const Rechn::ObservationContext& place, const SkyScan& scan,
                                           const PlannedFormation& formation);

// The transit time (seconds) of the shadow of a formation of its catalogued
// height at a minute (ShadowTransitTime, the geometric height's forward
// direction); none without a height or where no shadow can be timed.
std::optional<double> ExpectedTransitTime(const Rechn::ObservationContext& place, long long minute,
                                          const PlannedFormation& formation);

} // namespace Planner
