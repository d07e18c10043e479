// FindCrossings, FindIntervals: every moment in a stretch of time where a
// quantity changes sign, and the stretches where it is not negative: the
// one search in time of the engine (rise, transit and set, the planner's
// conditions).
//
// FindCrossings(f, from, to, options)
//   Given:     f        the quantity at a time, scaled so that it changes by
//                       no more than 1 per day (divide by a bound on its
//                       rate: e.g. an altitude in degrees by 370 degrees a
//                       day)
//              from, to the stretch, days (Modified Julian Date, UT)
//              options  MinimumStep (days; default 10 s) and Resolution
//                       (days; default 0.5 s)
//   Returned:  the crossings in time order (Crossing: Time in days, Rising
//              when f goes from negative to not negative).
//
// FindIntervals(f, from, to, options)
//   Returned:  the stretches [Start, End] inside [from, to] where f >= 0,
//              in time order; StartsAtFrom / EndsAtTo mark a stretch cut
//              by the ends of the search.
//
// Notes:
//  1. Bracketing by the bound on the rate: from a value f the next zero
//     lies at least |f| days away, so the search steps by |f| (never less
//     than MinimumStep); no zero is stepped over, and a stretch where f >= 0
//     of MinimumStep or longer is never missed. Each sign change found is
//     narrowed by bisection to Resolution, the crossing interpolated
//     linearly inside the last bracket. The same idea as the search of
//     Astronomy Engine (Cross, D., Astronomy Engine, the "Search" function
//     with its derivative bound).
//  2. The search is exact for the function given: its accuracy is that of
//     f (for the sky, SkySampler.h) plus Resolution.
#pragma once

#include <functional>
#include <vector>

namespace Rechn {

struct TimeSearchOptions {
    double MinimumStep = 10.0 / 86400.0; // days
    double Resolution = 0.5 / 86400.0;   // days
};

struct Crossing {
    double Time = 0.0; // days
    bool Rising = false;
};

struct TimeInterval {
    double Start = 0.0, End = 0.0; // days
    bool StartsAtFrom = false, EndsAtTo = false;
};

std::vector<Crossing> FindCrossings(const std::function<double(double)>& f, double from, double to,
                                    const TimeSearchOptions& options = {});
std::vector<TimeInterval> FindIntervals(const std::function<double(double)>& f, double from, double to,
                                        const TimeSearchOptions& options = {});

} // namespace Rechn
