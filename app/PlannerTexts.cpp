/*
 * Formats the planner's minute numbers, angles, transit timings, Moon events and phase as German
 * text, and turns catalogue records into planned formations. Minute numbers become dates and clock
 * times through ContextAtMinute; decimals are printed with a point and then given a comma. The
 * header texts combine these: the moon lines ask MoonRiseTransitSet for the evening and the next
 * morning of the night holding the instant, and the phase line uses the Moon's and Sun's positions
 * at the instant.
 */
#include "app/PlannerTexts.h"

#include "engine/Constants.h"
#include "data/Cp1252.h"
#include "engine/MoonPosition.h"
#include "engine/NumberText.h"
#include "engine/ObservationMinute.h"
#include "engine/RuntimeError.h"
#include "engine/SunPosition.h"

#include <cmath>
#include <cstdio>

namespace Planner {

std::string DateText(long long minute)
{
    // An empty base context is enough here, since only the date fields of the result are read.
    const Rechn::ObservationContext c = Rechn::ContextAtMinute({}, minute);
    return std::to_string(c.Day) + "." + std::to_string(c.Month) + "." + std::to_string(c.Year);
}

std::string ClockText(long long minute)
{
    const Rechn::ObservationContext c = Rechn::ContextAtMinute({}, minute);
    char text[8];
    // Each field is taken modulo 100, so it has at most two digits and the text fits the eight
    // characters, e.g. "23:59".
    std::snprintf(text, sizeof text, "%d:%02d", c.Hour % 100, c.Minute % 100);
    return text;
}

std::string MinuteText(long long minute) { return DateText(minute) + " " + ClockText(minute); }

std::string DegreesText(double degrees)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", degrees);
    std::string s = text;
    for (char& ch : s)
        if (ch == '.')
            ch = ',';
    // A small negative value such as -0.04 prints as "-0,0"; it is shown without the sign.
    if (s == "-0,0")
        s = "0,0";
    return s + "°";
}

std::string TransitText(const std::optional<double>& seconds)
{
    if (!seconds)
        return "–";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", *seconds);
    std::string s = text;
    for (char& ch : s)
        if (ch == '.')
            ch = ',';
    return s + " s";
}

std::string TerminatorText(bool morning) { return morning ? "Morgen" : "Abend"; }

std::string RiseSetText(const Rechn::MoonRiseSetResult& r)
{
    if (r.AlwaysAbove)
        return "Der Mond geht an diesem Tag nicht unter.";
    if (r.AlwaysBelow)
        return "Der Mond geht an diesem Tag nicht auf.";
    // One event as its name and clock time, or the given text when the event is missing.
    const auto part = [](const std::optional<long long>& m, const char* name, const char* none) {
        return m ? std::string(name) + " " + ClockText(*m) : std::string(none);
    };
    return part(r.Rise, "Aufgang", "kein Aufgang") + " · " + part(r.Transit, "Kulmination", "keine Kulmination") +
           " · " + part(r.Set, "Untergang", "kein Untergang");
}

std::string PhaseText(const Rechn::ObservationContext& context)
{
    const double T = Rechn::JulianCenturies(context);
    const Rechn::MoonPositionResult moon = Rechn::MoonPosition(T);
    const Rechn::SunPositionResult sun = Rechn::SunPosition(T);
    const double dLon = (moon.EclipticLongitude - sun.SunLongitude) * Rechn::Deg;
    const double cosElongation = std::cos(moon.EclipticLatitude * Rechn::Deg) * std::cos(dLon);
    // For example, the Moon 90 degrees from the Sun on the ecliptic gives a cosine of 0 and half
    // the disc lit, "50 %"; at zero elongation nothing is lit.
    const double lit = (1.0 - cosElongation) / 2.0; // the phase angle is 180 degrees less the elongation
    const int percent = static_cast<int>(std::lround(100.0 * lit));
    // The Moon's longitude ahead of the Sun's by 0 to 180 degrees counts as waxing.
    const bool waxing = std::sin(dLon) > 0;
    return std::string(waxing ? "zunehmend" : "abnehmend") + ", " + std::to_string(percent) + " % beleuchtet";
}

std::optional<PlannedFormation> FormationFromRecord(const DataFiles::FormationRecord& record)
{
    if (record.SelenographicLatitude.empty() || record.SelenographicLongitude.empty())
        return std::nullopt;
    PlannedFormation f;
    f.Name = DataFiles::Cp1252ToUtf8(record.Name);
    try {
        f.Latitude = Rechn::TextToFloat(DataFiles::Cp1252ToUtf8(record.SelenographicLatitude));
        f.Longitude = Rechn::TextToFloat(DataFiles::Cp1252ToUtf8(record.SelenographicLongitude));
    } catch (const Rechn::RuntimeError&) {
        return std::nullopt; // a record with unreadable coordinates cannot be planned
    }
    const std::string height = DataFiles::Cp1252ToUtf8(record.HeightText);
    // Only a positive whole number is taken as the height; otherwise HeightMetres keeps its
    // default.
    if (Rechn::IsWholeNumberText(height) && Rechn::TextToInteger(height) > 0)
        f.HeightMetres = Rechn::TextToInteger(height);
    return f;
}

std::vector<PlannedFormation> FormationsFromCatalogue(const std::vector<DataFiles::FormationRecord>& records)
{
    std::vector<PlannedFormation> formations;
    formations.reserve(records.size());
    for (const DataFiles::FormationRecord& r : records)
        if (std::optional<PlannedFormation> f = FormationFromRecord(r))
            formations.push_back(std::move(*f));
    return formations;
}

namespace {

// |v| with two decimals and a decimal comma, whatever the locale.
std::string TwoDecimals(double v)
{
    // The sign is dropped and the caller shows it as N/S or O/W; for example 11.5 gives 1150
    // hundredths and "11,50".
    const long long hundredths = std::llround(std::fabs(v) * 100.0);
    const long long fraction = hundredths % 100;
    return std::to_string(hundredths / 100) + "," + (fraction < 10 ? "0" : "") + std::to_string(fraction);
}

} // namespace

std::string HeaderFormationLine(const std::string& formationName, const Rechn::ObservationContext& c)
{
    const std::string name = formationName.empty() ? std::string("kein Objekt gewählt") : formationName;
    return "Objekt: " + name + "   ·   Ort: " + c.PlaceName + " (" + TwoDecimals(c.Latitude) + "° " +
           (c.Latitude >= 0 ? "N" : "S") + ", " + TwoDecimals(c.Longitude) + "° " + (c.Longitude >= 0 ? "O" : "W") +
           ")";
}

std::string HeaderMoonLines(const Rechn::ObservationContext& c)
{
    const long long night = NightStart(Rechn::MinuteOfContext(c));
    // The morning's date is exactly one day after the night's start, so the two lines cover
    // consecutive dates.
    const long long morning = night + Rechn::MinutesPerDay;
    return "Mond am " + DateText(night) + ": " +
           RiseSetText(Rechn::MoonRiseTransitSet(Rechn::ContextAtMinute(c, night))) + "\nMond am " +
           DateText(morning) + ": " + RiseSetText(Rechn::MoonRiseTransitSet(Rechn::ContextAtMinute(c, morning)));
}

std::string HeaderPhaseLine(const Rechn::ObservationContext& c)
{
    return "Phase um " + ClockText(Rechn::MinuteOfContext(c)) + ": " + PhaseText(c);
}

} // namespace Planner
