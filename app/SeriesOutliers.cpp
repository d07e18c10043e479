/*
 * Marks values far from the median, measured in a robust spread with a floor tied to the median's
 * size.
 */
#include "app/SeriesOutliers.h"

#include <algorithm>
#include <cmath>

namespace App {

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const std::size_t half = values.size() / 2;
    // nth_element puts the half-th smallest value at index half with no greater value before it,
    // so the largest of those is the lower middle.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(half), values.end());
    const double upper = values[half];
    if (values.size() % 2 == 1)
        return upper;
    const double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(half));
    return (lower + upper) / 2.0;
}

double RobustSpread(const std::vector<double>& values)
{
    const double median = Median(values);
    std::vector<double> deviations;
    deviations.reserve(values.size());
    for (const double v : values)
        deviations.push_back(std::fabs(v - median));
    return MadToStandardDeviation * Median(deviations);
}

std::vector<bool> FindOutliers(const std::vector<double>& values)
{
    std::vector<bool> outliers(values.size(), false);
    if (static_cast<int>(values.size()) < MinimumForOutliers)
        return outliers;
    const double median = Median(values);
    // For example, a median of 1000 with a zero deviation still gets a spread of 5, so only values
    // more than 15 away are marked.
    const double spread = std::max(RobustSpread(values), MinimumSpreadFraction * std::fabs(median));
    for (std::size_t i = 0; i < values.size(); ++i)
        outliers[i] = std::fabs(values[i] - median) > OutlierLimit * spread;
    return outliers;
}

} // namespace App
