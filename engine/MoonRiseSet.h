// MoonUpperLimbAltitude, MoonEvents, MoonRiseTransitSet: when the Moon
// rises, culminates and sets for an observer.
//
// MoonUpperLimbAltitude(context)
//   Returned:  the altitude of the Moon's upper limb above the apparent
//              horizon at the context's minute, degrees (SkySampler.h:
//              topocentric centre + topocentric semi-diameter + 34'). The
//              Moon rises or sets where it crosses 0.
//
// MoonEvents(place, from, to)
//   Given:     place     the observer (latitude, longitude; date fields
//                        unused)
//              from, to  minute numbers (ObservationMinute.h), from < to
//   Returned:            every rise, transit (upper culmination) and set
//                        whose instant lies in [from, to), in time order:
//                        Instant, the exact minute number (to the second),
//                        and Minute, its nearest whole minute (MEZ) for
//                        display
//
// MoonRiseTransitSet(context)
//   Given:     context   the observer and a date (MEZ, the time is ignored)
//   Returned (MoonRiseSetResult):
//              Rise, Transit, Set  the first of each whose instant falls on
//                                  that day (0:00 to 24:00 MEZ), as minute
//                                  numbers, each possibly missing; an
//                                  instant in the day's last half minute
//                                  (23:59:56) keeps its day and shows 23:59
//              AlwaysAbove, AlwaysBelow  the Moon neither rises nor sets
//                                  that day and stays above or below the
//                                  horizon ("geht nicht unter" / "geht
//                                  nicht auf", at high latitudes)
//
// Notes:
//  1. The search is FindCrossings (TimeSearch.h) on the upper limb's
//     altitude and on the sine of the hour angle, each divided by its rate
//     bound (SkySampler.h): nothing is stepped over, a rise and set down to
//     10 s apart (a grazing Moon at high latitudes) are both found.
//  2. Accuracy, measured against libnova 0.16's ELP 2000-82B at TT
//     (Delta T from ERFA's leap seconds + 32.184 s), refined to the second
//     with its fixed-object rise/set, Meeus's standard altitude 0.7275
//     parallax - 34', every 23rd day of 2000-2030 at five latitudes,
//     grazing events left out (tests/engine/test_moon_rise_set.cpp prints
//     the figures, 6442 events): the exact instants within 0.19 min (RMS
//     0.03 to 0.045 min); the shown minutes within 0.62 min (RMS 0.29
//     min), the rounding to the nearest minute.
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
    double Instant = 0.0; // minute number with its fraction, MEZ
    long long Minute = 0; // the nearest whole minute, MEZ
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

// The standard refraction at the horizon, degrees (34').
inline constexpr double HorizonRefraction = 34.0 / 60.0;

} // namespace Rechn
