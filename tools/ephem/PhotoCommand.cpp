/*
 * Measures heights from shadows on a picture. Each --mark names a catalogued formation and its
 * pixel. App::CalibratePhoto fits these against the Moon's sky geometry at the picture's instant
 * into a scale, rotation, mirroring and centre. Each --shadow-points pair then goes through that
 * transform in App::MeasurePhotoShadow to give a sun altitude, shadow length and height, and the
 * heights are summarised as a mean and standard error. The instant comes from --date/--time or
 * else from the file's FITS header or EXIF time. Output is German text or JSON with a units
 * object.
 */
#include "tools/ephem/PhotoCommand.h"

#include "app/HeightMeasurement.h"
#include "app/PhotoMeasurement.h"
#include "app/PhotoSidecar.h"
#include "data/Cp1252.h"
#include "data/ExifTime.h"
#include "data/FitsPicture.h"
#include "engine/MoonSkyGeometry.h"
#include "engine/NumberText.h"
#include "tools/ephem/Json.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace EphemTool {

namespace {

const OptionRow Rows[] = {
    {"photo", '\0', Takes::Value, "DATEI", "Höhen aus einem Foto (FITS, PNG, JPEG, TIFF) messen"},
    {"mark", '\0', Takes::Values, "NAME=X,Y", "Formation auf dem Foto bei Pixel X,Y (mehrmals, mindestens zweimal)"},
    {"shadow-points", '\0', Takes::Values, "X1,Y1:X2,Y2", "Gipfel und Schattenende in Pixeln (mehrmals)"},
    {"camera-zone", '\0', Takes::Value, "ZONE", "Zeitzone der Kamerauhr für die EXIF-Zeit: UTC, MEZ oder MESZ"},
};

// Parses "X,Y" into a pixel. It needs exactly two parts, each read by Number and each within 1e7
// in size. "120.5,88" gives {120.5, 88}, while "1,2,3" is rejected.
App::PixelPoint Pixel(const std::string& text, const std::string& what)
{
    const std::vector<std::string> xy = Split(text, ',');
    if (xy.size() != 2)
        throw UsageError{what + " als X,Y in Pixeln angeben (Bruchteile mit Punkt): " + text};
    const double x = Number(xy[0], what), y = Number(xy[1], what);
    if (std::fabs(x) > 1e7 || std::fabs(y) > 1e7)
        throw UsageError{what + " liegt weit außerhalb des Bildes: " + text};
    return {x, y};
}

// A formation as the photo code needs it: a UTF-8 name, selenographic coordinates in degrees, and
// a height only when the catalogue gives one as a whole number.
struct Formation {
    std::string name; // UTF-8
    double latitude = 0, longitude = 0;
    std::optional<double> height;
};

// Builds a fresh Options holding only --formation, so marks and the measured formation are found
// exactly as --formation finds them. An unknown name throws with the selection's own not-found
// text.
Formation Look(const std::string& name, const Catalogue& catalogue)
{
    Options byName;
    byName.values["--formation"] = name;
    const SelectedFormation selected = SelectFormation(byName, catalogue);
    if (!selected.record)
        throw UsageError{name + ": " + selected.notFound};
    const auto& r = *selected.record;
    Formation f;
    f.name = DataFiles::Cp1252ToUtf8(r.Name);
    // Coordinate text that TextToFloat cannot read throws RuntimeError. This turns it into a
    // UsageError that names the formation.
    try {
        f.latitude = Rechn::TextToFloat(DataFiles::Cp1252ToUtf8(r.SelenographicLatitude));
        f.longitude = Rechn::TextToFloat(DataFiles::Cp1252ToUtf8(r.SelenographicLongitude));
    } catch (const Rechn::RuntimeError&) {
        throw UsageError{f.name + ": die Formation hat keine Koordinaten."};
    }
    const std::string height = DataFiles::Cp1252ToUtf8(r.HeightText);
    // The height is kept only for whole-number text shorter than seven characters. "3500" gives
    // 3500, while "2.5", an empty text or "1234567" leave no height.
    if (!height.empty() && Rechn::IsWholeNumberText(height) && height.size() < 7)
        f.height = Rechn::TextToInteger(height);
    return f;
}

// Lowers case byte by byte, so ".FITS" and ".Fit" match the extension tests below.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The picture's geometry: --date/--time as the reports take them, else the
// picture's own time at --lat/--lon.
Rechn::MoonSkyGeometry Geometry(const Options& o, const std::string& file, std::string& timeNote)
{
    // Either option alone switches to the report path. There the instant is MEZ and the place
    // comes from ContextFrom.
    if (o.Has("--date") || o.Has("--time")) {
        timeNote = "Zeit aus --date/--time (MEZ)";
        return Rechn::MoonSkyGeometryAt(ContextFrom(o));
    }
    for (const char* name : {"--lat", "--lon"})
        if (!o.Has(name))
            throw UsageError{std::string("Die Option ") + name + " fehlt."};
    const double lat = Coordinate(o.Get("--lat"), "Die Breite", 90), lon = Coordinate(o.Get("--lon"), "Die Länge", 180);
    const std::string extension = Lower(std::filesystem::path(file).extension().string());
    std::optional<DataFiles::PictureTime> instant;
    double zoneHours = 0;
    // A FITS file takes its time from DATE-OBS as UTC, so zoneHours stays 0. A file that cannot be
    // read throws with PictureMessage's text.
    if (extension == ".fits" || extension == ".fit" || extension == ".fts") {
        const DataFiles::FitsReadResult fits = DataFiles::ReadFitsPicture(file);
        if (fits.Status != DataFiles::PictureStatus::Ok)
            throw Rechn::RuntimeError(DataFiles::PictureMessage(fits.Status, file));
        instant = fits.Instant;
        timeNote = "Zeit aus DATE-OBS (UTC)";
    } else {
        instant = DataFiles::ReadExifTime(file);
        // The camera zone defaults to UTC, with MEZ as 1 h and MESZ as 2 h. Any other spelling,
        // even "mez", is rejected.
        const std::string zone = o.Has("--camera-zone") ? o.Get("--camera-zone") : "UTC";
        if (zone == "MEZ")
            zoneHours = 1;
        else if (zone == "MESZ")
            zoneHours = 2;
        else if (zone != "UTC")
            throw UsageError{"--camera-zone ist UTC, MEZ oder MESZ: " + zone};
        timeNote = "Zeit aus EXIF (Kamerauhr in " + zone + ")";
    }
    if (!instant)
        throw UsageError{"Das Bild nennt keine Aufnahmezeit: --date und --time angeben."};
    // The zone offset is subtracted in days. For an MESZ camera, 2/24 of a day comes off the date
    // derived from the picture time.
    return Rechn::MoonSkyGeometryAt(lat, lon, App::PhotoModifiedJulianDate(*instant) - zoneHours / 24.0);
}

// Rounds to the given decimals before formatting. For example, 1.23456 with 2 gives round(123.456)
// / 100 = 1.23.
std::string Fixed(double v, int decimals)
{
    const double f = std::pow(10.0, decimals);
    return Rechn::FloatToText(std::round(v * f) / f);
}

} // namespace

std::span<const OptionRow> PhotoOptions() { return Rows; }

int RunPhoto(const Options& o, const Catalogue& catalogue, std::ostream& out, std::ostream&)
{
    const std::string file = o.Get("--photo");
    std::error_code error;
    // The error_code overload does not throw, so an unreadable path is reported as missing just
    // like one that does not exist.
    if (!std::filesystem::is_regular_file(file, error))
        throw Rechn::RuntimeError("Das Bild „" + file + "“ gibt es nicht.");
    // With no --mark, the list is empty. The number of marks is not checked here but left to the
    // calibration.
    const auto markTexts = o.lists.count("--mark") ? o.lists.at("--mark") : std::vector<std::string>{};
    std::vector<App::NamedMark> marks;
    for (const std::string& text : markTexts) {
        // The name is split at the last '='. "=10,20", with nothing before the '=', is rejected.
        const std::size_t equals = text.rfind('=');
        if (equals == std::string::npos || equals == 0)
            throw UsageError{"--mark als NAME=X,Y angeben: " + text};
        const Formation f = Look(text.substr(0, equals), catalogue);
        marks.push_back({f.name, Pixel(text.substr(equals + 1), "--mark"), f.latitude, f.longitude});
    }
    // The optional measured formation gives each shadow row its name and catalogued height.
    std::optional<Formation> measured;
    if (o.Has("--formation"))
        measured = Look(o.Get("--formation"), catalogue);

    std::string timeNote;
    // The geometry must come first because the calibration fits the marks against the Moon's
    // geometry at that instant.
    const Rechn::MoonSkyGeometry geometry = Geometry(o, file, timeNote);
    const App::PhotoCalibrationOutcome calibration = App::CalibratePhoto(marks, geometry);
    // A non-empty Message stops the command. A Warning is only reported later.
    if (!calibration.Message.empty())
        throw Rechn::RuntimeError(calibration.Message);
    const App::PhotoTransform& t = calibration.Result.Transform;

    std::vector<App::PhotoShadowRow> rows;
    const auto shadowTexts =
        o.lists.count("--shadow-points") ? o.lists.at("--shadow-points") : std::vector<std::string>{};
    // Each shadow is "peak:tip", and splitting on ':' must give exactly two pixels.
    for (const std::string& text : shadowTexts) {
        const std::vector<std::string> ends = Split(text, ':');
        if (ends.size() != 2)
            throw UsageError{"--shadow-points als X1,Y1:X2,Y2 angeben (Gipfel, dann Schattenende): " + text};
        const App::PhotoShadowOutcome m =
            App::MeasurePhotoShadow(t, geometry, Pixel(ends[0], "--shadow-points"), Pixel(ends[1], "--shadow-points"),
                                    measured ? measured->name : "", measured ? measured->height : std::nullopt);
        // A shadow that yields no row stops the whole command, with the offending text as a
        // prefix.
        if (!m.Row)
            throw Rechn::RuntimeError(text + ": " + m.Message);
        rows.push_back(*m.Row);
    }
    std::vector<double> heights;
    for (const auto& r : rows)
        heights.push_back(r.Height);
    // The summary covers every measured row and may have a Count of 0.
    const App::SeriesSummary summary = App::SummariseSeries(heights);

    // The JSON path returns early, so none of the text below is written with --json.
    if (o.Has("--json")) {
        JsonWriter j;
        j.BeginObject().String("picture", file).String("time", timeNote);
        j.BeginObject("transform")
            .Number("scale", t.Scale)
            .Number("rotation", t.Rotation)
            .Boolean("mirrored", t.Mirrored)
            .BeginArray("centre")
            .ArrayNumber(t.Centre.X)
            .ArrayNumber(t.Centre.Y)
            .EndArray()
            .EndObject();
        j.BeginArray("residuals");
        // The residuals are read by mark index. This assumes one pixel and one arcsecond residual
        // per mark, in the order of the marks.
        for (std::size_t i = 0; i < marks.size(); ++i)
            j.BeginObject()
                .String("formation", marks[i].Name)
                .Number("pixels", calibration.Result.ResidualPixels[i])
                .Number("arcseconds", calibration.Result.ResidualArcseconds[i])
                .EndObject();
        j.EndArray();
        if (!calibration.Warning.empty())
            j.String("warning", calibration.Warning);
        j.BeginArray("measurements");
        for (const auto& r : rows) {
            j.BeginObject();
            // A shadow measured without --formation has an empty name, which is written as null.
            if (r.Formation.empty())
                j.Null("formation");
            else
                j.String("formation", r.Formation);
            j.Number("SunAltitude", r.SunAltitude).Number("ShadowLength", r.ShadowLengthKm).Number("height", r.Height);
            if (r.CatalogueHeight)
                j.Number("catalogueHeight", *r.CatalogueHeight);
            else
                j.Null("catalogueHeight");
            j.EndObject();
        }
        j.EndArray();
        j.BeginObject("series").Integer("count", summary.Count).Number("mean", summary.Mean);
        j.Number("standardError", summary.StandardError).EndObject();
        // The units object states how to read the numbers above: arcseconds per pixel, degrees,
        // kilometres and metres.
        j.BeginObject("units")
            .String("scale", "arcsec/pixel")
            .String("rotation", "deg")
            .String("SunAltitude", "deg")
            .String("ShadowLength", "km")
            .String("height", "m")
            .EndObject();
        j.EndObject();
        out << j.Text() << "\n";
        return 0;
    }
    out << "Foto: " << file << " (" << timeNote << ")\n";
    out << "Maßstab: " << Fixed(t.Scale, 4) << "\"/Pixel, Drehung " << Fixed(t.Rotation, 2) << "°, "
        << (t.Mirrored ? "gespiegelt" : "nicht gespiegelt") << ", Mondmitte bei " << Fixed(t.Centre.X, 1) << ";"
        << Fixed(t.Centre.Y, 1) << "\n";
    // One line per mark gives its residual in pixels and in arcseconds, as a check on the fit.
    for (std::size_t i = 0; i < marks.size(); ++i)
        out << "  " << marks[i].Name << ": Abweichung " << Fixed(calibration.Result.ResidualPixels[i], 2) << " Pixel = "
            << Fixed(calibration.Result.ResidualArcseconds[i], 2) << "\"\n";
    if (!calibration.Warning.empty())
        out << "Warnung: " << calibration.Warning << "\n";
    for (const auto& r : rows) {
        out << (r.Formation.empty() ? std::string("Schatten") : r.Formation) << ": Sonnenhöhe "
            << Fixed(r.SunAltitude, 2) << "°, Schattenlänge " << Fixed(r.ShadowLengthKm, 2) << " km, Höhe "
            << Fixed(r.Height, 0) << " m";
        // Deviation is read only when a catalogue height exists. This assumes both are set
        // together.
        if (r.CatalogueHeight)
            out << " (Karte " << Fixed(*r.CatalogueHeight, 0) << " m, Abweichung " << Fixed(*r.Deviation, 0) << " m)";
        out << "\n";
    }
    // The mean line appears only with two or more measurements.
    if (summary.Count > 1)
        out << "Mittel " << Fixed(summary.Mean, 0) << " m ± " << Fixed(summary.StandardError, 0) << " m ("
            << summary.Count << " Messungen)\n";
    return 0;
}

} // namespace EphemTool
