// vorla-ephem's shadow height: one timing or a series of timings of a
// formation's shadow, measured as the height panel and "Messreihe" do.
//
// ComputeShadow(context, request)
//   The height panel's result and the geometric height for the mean of the
//   times; for several times also the geometric height of each time (those
//   that have one) and their mean, standard deviation and standard error.
//   A formation without a height gives error and geometricError instead.
#pragma once

#include "app/HeightMeasurement.h"

#include <optional>
#include <string>
#include <vector>

namespace EphemTool {

struct ShadowRequest {
    std::vector<double> times; // seconds, one or more
    std::string latitudeText, longitudeText, heightText;
};

struct ShadowOutcome {
    std::optional<App::HeightPanelResult> result;
    App::HeightPanelNote note;
    std::string error;
    std::optional<App::GeometricShadowHeightResult> geometric;
    std::string geometricError;
    // A series of several times: those that gave a geometric height.
    std::vector<double> seriesTimes, seriesHeights;
    App::SeriesSummary series;
};

ShadowOutcome ComputeShadow(const Rechn::ObservationContext& c, const ShadowRequest& request);

} // namespace EphemTool
