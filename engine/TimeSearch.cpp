/*
 * Finds sign changes of a rate-bounded function. FindCrossings steps forward by |f| days, which a
 * rate of at most 1 per day cannot jump past, and hands each bracket to Narrow for bisection and
 * linear interpolation. FindIntervals pairs rising and falling crossings into stretches where f >=
 * 0.
 */
#include "engine/TimeSearch.h"

#include <algorithm>
#include <cmath>

namespace Rechn {

namespace {

// The crossing inside [a, b] where f(a) and f(b) differ in sign.
double Narrow(const std::function<double(double)>& f, double a, double fa, double b, double fb, double resolution)
{
    while (b - a > resolution) {
        const double m = a + (b - a) / 2;
        const double fm = f(m);
        // Zero counts as non-negative. The half whose ends differ in sign is kept, so [a, b]
        // always brackets the change.
        if ((fm >= 0) == (fb >= 0)) {
            b = m;
            fb = fm;
        } else {
            a = m;
            fa = fm;
        }
    }
    // Interpolates linearly in the final bracket: fa = -1 and fb = 3 give a fraction of 0.25.
    // Equal values would divide by zero, so they take the midpoint.
    const double fraction = fa == fb ? 0.5 : fa / (fa - fb);
    return a + std::clamp(fraction, 0.0, 1.0) * (b - a);
}

} // namespace

std::vector<Crossing> FindCrossings(const std::function<double(double)>& f, double from, double to,
                                    const TimeSearchOptions& options)
{
    std::vector<Crossing> crossings;
    double t = from, ft = f(t);
    while (t < to) {
        // With f = 0.5 the next zero is at least half a day away; near a zero the step never drops
        // below MinimumStep.
        const double step = std::max(std::fabs(ft), options.MinimumStep);
        const double next = std::min(t + step, to);
        const double fn = f(next);
        // Rising means the new value is non-negative, so reaching exactly 0 counts as rising.
        if ((ft >= 0) != (fn >= 0))
            crossings.push_back({Narrow(f, t, ft, next, fn, options.Resolution), fn >= 0});
        t = next;
        ft = fn;
    }
    return crossings;
}

std::vector<TimeInterval> FindIntervals(const std::function<double(double)>& f, double from, double to,
                                        const TimeSearchOptions& options)
{
    std::vector<TimeInterval> intervals;
    const bool startsInside = f(from) >= 0;
    bool inside = startsInside;
    TimeInterval open{from, from, startsInside, false};
    for (const Crossing& c : FindCrossings(f, from, to, options)) {
        // A crossing that repeats the current state is skipped, so every stretch that is opened is
        // closed only once.
        if (c.Rising && !inside) {
            open = {c.Time, c.Time, false, false};
            inside = true;
        } else if (!c.Rising && inside) {
            open.End = c.Time;
            intervals.push_back(open);
            inside = false;
        }
    }
    // A stretch still open at the end is cut at to and marked EndsAtTo.
    if (inside) {
        open.End = to;
        open.EndsAtTo = true;
        intervals.push_back(open);
    }
    return intervals;
}

} // namespace Rechn
