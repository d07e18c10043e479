// SeriesOutliers: which heights of a measurement series lie so far from the
// others that they are left out of the mean.
//
// Median(values)            the middle value (the mean of the two middle
//                           ones for an even count); 0 for none
// RobustSpread(values)      1.4826 x the median absolute deviation from the
//                           median: for normally distributed values it
//                           estimates the standard deviation, but one wild
//                           value cannot inflate it as it inflates the
//                           standard deviation itself
// FindOutliers(values)      true for each value more than OutlierLimit
//                           robust standard deviations from the median
//
// Notes:
//  1. Fewer than MinimumForOutliers values cannot tell an outlier: of two
//     differing timings neither is the odd one out.
//  2. When more than half of the values are equal the median absolute
//     deviation is 0 and any other value would be infinitely far off; the
//     spread is therefore at least MinimumSpreadFraction of the median's
//     size, less than what the hundredth of a second of a typed timing
//     changes in a height (0.7 % at 1,4 s).
#pragma once

#include <vector>

namespace App {

inline constexpr double OutlierLimit = 3.0;
inline constexpr double MadToStandardDeviation = 1.4826; // 1 / Phi^-1(3/4)
inline constexpr int MinimumForOutliers = 3;
inline constexpr double MinimumSpreadFraction = 0.005;

double Median(std::vector<double> values);
double RobustSpread(const std::vector<double>& values);
std::vector<bool> FindOutliers(const std::vector<double>& values);

} // namespace App
