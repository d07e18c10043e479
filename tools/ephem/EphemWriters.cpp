/*
 * Turns the results of the ephem commands into German text lines or JSON. The formation writers
 * share Texts, which decodes a record's CP1252 fields to UTF-8 once. The formation, report, units
 * and shadow JSON writers add members to an object the caller holds open in its JsonWriter.
 * WritePlanJson and WriteRiseSetJson instead build a whole document of their own and print it with
 * a newline. WriteUnitsJson repeats the keys and nesting of the other JSON writers, so a key
 * renamed or added there must be changed in it too.
 */
#include "tools/ephem/EphemWriters.h"

#include "app/FormationInfo.h"
#include "app/PlannerTexts.h"
#include "app/ReportTexts.h"
#include "data/Cp1252.h"
#include "engine/Rechn.h"

#include <cmath>

using namespace Rechn;
using namespace App;

namespace EphemTool {

namespace {

// The record's text fields after decoding; the three description entries match the record's three
// lines one to one.
struct FormationTexts {
    std::string name, latitude, longitude, height;
    std::string description[3];
    std::string kind;
};

FormationTexts Texts(const DataFiles::FormationRecord& r)
{
    FormationTexts t;
    t.name = DataFiles::Cp1252ToUtf8(r.Name);
    t.latitude = DataFiles::Cp1252ToUtf8(r.SelenographicLatitude);
    t.longitude = DataFiles::Cp1252ToUtf8(r.SelenographicLongitude);
    t.height = DataFiles::Cp1252ToUtf8(r.HeightText);
    for (int i = 0; i < 3; ++i)
        t.description[i] = DataFiles::Cp1252ToUtf8(r.Description[static_cast<std::size_t>(i)]);
    // A Kind of '\0' means no kind and becomes an empty string, not a one-character string holding
    // a NUL.
    t.kind = r.Kind == '\0' ? std::string() : DataFiles::Cp1252ToUtf8(std::string(1, r.Kind));
    return t;
}

} // namespace

// Writes the stored coordinate texts as they are, and separately in the info box form under
// "texts", keyed by the display's label names.
void WriteFormationJson(JsonWriter& j, const DataFiles::FormationRecord& r)
{
    const FormationTexts t = Texts(r);
    // A coordinate that is no number ends the run with the conversion error
    // (status 1), with or without --json.
    const std::string latitudeText = App::InfoBoxAngleText(t.latitude);
    const std::string longitudeText = App::InfoBoxAngleText(t.longitude);
    j.BeginObject("Formation")
        .Integer("Left", r.Left)
        .Integer("Right", r.Right)
        .Integer("Top", r.Top)
        .Integer("Bottom", r.Bottom)
        .String("Name", t.name)
        .String("SelenographicLatitude", t.latitude)
        .String("SelenographicLongitude", t.longitude)
        .String("HeightText", t.height)
        .BeginArray("Description");
    // All three description entries are written, empty ones included, so the array always has
    // three strings.
    for (const std::string& line : t.description)
        j.ArrayString(line);
    j.EndArray()
        .String("Kind", t.kind)
        .BeginObject("texts")
        .String("TForm1.Label9", latitudeText)
        .String("TForm1.Label10", longitudeText)
        .EndObject()
        .EndObject();
}

// The info box's lines: name, coordinates (rounding form), height, description.
void WriteFormationText(std::ostream& out, const DataFiles::FormationRecord& r)
{
    const FormationTexts t = Texts(r);
    // Unlike the JSON, the height is also shown in its info box form, and the raw coordinate texts
    // are not shown.
    out << "Name: " << t.name << "\n"
        << "Breite: " << App::InfoBoxAngleText(t.latitude) << "\n"
        << "Länge: " << App::InfoBoxAngleText(t.longitude) << "\n"
        << "Höhe: " << App::InfoBoxHeightText(t.height) << "\n"
        << "Beschreibung:\n";
    // Every description line is indented by two spaces, even an empty one.
    for (const std::string& line : t.description)
        out << "  " << line << "\n";
}

// Writes three blocks, each from its own report builder on the same context, with a blank line
// after the first two and none after the verdict lines.
void WriteReportsText(std::ostream& out, const ObservationContext& c)
{
    const MoonPositionReport p = MakeMoonPositionReport(c);
    out << p.HeadingText << "\n" << p.PlaceText << "\n" << p.CoordinatesText << "\n"
        << "Julianisches Datum  JD: " << p.JulianDateText << "\n"
        << "Rektaszension α: " << p.RightAscensionText << "\n"
        << "Deklination δ: " << p.DeclinationText << "\n"
        << "eklipt. Breite β: " << p.EclipticLatitudeText << "\n"
        << "eklipt. Länge λ: " << p.EclipticLongitudeText << "\n"
        << "Entfernung: " << p.DistanceText << "\n"
        << "Azimut  a: " << p.AzimuthText << "\n"
        << "Höhe üb. Horizont  h: " << p.AltitudeText << "\n\n";
    const PhysicalEphemeridesReport e = MakePhysicalEphemeridesReport(c);
    out << e.HeadingText << "\n" << e.PlaceText << "\n" << e.CoordinatesText << "\n"
        << "Breite der scheinbaren Mondmitte  B: " << e.LibrationLatitudeText << "\n"
        << "Länge der scheinbaren Mondmitte  L: " << e.LibrationLongitudeText << "\n"
        << "Selenographische Breite der Sonne  Bs: " << e.SunLatitudeText << "\n"
        << "Lage der Lichtgrenze (Terminator)  Lgr/Ls: " << e.TerminatorText << "\n"
        << "Positionswinkel der Mondachse ϑ/P: " << e.AxisAngleText << "\n\n";
    const VisibilityReport v = MakeVisibilityReport(c);
    out << v.DateText << "\n" << v.TimeText << "\n" << v.PhaseText << "\n"
        << "Azimut: " << v.AzimuthText << "\n"
        << "Höhe: " << v.AltitudeText << "\n"
        << v.VerdictLine1Text << "\n" << v.VerdictLine2Text << "\n";
}

void WriteReportsJson(JsonWriter& j, const ObservationContext& c)
{
    // The numbers come from ComputeEphemerides at the context's Julian centuries T, and the label
    // texts come from the same report builders as the text output, so both rest on one context.
    const double T = JulianCenturies(c);
    const InstantEphemerides ephemerides = ComputeEphemerides(T);
    const MoonPositionResult& moon = ephemerides.Moon;
    const SunPositionResult& sun = ephemerides.Sun;
    const PhysicalEphemeridesResult& phys = ephemerides.Physical;
    // The Moon's right ascension and declination are turned into azimuth and altitude for the
    // context's longitude at the same T.
    const HorizontalPositionResult horizontal =
        HorizontalPosition(moon.RightAscension, moon.Declination, c.Longitude, T, c);
    // Only the physical ephemerides come in radians and are divided by Deg here. The Moon and Sun
    // values are written as they come, and WriteUnitsJson lists them as degrees, except
    // NutationInLongitude, which it lists as radians.
    const auto degrees = [](double radians) { return static_cast<double>(radians / Deg); };
    const double age = MoonAge(c);

    // These top-level members sit beside the nested objects in the caller's object.
    j.Number("JulianDate", JulianDate(c)).Number("JulianCenturies", T).Number("MoonAge", age);
    j.BeginObject("MoonPosition")
        .Number("RightAscension", moon.RightAscension)
        .Number("Declination", moon.Declination)
        .Number("Distance", moon.Distance)
        .Number("EclipticLongitude", moon.EclipticLongitude)
        .Number("EclipticLatitude", moon.EclipticLatitude)
        .Number("NutationInLongitude", moon.NutationInLongitude)
        .EndObject();
    j.Number("Azimuth", horizontal.Azimuth).Number("Altitude", horizontal.Altitude);
    j.BeginObject("SunPosition")
        .Number("SunLongitude", sun.SunLongitude)
        .Number("SunLatitude", sun.SunLatitude)
        .Number("SunDistance", sun.SunDistance)
        .EndObject();
    j.BeginObject("PhysicalEphemerides")
        .Number("LibrationLongitude", degrees(phys.LibrationLongitudeRadians))
        .Number("LibrationLatitude", degrees(phys.LibrationLatitudeRadians))
        .Number("AxisPositionAngle", degrees(phys.AxisPositionAngleRadians))
        .Number("TerminatorLongitude", degrees(phys.TerminatorLongitudeRadians))
        .Number("SunSelenographicLatitude", degrees(phys.SunSelenographicLatitudeRadians))
        .EndObject();
    // RoundedAge is derived from the same age that was written as MoonAge, so the two always
    // agree.
    j.Integer("RoundedAge", RoundedMoonAge(age));

    // The report builders run again here only for their texts, which are keyed by form and label
    // names.
    const MoonPositionReport p = MakeMoonPositionReport(c);
    const PhysicalEphemeridesReport e = MakePhysicalEphemeridesReport(c);
    const VisibilityReport v = MakeVisibilityReport(c);
    j.BeginObject("texts")
        .String("TForm5.Label1", p.HeadingText)
        .String("TForm5.Label2", p.PlaceText)
        .String("TForm5.Label3", p.CoordinatesText)
        .String("TForm5.Label10", p.JulianDateText)
        .String("TForm5.Label11", p.RightAscensionText)
        .String("TForm5.Label12", p.DeclinationText)
        .String("TForm5.Label13", p.EclipticLatitudeText)
        .String("TForm5.Label14", p.EclipticLongitudeText)
        .String("TForm5.Label15", p.DistanceText)
        .String("TForm5.Label22", p.AzimuthText)
        .String("TForm5.Label23", p.AltitudeText)
        .String("TForm6.Label1", e.HeadingText)
        .String("TForm6.Label2", e.PlaceText)
        .String("TForm6.Label3", e.CoordinatesText)
        .String("TForm6.Label10", e.LibrationLatitudeText)
        .String("TForm6.Label11", e.LibrationLongitudeText)
        .String("TForm6.Label12", e.TerminatorText)
        .String("TForm6.Label13", e.SunLatitudeText)
        .String("TForm6.Label14", e.AxisAngleText)
        .String("TForm7.Label3", v.PhaseText)
        .String("TForm7.Label4", v.DateText)
        .String("TForm7.Label5", v.TimeText)
        .String("TForm7.Label22", v.AzimuthText)
        .String("TForm7.Label23", v.AltitudeText)
        .String("TForm7.Label1", v.VerdictLine1Text)
        .String("TForm7.Label2", v.VerdictLine2Text)
        .EndObject();
}

// The unit of every number of the JSON output, in the output's own nesting.
void WriteUnitsJson(JsonWriter& j, bool reports, bool formation, const ShadowOutcome* shadow)
{
    // Each flag, and the shadow pointer, adds the unit group of one section the caller writes, so
    // units appear only for sections present in the output.
    j.BeginObject("units");
    if (reports) {
        j.String("JulianDate", "d").String("JulianCenturies", "Julian centuries of 36525 d from J2000.0")
            .String("MoonAge", "d");
        j.BeginObject("MoonPosition")
            .String("RightAscension", "deg")
            .String("Declination", "deg")
            .String("Distance", "Earth radii")
            .String("EclipticLongitude", "deg")
            .String("EclipticLatitude", "deg")
            .String("NutationInLongitude", "rad")
            .EndObject();
        j.String("Azimuth", "deg").String("Altitude", "deg");
        j.BeginObject("SunPosition").String("SunLongitude", "deg").String("SunLatitude", "deg")
            .String("SunDistance", "au").EndObject();
        j.BeginObject("PhysicalEphemerides")
            .String("LibrationLongitude", "deg")
            .String("LibrationLatitude", "deg")
            .String("AxisPositionAngle", "deg")
            .String("TerminatorLongitude", "deg")
            .String("SunSelenographicLatitude", "deg")
            .EndObject();
        j.String("RoundedAge", "d");
    }
    if (formation)
        j.BeginObject("Formation").String("Left", "px").String("Right", "px").String("Top", "px")
            .String("Bottom", "px").EndObject();
    // The ShadowHeight group is written only when the shadow has a panel result, a geometric
    // height or a series with at least one height.
    if (shadow && (shadow->result || shadow->geometric || shadow->series.Count > 0)) {
        j.BeginObject("ShadowHeight");
        if (shadow->result)
            j.String("height", "m").String("TerminatorShift", "deg");
        if (shadow->geometric) {
            j.BeginObject("geometric").String("height", "m").String("SunAltitude", "deg").String("ShadowLength", "km");
            // The unit of ExpectedTransitTime is listed only when that value is set, as
            // WriteShadowJson writes the field only then.
            if (shadow->geometric->ExpectedTransitTime)
                j.String("ExpectedTransitTime", "s");
            j.EndObject();
        }
        // The series units are tied to Count > 0, the same condition under which WriteShadowJson
        // writes mean, standardDeviation and standardError.
        if (shadow->series.Count > 0)
            j.BeginObject("series")
                .String("count", "timings")
                .String("mean", "m")
                .String("standardDeviation", "m")
                .String("standardError", "m")
                .EndObject();
        j.EndObject();
    }
    j.EndObject();
}

// --plan, --tonight and --rise-set: the observation planner's answers.
void WritePlanText(std::ostream& out, const std::vector<Planner::ObservingWindow>& windows, bool withName)
{
    // An empty list gives the single line "Keine Messfenster."; otherwise each window gets one
    // line, prefixed with its formation name and two spaces when withName is set.
    if (windows.empty())
        out << "Keine Messfenster.\n";
    for (const Planner::ObservingWindow& w : windows) {
        if (withName)
            out << w.Formation << "  ";
        // The date shown is taken from NightStart of the window's start, not from the start minute
        // itself.
        out << Planner::DateText(Planner::NightStart(w.From)) << "  " << Planner::ClockText(w.From) << " – "
            << Planner::ClockText(w.To) << "  beste Zeit " << Planner::ClockText(w.Best) << "  Sonne über Objekt "
            << Planner::DegreesText(w.SunAltitudeOverFormation) << "  " << Planner::TerminatorText(w.Morning)
            << "  Mondhöhe " << Planner::DegreesText(w.MoonAltitude) << "  Sonnenhöhe "
            << Planner::DegreesText(w.SunAltitude) << "  erw. Durchgang " << Planner::TransitText(w.ExpectedTransitTime)
            << "\n";
    }
}

// Builds and prints a whole document: the place from the context, the formation only when the
// pointer is non-null, then one object per window.
void WritePlanJson(std::ostream& out, const ObservationContext& c, const std::string* formation,
                   const std::vector<Planner::ObservingWindow>& windows)
{
    JsonWriter j;
    j.BeginObject();
    j.BeginObject("place").String("name", c.PlaceName).Number("latitude", c.Latitude).Number("longitude", c.Longitude).EndObject();
    if (formation)
        j.String("formation", *formation);
    j.BeginArray("windows");
    for (const Planner::ObservingWindow& w : windows) {
        // From, to and best are written as minute texts, and best also as a Julian date number;
        // Morning becomes "morning" or "evening".
        j.BeginObject()
            .String("formation", w.Formation)
            .String("from", Planner::MinuteText(w.From))
            .String("to", Planner::MinuteText(w.To))
            .String("best", Planner::MinuteText(w.Best))
            .Number("bestJulianDate", w.BestJulianDate)
            .Number("SunAltitudeOverFormation", w.SunAltitudeOverFormation)
            .String("terminator", w.Morning ? "morning" : "evening")
            .Number("MoonAltitude", w.MoonAltitude)
            .Number("SunAltitude", w.SunAltitude);
        // ExpectedTransitTime is always present here, as null when missing, whereas
        // WriteShadowJson leaves it out.
        if (w.ExpectedTransitTime)
            j.Number("ExpectedTransitTime", *w.ExpectedTransitTime);
        else
            j.Null("ExpectedTransitTime");
        j.EndObject();
    }
    j.EndArray();
    out << j.EndObject().Text() << "\n";
}

// Inside ShadowHeight, either the panel numbers with their label texts or an error string is
// written. The "geometric" object is always written, holding either values or its error.
void WriteShadowJson(JsonWriter& j, const ShadowOutcome& shadow, std::size_t timeCount)
{
    j.BeginObject("ShadowHeight");
    if (shadow.result) {
        j.Number("height", shadow.result->Height)
            .Number("TerminatorShift", shadow.result->TerminatorShift)
            .BeginObject("texts")
            .String("TForm1.Label35", shadow.result->HeightText)
            .String("TForm1.Label34", shadow.result->DeviationText)
            .String("TForm1.Label1", shadow.result->TerminatorShiftText)
            .String("TForm1.Label26", shadow.note.MeasurementText)
            .String("TForm1.Label27", shadow.note.PlaceText)
            .EndObject();
    } else {
        j.String("error", shadow.error);
    }
    j.BeginObject("geometric");
    if (shadow.geometric) {
        j.Number("height", shadow.geometric->Height)
            .Number("SunAltitude", shadow.geometric->SunAltitude)
            .Number("ShadowLength", shadow.geometric->ShadowLengthKm);
        if (shadow.geometric->ExpectedTransitTime)
            j.Number("ExpectedTransitTime", *shadow.geometric->ExpectedTransitTime);
    } else {
        j.String("error", shadow.geometricError);
    }
    j.EndObject();
    // The series object depends on the number of timings given, not on how many gave a height.
    // Three times with one failing give arrays of two; if none succeed, the arrays are empty and
    // the mean fields are left out.
    if (timeCount > 1) {
        j.BeginObject("series").Integer("count", shadow.series.Count).BeginArray("times");
        for (const double t : shadow.seriesTimes)
            j.ArrayNumber(t);
        j.EndArray().BeginArray("heights");
        for (const double h : shadow.seriesHeights)
            j.ArrayNumber(h);
        j.EndArray();
        if (shadow.series.Count > 0)
            j.Number("mean", shadow.series.Mean)
                .Number("standardDeviation", shadow.series.StandardDeviation)
                .Number("standardError", shadow.series.StandardError);
        j.EndObject();
    }
    j.EndObject();
}

// Gives the same sections as WriteShadowJson as German lines: the panel result or its error, the
// geometric height or its error, then the series.
void WriteShadowText(std::ostream& out, const ShadowOutcome& shadow, std::size_t timeCount)
{
    out << "\nHöhenberechnung\n";
    if (shadow.result) {
        out << "Errechnete Höhe: " << shadow.result->HeightText << "\n"
            << "Abweichung vom Kartenwert: " << shadow.result->DeviationText << "\n"
            << "Aktuelle Libration: " << shadow.result->TerminatorShiftText << "\n"
            << shadow.note.MeasurementText << "\n" << shadow.note.PlaceText << "\n";
    } else {
        out << "Keine Höhe berechenbar: " << shadow.error << "\n";
    }
    out << "\nGeometrische Höhe\n";
    if (shadow.geometric) {
        // The shadow length is rounded to one decimal before formatting, e.g. 12.345 km gives
        // round(123.45) / 10 = 12.3.
        out << "Höhe: " << MetresText(shadow.geometric->Height) << "\n"
            << "Sonnenhöhe über der Formation: " << DegreesText(shadow.geometric->SunAltitude) << "\n"
            << "Schattenlänge: " << FloatToText(std::round(shadow.geometric->ShadowLengthKm * 10) / 10)
            << " km\n";
        if (shadow.geometric->ExpectedTransitTime)
            out << "Erwartete Durchgangszeit für den Kartenwert: "
                << SecondsText(*shadow.geometric->ExpectedTransitTime) << "\n";
    } else {
        out << "Keine geometrische Höhe: " << shadow.geometricError << "\n";
    }
    if (timeCount > 1) {
        // The heading counts every timing given, so it can name more times than the lines below
        // when some gave no geometric height.
        out << "\nMessreihe (" << timeCount << " Zeiten, Höhe aus dem Mittel der Zeiten)\n";
        // This indexes seriesHeights by the seriesTimes index, which relies on ComputeShadow
        // pushing both together.
        for (std::size_t i = 0; i < shadow.seriesTimes.size(); ++i)
            out << SecondsText(shadow.seriesTimes[i]) << ": " << MetresText(shadow.seriesHeights[i]) << "\n";
        // Prints the mean ± its standard error, followed by the standard deviation in parentheses.
        if (shadow.series.Count > 0)
            out << "Mittel: " << MetresText(shadow.series.Mean) << " ± "
                << MetresText(shadow.series.StandardError) << " (Standardabweichung "
                << MetresText(shadow.series.StandardDeviation) << ")\n";
    }
}

void WriteRiseSetText(std::ostream& out, long long minute, const MoonRiseSetResult& r)
{
    // A single line: the date of the given minute and the planner's rise, transit and set text.
    out << "Mond am " << Planner::DateText(minute) << ": " << Planner::RiseSetText(r) << "\n";
}

void WriteRiseSetJson(std::ostream& out, const MoonRiseSetResult& r)
{
    // Builds its own object, in which each event is a minute text or null. allDay is "above" or
    // "below", with AlwaysAbove checked first, and an empty string when neither is set.
    JsonWriter j;
    j.BeginObject();
    const auto event = [&](const char* key, const std::optional<long long>& m) {
        if (m)
            j.String(key, Planner::MinuteText(*m));
        else
            j.Null(key);
    };
    event("rise", r.Rise);
    event("transit", r.Transit);
    event("set", r.Set);
    j.String("allDay", r.AlwaysAbove ? "above" : r.AlwaysBelow ? "below" : "");
    out << j.EndObject().Text() << "\n";
}

} // namespace EphemTool
