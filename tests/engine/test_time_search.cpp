// FindCrossings and FindIntervals on quantities built for the purpose, where
// every crossing is known exactly.
#include "engine/TimeSearch.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Rechn;

namespace {
constexpr double Second = 1.0 / 86400.0;
}

// A narrow tent: f >= 0 only within +-half of its peak; its rate is 1 per
// day, as the search is promised. The search starts a day away, where the
// first steps are hours long, and still finds windows down to 20 s.
TEST(TimeSearch, FindsShortWindowsBetweenLongSteps)
{
    const struct {
        const char* name;
        double peak, half; // days
    } cases[] = {{"one minute", 0.3217, 30 * Second}, {"twenty seconds", 0.7003, 10 * Second}, {"an hour", 0.5, 1800 * Second}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto f = [&](double t) { return c.half - std::fabs(t - c.peak); };
        const std::vector<TimeInterval> found = FindIntervals(f, -1.0, 2.0);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_NEAR(found[0].Start, c.peak - c.half, 0.5 * Second);
        EXPECT_NEAR(found[0].End, c.peak + c.half, 0.5 * Second);
        EXPECT_FALSE(found[0].StartsAtFrom);
        EXPECT_FALSE(found[0].EndsAtTo);
    }
}

// A sine with the rate bound 1: crossings every pi days, alternately rising
// and falling; a stretch that begins inside is marked so.
TEST(TimeSearch, EveryCrossingOfASine)
{
    const auto f = [](double t) { return std::sin(t); };
    const std::vector<Crossing> c = FindCrossings(f, 0.5, 20.0);
    ASSERT_EQ(c.size(), 6u); // pi, 2 pi, ..., 6 pi
    for (std::size_t i = 0; i < c.size(); ++i) {
        EXPECT_NEAR(c[i].Time, 3.141592653589793 * static_cast<double>(i + 1), 0.5 * Second);
        EXPECT_EQ(c[i].Rising, i % 2 == 1);
    }
    const std::vector<TimeInterval> in = FindIntervals(f, 0.5, 7.0);
    ASSERT_EQ(in.size(), 2u);
    EXPECT_TRUE(in[0].StartsAtFrom);
    EXPECT_NEAR(in[0].End, 3.141592653589793, 0.5 * Second);
    EXPECT_TRUE(in[1].EndsAtTo);
}
