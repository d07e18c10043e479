// One shadow timing turned into heights, for every caller: the main window's
// height panel, the measurement window "Messreihe" and vorla-ephem.
//
// MeasureHeight(context, seconds, formation)
//   Given    context    the observation place and time (MEZ)
//            seconds    the measured transit time of the shadow
//            formation  the formation's texts as the catalogue holds them
//                       (UTF-8): selenographic latitude and longitude with
//                       the decimal comma, the height text
//   Returned the panel's note; the classic height with the panel's texts, or
//            the German message why there is none; the geometric height
//            (from the observer's own, topocentric view of the Moon and the
//            exact subsolar point) with the Sun's altitude over the
//            formation, the shadow's length and the time the catalogued
//            height would give, or its German message (ShadowStatusMessage); the Moon's altitude, the warning line and the note
//            whether the timing can be trusted at all (HeightTrust).
//   A coordinate text that is no number leaves both heights empty with the
//   conversion's message (the note is still there, as the panel writes it
//   before it reads the formation).
//
// SummariseSeries(heights)
//   count, mean, sample standard deviation (n - 1) and standard error of
//   the mean; deviation and error are 0 for fewer than two values.
//
// Texts for the windows (decimal comma whatever the locale):
//   MetresText(2943.08) "2943,1 m", DegreesText(5.43) "5,4°",
//   SecondsText(1.5404) "1,54 s".
#pragma once

#include "engine/GeometricShadowHeight.h"
#include "data/MeasurementLog.h"
#include "engine/ObservationContext.h"
#include "app/ReportTexts.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace App {

using Rechn::GeometricShadowHeightResult;

struct FormationHeightTexts {
    std::string Latitude;   // degrees, e.g. "-11,24"
    std::string Longitude;  // degrees, east positive
    std::string HeightText; // metres as a whole number, or empty
};

struct HeightMeasurement {
    HeightPanelNote Note;
    std::optional<HeightPanelResult> Classic;
    std::string ClassicError;
    std::optional<GeometricShadowHeightResult> Geometric;
    std::string GeometricError;
    double MoonAltitude = 0.0; // degrees
    Rechn::ShadowGeometry Geometry;           // the instant's geometry the heights used
    double Latitude = 0.0, Longitude = 0.0;   // the formation, degrees (when its texts are numbers)
    std::string Warning;       // empty when nothing speaks against the timing
    std::string TrustNote;     // the status bar's note (HeightTrustNote); empty when the timing is sound
};

HeightMeasurement MeasureHeight(const ObservationContext& context, double seconds,
                                const FormationHeightTexts& formation);

// The German message for a geometric height that cannot be had (empty for Ok).
std::string ShadowStatusMessage(Rechn::ShadowStatus status);

// The catalogued height in metres when the text is a whole number other than 0.
std::optional<double> CatalogueHeight(const std::string& heightText);

struct SeriesSummary {
    int Count = 0;
    double Mean = 0.0;
    double StandardDeviation = 0.0;
    double StandardError = 0.0;
};
SeriesSummary SummariseSeries(const std::vector<double>& values);

// The warning line from its three causes (empty when none applies): the Moon
// below 10 degrees, the Sun more than 20 degrees above the formation, the
// formation within 10 degrees of the limb.
std::string TrustWarning(double moonAltitude, std::optional<double> sunAltitude, double limbDistance);

// What the measurement window shows below its list of timings: the mean
// geometric height with its standard error ("2943,1 m ± 12,0 m", "- - -"
// without a geometric height), the Sun's altitude over the formation and the
// time the catalogued height would give (of the latest timing), and the
// warning line of the latest timing (or, when it gave no geometric height,
// the reason why).
struct SeriesTexts {
    std::string MeanHeight;
    std::string SunAltitude;
    std::string ExpectedTransitTime;
    std::string Warning;
    SeriesSummary Summary; // of the geometric heights
};
SeriesTexts MakeSeriesTexts(const std::vector<HeightMeasurement>& series);

// "Messung am 28. 3. 2004 um 21:05 Uhr MEZ in Aachen": the heading line of
// the measurement window.
std::string SeriesNote(const ObservationContext& context);

// One timing of a series: the time and what it gave.
struct SeriesTiming {
    double Seconds = 0.0;
    HeightMeasurement Measurement;
};

// One line of the measurement log for a timing.
DataFiles::MeasurementLogEntry MakeLogEntry(const ObservationContext& context, const std::string& formationName,
                                            const FormationHeightTexts& formation, const SeriesTiming& timing);

// Appends one line per timing to the measurement log in the data folder.
void LogTimings(const std::filesystem::path& folder, const ObservationContext& context,
                const std::string& formationName, const FormationHeightTexts& formation,
                const std::vector<SeriesTiming>& timings);

// "geometrisch: 3600,8 m (+0 %)": the geometric height under the height
// panel's results with its deviation from the catalogued height (signed,
// whole per cent, halves to even as the panel rounds); without a catalogued
// height the height alone; empty without a geometric height.
std::string GeometricLineText(const HeightMeasurement& measurement, const std::string& heightText);

std::string MetresText(double metres);
std::string DegreesText(double degrees);
std::string SecondsText(double seconds);

} // namespace App
