// MoonRiseTransitSet, MoonEvents: when the Moon rises, culminates and sets
// for an observer, to the minute; SunAltitudeAt for the twilight.
//
// MoonUpperLimbAltitude(context)
//   The altitude of the Moon's upper limb above the apparent horizon,
//   degrees: topocentric altitude of the centre + topocentric
//   semi-diameter + 34' (the standard refraction at the horizon). The Moon
//   rises or sets where it crosses 0.
//
// MoonEvents(place, from, to)
//   Given   place     the observer (latitude, longitude; date fields unused)
//           from, to  minute numbers (ObservationMinute.h), from < to
//   Returns every rise, transit (upper culmination) and set in [from, to),
//           in time order, each at its nearest whole minute.
//
// MoonRiseTransitSet(context)
//   Given   context  the observer and a date (MEZ, the time is ignored)
//   Returns the first rise, transit and set of that day (0:00 to 24:00 MEZ)
//           as minute numbers, each possibly missing; AlwaysAbove or
//           AlwaysBelow when the Moon neither rises nor sets that day and
//           stays above or below the horizon ("geht nicht unter" /
//           "geht nicht auf", at high latitudes).
//
// SunAltitudeAt(place, minute)
//   The Sun's (geometric) altitude at a minute, degrees, for twilight limits.
//
// Notes
//   1. The day is scanned in 10-minute steps; a sign change is narrowed by
//      bisection to a pair of neighbouring minutes and the crossing
//      interpolated between them. A rise and set less than 10 minutes apart
//      (a grazing Moon at high latitudes) can be missed.
//   2. Accuracy against libnova's rise/set/transit (ELP 2000-82B, with its
//      J2000 coordinates precessed to the date), 2000-2030, latitudes 0,
//      +48, -35, +60 and +68 degrees: at most 2 minutes, RMS below one
//      minute (tests/engine print the figures). No Delta T, as everywhere
//      in the engine (T is UT).
#pragma once

#include "ObservationContext.h"

#include <optional>
#include <vector>

namespace Rechn {

double MoonUpperLimbAltitude(const ObservationContext& context);

enum class MoonEventKind { Rise, Transit, Set };

struct MoonEvent {
    MoonEventKind Kind = MoonEventKind::Rise;
    long long Minute = 0; // minute number, MEZ
};

std::vector<MoonEvent> MoonEvents(const ObservationContext& place, long long from, long long to);

struct MoonRiseSetResult {
    std::optional<long long> Rise;    // minute numbers, MEZ
    std::optional<long long> Transit;
    std::optional<long long> Set;
    bool AlwaysAbove = false; // neither rises nor sets, above the horizon all day
    bool AlwaysBelow = false; // neither rises nor sets, below the horizon all day
};

MoonRiseSetResult MoonRiseTransitSet(const ObservationContext& context);

double SunAltitudeAt(const ObservationContext& place, long long minute);

// The standard refraction at the horizon, degrees (34').
inline constexpr double HorizonRefraction = 34.0 / 60.0;

} // namespace Rechn
