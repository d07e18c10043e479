/*
 * Runs one shadow height measurement and turns a series of measurements into summary texts and log
 * entries. MeasureHeight computes the shadow geometry, reads the coordinates with
 * HeightCoordinates, then computes a classic and a geometric height independently, each recording
 * its own error. It then attaches the trust note and the warning. MakeSeriesTexts summarises the
 * geometric heights of a series through SummariseSeries, and LogTimings turns each timing into a
 * log entry through MakeLogEntry before a single append.
 */
#include "app/HeightMeasurement.h"

#include "app/HeightCoordinates.h"
#include "app/HeightTrust.h"

#include "engine/Constants.h"
#include "engine/NumberText.h"
#include "engine/RuntimeError.h"
#include "engine/ShadowHeight.h"

#include <charconv>
#include <cmath>
#include <numeric>

namespace App {

using namespace Rechn;

namespace {

// Angular distance of a selenographic point from the limb, degrees: 90 minus
// its distance from the sub-Earth point.
double LimbDistance(double beta, double lambda, const ShadowGeometry& g)
{
    // Spherical law of cosines for the distance from the sub-Earth point, given by the libration
    // angles. Clamping c guards acos against rounding just beyond ±1. Example: a point at the
    // sub-Earth point gives 90, a point 90° away gives 0, and a point behind the limb gives a
    // negative value.
    const double b = beta * Deg, l = lambda * Deg, b0 = g.LibrationLatitude * Deg, l0 = g.LibrationLongitude * Deg;
    const double c = std::sin(b) * std::sin(b0) + std::cos(b) * std::cos(b0) * std::cos(l - l0);
    return 90.0 - std::acos(std::fmax(-1.0, std::fmin(1.0, c))) / Deg;
}

} // namespace

std::string ShadowStatusMessage(ShadowStatus status)
{
    switch (status) {
    case ShadowStatus::Ok:
        return {};
    case ShadowStatus::InDarkness:
        return "Die Formation liegt im Dunkeln.";
    case ShadowStatus::BehindLimb:
        return "Die Formation liegt hinter dem Mondrand.";
    case ShadowStatus::NorthSouth:
        return "Der Schatten verläuft auf dem Himmel nord-südlich; seine Durchgangszeit ergibt keine Höhe.";
    case ShadowStatus::NegativeTime:
        return "Keine Höhe ergibt die gemessene Durchgangszeit.";
    case ShadowStatus::TooLong:
        return "Keine Höhe ergibt die gemessene Durchgangszeit: der Schatten fiele auf die Nachtseite des Mondes.";
    case ShadowStatus::OnNightSide:
        return "Der Schatten fiele auf die Nachtseite des Mondes.";
    case ShadowStatus::BeyondLimb:
        return "Der Schatten fiele hinter den Mondrand.";
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

std::optional<double> CatalogueHeight(const std::string& heightText)
{
    // The text is tested before conversion so that ordinary non-numeric heights give no value
    // without throwing.
    if (!IsWholeNumberText(heightText))
        return std::nullopt;
    try {
        const std::int32_t value = TextToInteger(heightText);
        // A catalogued height of 0 counts as unknown; this also keeps the percentage in
        // GeometricLineText from dividing by zero.
        if (value != 0)
            return static_cast<double>(value);
    } catch (const RuntimeError&) {
        // beyond 32 bits: no usable catalogued height
    }
    return std::nullopt;
}

HeightMeasurement MeasureHeight(const ObservationContext& context, double seconds, const FormationHeightTexts& formation)
{
    HeightMeasurement m;
    // The note and the Moon's geometry are filled first, so the panel has them even when the
    // coordinates are refused.
    m.Note = MakeHeightPanelNote(context);
    const ShadowGeometry geometry = ComputeShadowGeometry(context);
    m.MoonAltitude = geometry.Altitude;
    m.Geometry = geometry;
    double beta = 0, lambda = 0;
    try {
        const SelenographicPoint point = HeightCoordinates(formation.Latitude, formation.Longitude);
        beta = m.Latitude = point.Latitude;
        lambda = m.Longitude = point.Longitude;
    } catch (const RuntimeError& e) {
        // A coordinate error is shown on both lines and ends the measurement: no height, trust
        // note or warning is computed.
        m.ClassicError = m.GeometricError = e.what();
        return m;
    }
    // A failure of the classic computation leaves the geometric one to run.
    try {
        m.Classic = MakeHeightPanelResult(ShadowHeight(seconds, beta, lambda, geometry), formation.HeightText);
    } catch (const RuntimeError& e) {
        m.ClassicError = e.what();
    }
    // The geometric height follows the observer's own view of the Moon.
    const GeometricShadowHeightResult geometric =
        GeometricShadowHeight(seconds, beta, lambda, ObserverGeometryAt(context), CatalogueHeight(formation.HeightText));
    if (geometric.Status == ShadowStatus::Ok)
        m.Geometric = geometric;
    else
        m.GeometricError = ShadowStatusMessage(geometric.Status);
    const MeasurementSky sky{geometry.Altitude, geometry.TerminatorLongitude, geometry.SunSelenographicLatitude,
                             geometry.MoonAge};
    m.TrustNote = HeightTrustNote(sky, beta, lambda);
    // The Sun's altitude is only weighed when the geometric height succeeded; the limb distance
    // uses the geocentric libration from geometry.
    m.Warning = TrustWarning(m.MoonAltitude, m.Geometric ? std::optional<double>(m.Geometric->SunAltitude) : std::nullopt,
                             LimbDistance(beta, lambda, geometry));
    return m;
}

SeriesSummary SummariseSeries(const std::vector<double>& values)
{
    SeriesSummary s;
    s.Count = static_cast<int>(values.size());
    if (values.empty())
        return s;
    s.Mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    if (values.size() < 2)
        return s;
    double squares = 0;
    for (const double v : values)
        squares += (v - s.Mean) * (v - s.Mean);
    // Sample standard deviation with n - 1. Example: {100, 110, 120} gives mean 110, squares 200,
    // deviation 10 and standard error 10/√3 ≈ 5.77. With fewer than two values both stay at the
    // struct's defaults.
    s.StandardDeviation = std::sqrt(squares / static_cast<double>(values.size() - 1));
    s.StandardError = s.StandardDeviation / std::sqrt(static_cast<double>(values.size()));
    return s;
}

std::string TrustWarning(double moonAltitude, std::optional<double> sunAltitude, double limbDistance)
{
    std::string causes;
    const auto add = [&causes](const char* cause) { causes += (causes.empty() ? "" : "; ") + std::string(cause); };
    // The limits are strict: a Moon at exactly 10° raises no warning.
    if (moonAltitude < 10)
        add("der Mond steht tiefer als 10°");
    if (sunAltitude && *sunAltitude > 20)
        add("die Sonne steht mehr als 20° über der Formation");
    if (limbDistance < 10)
        add("die Formation liegt weniger als 10° vom Mondrand");
    // Example with two causes: "Messung unsicher: der Mond steht tiefer als 10°; die Formation
    // liegt weniger als 10° vom Mondrand."
    return causes.empty() ? std::string() : "Messung unsicher: " + causes + ".";
}

SeriesTexts MakeSeriesTexts(const std::vector<HeightMeasurement>& series)
{
    SeriesTexts t;
    std::vector<double> heights;
    // Only geometric heights enter the mean; measurements without one are skipped.
    for (const HeightMeasurement& m : series)
        if (m.Geometric)
            heights.push_back(m.Geometric->Height);
    t.Summary = SummariseSeries(heights);
    const std::string none = "- - -";
    t.MeanHeight = heights.empty() ? none : MetresText(t.Summary.Mean) + " ± " + MetresText(t.Summary.StandardError);
    t.SunAltitude = none;
    t.ExpectedTransitTime = none;
    if (series.empty())
        return t;
    // The Sun altitude, the expected transit time and the warning come from the latest measurement
    // only.
    const HeightMeasurement& latest = series.back();
    if (latest.Geometric) {
        t.SunAltitude = DegreesText(latest.Geometric->SunAltitude);
        if (latest.Geometric->ExpectedTransitTime)
            t.ExpectedTransitTime = SecondsText(*latest.Geometric->ExpectedTransitTime);
    }
    // Without a geometric height, the latest measurement's error is shown in place of the warning.
    t.Warning = latest.Geometric ? latest.Warning : latest.GeometricError;
    return t;
}

std::string SeriesNote(const ObservationContext& context)
{
    const HeightPanelNote note = MakeHeightPanelNote(context);
    // "(Messung am ... Uhr" + " MEZ  in Aachen)" without brackets, one blank each.
    return note.MeasurementText.substr(1) + " MEZ in " + context.PlaceName;
}

DataFiles::MeasurementLogEntry MakeLogEntry(const ObservationContext& context, const std::string& formationName,
                                            const FormationHeightTexts& formation, const SeriesTiming& timing)
{
    const HeightMeasurement& m = timing.Measurement;
    DataFiles::MeasurementLogEntry e;
    e.Context = context;
    e.Formation = formationName;
    e.LatitudeText = formation.Latitude;
    e.LongitudeText = formation.Longitude;
    e.TransitTime = timing.Seconds;
    // Heights that were not computed keep the log entry's defaults.
    if (m.Classic)
        e.ClassicHeight = m.Classic->Height;
    if (m.Geometric) {
        e.GeometricHeight = m.Geometric->Height;
        e.SunAltitude = m.Geometric->SunAltitude;
    }
    // What spoke against the timing when it was taken: the note that a
    // measurement is impossible or doubtful, then the warning line.
    e.Note = m.TrustNote;
    if (!m.Warning.empty())
        e.Note += (e.Note.empty() ? "" : " ") + m.Warning;
    return e;
}

void LogTimings(const std::filesystem::path& folder, const ObservationContext& context,
                const std::string& formationName, const FormationHeightTexts& formation,
                const std::vector<SeriesTiming>& timings)
{
    std::vector<DataFiles::MeasurementLogEntry> entries;
    for (const SeriesTiming& timing : timings)
        entries.push_back(MakeLogEntry(context, formationName, formation, timing));
    // Every entry is built before the single append.
    DataFiles::AppendMeasurements(folder, entries);
}

std::string GeometricLineText(const HeightMeasurement& m, const std::string& heightText)
{
    if (!m.Geometric)
        return {};
    std::string text = "geometrisch: " + MetresText(m.Geometric->Height);
    if (const std::optional<double> catalogued = CatalogueHeight(heightText)) {
        // The percentage uses the height rounded as it is displayed, so it agrees with the shown
        // value. Example: 3300.04 m shown as 3300.0, catalogued 3000, gives +10 %.
        const double shown = std::nearbyint(m.Geometric->Height * 10.0) / 10.0;
        const auto percent = static_cast<long long>(std::nearbyint((shown - *catalogued) / (*catalogued / 100.0)));
        // A zero percentage is also written with "+".
        text += " (" + std::string(percent < 0 ? "" : "+") + std::to_string(percent) + " %)";
    }
    return text;
}

// One decimal for metres and degrees, two for seconds.
std::string MetresText(double metres) { return FixedText(metres, 1) + " m"; }
std::string DegreesText(double degrees) { return FixedText(degrees, 1) + "°"; }
std::string SecondsText(double seconds) { return FixedText(seconds, 2) + " s"; }

} // namespace App
