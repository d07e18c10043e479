/*
 * Computes the shadow height of a formation from one or more timings, passing the request's
 * coordinate and height texts with the context to MeasureHeight once for the mean time and, for a
 * series, once more for each time.
 */
#include "tools/ephem/EphemShadow.h"

using namespace App;

namespace EphemTool {

// The height of the mean time, and for a series the geometric height of
// every time.
ShadowOutcome ComputeShadow(const Rechn::ObservationContext& c, const ShadowRequest& request)
{
    const FormationHeightTexts texts{request.latitudeText, request.longitudeText, request.heightText};
    double sum = 0;
    for (const double t : request.times)
        sum += t;
    // The mean of the times, e.g. 10 s and 14 s give 12 s, is what the panel result and the main
    // geometric height are measured at. The request holds at least one time, as this divides by
    // the count.
    const HeightMeasurement m = MeasureHeight(c, sum / static_cast<double>(request.times.size()), texts);
    ShadowOutcome outcome;
    outcome.note = m.Note;
    outcome.result = m.Classic;
    outcome.error = m.ClassicError;
    outcome.geometric = m.Geometric;
    outcome.geometricError = m.GeometricError;
    // Times without a geometric height are skipped, and the time and the height are pushed
    // together, so seriesTimes and seriesHeights stay index-matched.
    if (request.times.size() > 1) {
        for (const double t : request.times) {
            const HeightMeasurement one = MeasureHeight(c, t, texts);
            if (one.Geometric) {
                outcome.seriesTimes.push_back(t);
                outcome.seriesHeights.push_back(one.Geometric->Height);
            }
        }
        outcome.series = SummariseSeries(outcome.seriesHeights);
    }
    return outcome;
}

} // namespace EphemTool
