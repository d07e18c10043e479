// MoonUpperLimbAltitude, MoonEvents, MoonRiseTransitSet, SunAltitudeAt:
// when the Moon rises, culminates and sets for an observer, to the minute,
// and the Sun's altitude for the twilight.
//
// MoonUpperLimbAltitude(context)
//   Returned:  the altitude of the Moon's upper limb above the apparent
//              horizon, degrees: topocentric altitude of the centre +
//              topocentric semi-diameter + HorizonRefraction (34'). The
//              Moon rises or sets where it crosses 0.
//
// MoonEvents(place, from, to)
//   Given:     place     the observer (latitude, longitude; date fields
//                        unused)
//              from, to  minute numbers (ObservationMinute.h), from < to
//   Returned:            every rise, transit (upper culmination) and set in
//                        [from, to), in time order, each at its nearest
//                        whole minute (MEZ)
//
// MoonRiseTransitSet(context)
//   Given:     context   the observer and a date (MEZ, the time is ignored)
//   Returned (MoonRiseSetResult):
//              Rise, Transit, Set  the first of each that day (0:00 to
//                                  24:00 MEZ) as minute numbers, each
//                                  possibly missing
//              AlwaysAbove, AlwaysBelow  the Moon neither rises nor sets
//                                  that day and stays above or below the
//                                  horizon ("geht nicht unter" / "geht
//                                  nicht auf", at high latitudes)
//
// SunAltitudeAt(place, minute)
//   Returned:  the Sun's geometric altitude at a minute, degrees
//              (SunHorizontalPosition), for twilight limits
//
// Notes:
//  1. The day is scanned in 10-minute steps; a sign change is narrowed by
//     bisection to a pair of neighbouring minutes and the crossing
//     interpolated between them. A rise and set less than 10 minutes apart
//     (a grazing Moon at high latitudes) can be missed.
//  2. Accuracy, measured against libnova 0.16's ln_get_body_rst_horizon
//     (ELP 2000-82B precessed to the date, Meeus's standard altitude
//     0.7275 parallax - 34'), every 23rd day of 2000-2030, grazing events
//     (under 0.05 degree a minute) left out (tests/engine/
//     test_moon_rise_set.cpp prints the figures):
//        0 N 30 E      1408 events  max 0.55 min  RMS 0.29 min
//        48.1 N        1396 events  max 0.58 min  RMS 0.30 min
//        35.3 S        1379 events  max 0.56 min  RMS 0.29 min
//        60.2 N        1345 events  max 0.65 min  RMS 0.29 min
//        67.9 N         914 events  max 0.61 min  RMS 0.29 min
//     most of it the rounding to whole minutes (up to 0.5 min). At 67.9 N
//     125 days are without rise or set for libnova; on 8 of them ours shows
//     a brief rise or set.
//  3. No Delta T, as everywhere in the engine (T is UT; MoonPosition.h,
//     Note 3). Measured with T advanced by the Delta T of 2020 (69.2 s) at
//     three German places over 2020-2024: of 15867 events 664 (4.2 %) move
//     to the neighbouring minute, none further; a shift of about 2.5 s.
//
// References:
//    Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell 1998,
//    chapter 15 (rising, transit and setting; the standard altitude).
#pragma once

#include "engine/ObservationContext.h"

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
