/*
 * Connects the photo window to the calibration and the shadow height. Named formations become sky
 * offsets through the picture's geometry before SolveCalibration. Clicked peak and tip become sky
 * offsets through the transform before SkyShadowHeight. Each failure becomes a German message, and
 * logged rows carry the picture's instant put on the minute grid by PhotoContext.
 */
#include "app/PhotoMeasurement.h"

#include "app/PhotoSidecar.h"

#include "data/PhotoLog.h"
#include "engine/NumberText.h"
#include "engine/ObservationMinute.h"

#include <cmath>

namespace App {

namespace {

// Rounds to tenths before FloatToText writes the value: 12.34 becomes 12.3.
std::string OneDecimal(double v) { return Rechn::FloatToText(std::round(v * 10) / 10); }

} // namespace

// Ok gives an empty text, so callers can test for emptiness; the text after the switch covers any
// value not listed.
std::string SkyShadowMessage(Rechn::SkyShadowStatus status)
{
    switch (status) {
    case Rechn::SkyShadowStatus::Ok:
        return {};
    case Rechn::SkyShadowStatus::TipNotOnMoon:
        return "Das Schattenende liegt nicht auf dem Mond.";
    case Rechn::SkyShadowStatus::NoSunDirection:
        return "Die Sonne steht in Blickrichtung: Schatten sind nicht zu sehen.";
    case Rechn::SkyShadowStatus::TowardsSun:
        return "Das Schattenende liegt auf der Sonnenseite des Gipfels: erst den Gipfel, dann das Schattenende anklicken.";
    case Rechn::SkyShadowStatus::PeakInDarkness:
        return "Der Gipfel liegt im Dunkeln.";
    case Rechn::SkyShadowStatus::PeakBehindLimb:
        return "Der Gipfel liegt hinter dem Mondrand.";
    case Rechn::SkyShadowStatus::NoHeight:
        return "So lang kann bei diesem Sonnenstand kein Schatten sein.";
    case Rechn::SkyShadowStatus::TipBehindLimb:
        return "Das Schattenende läge hinter dem Mondrand.";
    }
    return "Keine Höhe.";
}

// Checked here as well as in SolveCalibration so that the user gets a German text for it.
PhotoCalibrationOutcome CalibratePhoto(const std::vector<NamedMark>& marks, const Rechn::MoonSkyGeometry& geometry,
                                       std::optional<bool> mirrored)
{
    PhotoCalibrationOutcome outcome;
    if (marks.size() < 2) {
        outcome.Result.Status = CalibrationStatus::TooFewPoints;
        outcome.Message = "Mindestens zwei Formationen anklicken.";
        return outcome;
    }
    std::vector<CalibrationMark> points;
    for (const NamedMark& m : marks) {
        const Rechn::SkyPointResult sky = Rechn::SelenographicToSky(m.Latitude, m.Longitude, geometry);
        // One formation behind the limb stops the whole calibration, and the message names it.
        if (sky.Status != Rechn::MoonSkyStatus::Ok) {
            outcome.Result.Status = CalibrationStatus::Degenerate;
            outcome.Message = m.Name + " liegt zu dieser Zeit hinter dem Mondrand.";
            return outcome;
        }
        points.push_back({m.Pixel, sky.Offset});
    }
    // Each mark adds exactly one point or returns, so index i in the result is index i in marks.
    // Any status other than Ok here means the marks could not be fitted.
    outcome.Result = SolveCalibration(points, mirrored);
    if (outcome.Result.Status != CalibrationStatus::Ok) {
        outcome.Message = "Die Formationen liegen auf dem Bild zu dicht beieinander.";
        return outcome;
    }
    if (outcome.Result.Outlier) {
        const std::size_t i = *outcome.Result.Outlier;
        // The number shown is the mark's residual in the fit of all marks, not its offset from the
        // others' fit.
        outcome.Warning = marks[i].Name + " weicht um " + OneDecimal(outcome.Result.ResidualPixels[i]) +
                          " Pixel ab: ist der Name richtig?";
    }
    return outcome;
}

// Peak and tip are mapped to the sky in that order, and swapping the clicks gives TowardsSun.
// Example: height 1200 m against a catalogue's 1000 m gives Deviation +200.
PhotoShadowOutcome MeasurePhotoShadow(const PhotoTransform& transform, const Rechn::MoonSkyGeometry& geometry,
                                      const PixelPoint& peak, const PixelPoint& tip, const std::string& formation,
                                      std::optional<double> catalogueHeight)
{
    PhotoShadowOutcome outcome;
    const Rechn::SkyShadowHeightResult h =
        Rechn::SkyShadowHeight(PixelToSky(transform, peak), PixelToSky(transform, tip), geometry);
    if (h.Status != Rechn::SkyShadowStatus::Ok) {
        outcome.Message = SkyShadowMessage(h.Status);
        return outcome;
    }
    PhotoShadowRow row;
    row.Formation = formation;
    row.Peak = peak;
    row.Tip = tip;
    row.Latitude = h.Latitude;
    row.Longitude = h.Longitude;
    row.SunAltitude = h.SunAltitude;
    row.ShadowLengthKm = h.ShadowLengthKm;
    row.Height = h.Height;
    row.CatalogueHeight = catalogueHeight;
    if (catalogueHeight)
        row.Deviation = h.Height - *catalogueHeight;
    outcome.Row = row;
    return outcome;
}

// floor(x + 0.5) rounds a half up: minute 123.5 becomes 124 and 123.4 becomes 123.
Rechn::ObservationContext PhotoContext(const Rechn::ObservationContext& place, const DataFiles::PictureTime& utc)
{
    // The nearest minute of the MEZ minute grid.
    return Rechn::ContextAtMinute(
        place, static_cast<long long>(std::floor(Rechn::MinuteOfModifiedJulianDate(PhotoModifiedJulianDate(utc)) + 0.5)));
}

// All rows share one context. Latitude and longitude are rounded to hundredths, so 9.876 is
// written as 9.88. All entries are appended in one call.
DataFiles::MeasurementLogResult LogPhotoRows(const std::filesystem::path& folder,
                                             const Rechn::ObservationContext& place,
                                             const DataFiles::PictureTime& utc, const std::string& pictureName,
                                             double scale, const std::vector<PhotoShadowRow>& rows)
{
    const Rechn::ObservationContext taken = PhotoContext(place, utc);
    std::vector<DataFiles::PhotoLogEntry> entries;
    for (const PhotoShadowRow& r : rows) {
        DataFiles::PhotoLogEntry e;
        e.Context = taken;
        e.Formation = r.Formation;
        e.LatitudeText = Rechn::FloatToText(std::round(r.Latitude * 100) / 100);
        e.LongitudeText = Rechn::FloatToText(std::round(r.Longitude * 100) / 100);
        e.PictureFile = pictureName;
        e.Scale = scale;
        e.PeakX = r.Peak.X;
        e.PeakY = r.Peak.Y;
        e.TipX = r.Tip.X;
        e.TipY = r.Tip.Y;
        e.ShadowLengthKm = r.ShadowLengthKm;
        e.SunAltitude = r.SunAltitude;
        e.Height = r.Height;
        entries.push_back(e);
    }
    return DataFiles::AppendPhotoMeasurements(folder, entries);
}

} // namespace App
