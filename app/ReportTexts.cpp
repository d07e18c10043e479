/*
 * Builds the text fields of the Moon position, physical ephemerides and visibility reports and of
 * the height panel from an observation context. Each report computes the Julian centuries of the
 * context once and feeds them to the Moon position or ephemerides routines, then formats angles
 * with SexagesimalText and other numbers with FloatToText after rounding. The visibility verdict
 * is a pure function of Moon age, altitude, month and clock minutes, so it can be checked without
 * a context.
 */
#include "app/ReportTexts.h"

#include "engine/AngleHelpers.h"
#include "engine/Constants.h"
#include "engine/Ephemerides.h"
#include "engine/MoonPosition.h"
#include "engine/NumberText.h"
#include "engine/RuntimeError.h"
#include "engine/SexagesimalText.h"

#include <cmath>
#include <cstdlib>

namespace App {

using namespace Rechn;

namespace {

std::string Rounded(double degrees) { return SexagesimalText(degrees, DegreeUnit, SexagesimalForm::Rounding); }

std::string Truncated(double degrees) { return SexagesimalText(degrees, DegreeUnit, SexagesimalForm::Truncating); }

// "5. 3. 2004 um 21:07"
std::string DateAndClock(const ObservationContext& c)
{
    return std::to_string(c.Day) + ". " + std::to_string(c.Month) + ". " + std::to_string(c.Year) + " um "
           + ClockText(c);
}

// value rounded to 1/scale (halves to even), in the general format.
std::string RoundedNumber(double value, long double scale)
{
    // nearbyint rounds in the current rounding mode, halves to even by default; with scale 1000,
    // for example, 2453070.37849 becomes 2453070.378.
    return FloatToText(static_cast<double>(std::nearbyint(value * scale) / scale));
}

} // namespace

std::string ClockText(const ObservationContext& c)
{
    return std::to_string(c.Hour) + (c.Minute < 10 ? ":0" : ":") + std::to_string(c.Minute);
}

std::string PlaceCoordinatesText(const ObservationContext& c)
{
    return "(" + Truncated(c.Latitude) + " n./s. Breite und " + Truncated(c.Longitude) + " ö./w. Länge)";
}

MoonPositionReport MakeMoonPositionReport(const ObservationContext& c)
{
    MoonPositionReport r;
    r.HeadingText = "Mondposition für den " + DateAndClock(c) + " Uhr MEZ";
    r.PlaceText = "in " + c.PlaceName;
    r.CoordinatesText = PlaceCoordinatesText(c);
    const double T = JulianCenturies(c);
    const MoonPositionResult moon = MoonPosition(T);
    const HorizontalPositionResult horizontal =
        HorizontalPosition(moon.RightAscension, moon.Declination, c.Longitude, T, c);
    r.JulianDateText = RoundedNumber(JulianDate(c), 1000.0L);
    // Right ascension arrives in degrees and is shown in hours, 15 degrees to the hour.
    r.RightAscensionText = SexagesimalText(static_cast<double>(moon.RightAscension / 15.0L), HourUnit, SexagesimalForm::Rounding);
    r.DeclinationText = Rounded(moon.Declination);
    r.EclipticLatitudeText = Rounded(moon.EclipticLatitude);
    r.EclipticLongitudeText = Rounded(moon.EclipticLongitude);
    // The distance is in Earth radii and kept to six decimals.
    r.DistanceText = RoundedNumber(moon.Distance, 1e6L) + " Erdradien";
    r.AzimuthText = Rounded(horizontal.Azimuth);
    r.AltitudeText = Rounded(horizontal.Altitude);
    return r;
}

PhysicalEphemeridesReport MakePhysicalEphemeridesReport(const ObservationContext& c)
{
    PhysicalEphemeridesReport r;
    r.HeadingText = "Mondephemeriden für den " + DateAndClock(c) + " Uhr MEZ";
    r.PlaceText = "in " + c.PlaceName;
    r.CoordinatesText = PlaceCoordinatesText(c);
    const PhysicalEphemeridesResult p = ComputeEphemerides(JulianCenturies(c)).Physical;
    // Deg is the number of radians per degree, so dividing by it converts back to degrees.
    const auto degrees = [](double radians) { return static_cast<double>(radians / Deg); };
    r.LibrationLatitudeText = Rounded(degrees(p.LibrationLatitudeRadians));
    r.LibrationLongitudeText = Rounded(degrees(p.LibrationLongitudeRadians));
    r.TerminatorText = Rounded(degrees(p.TerminatorLongitudeRadians));
    r.SunLatitudeText = Rounded(degrees(p.SunSelenographicLatitudeRadians));
    r.AxisAngleText = Rounded(degrees(p.AxisPositionAngleRadians));
    return r;
}

// For example June gives 5:00 to 21:30, December 8:30 to 16:00 (510 and 960 minutes).
int DaylightBeginMinutes(int month) { return 5 * 60 + std::abs(month - 6) * 35; }

int DaylightEndMinutes(int month) { return 21 * 60 + 30 - std::abs(month - 6) * 55; }

int RoundedMoonAge(double age) { return static_cast<int>(std::nearbyint(age)); }

std::string PhaseWord(double age)
{
    // New moon is tested first, so an age within two days of the month's end counts as new moon,
    // not waning.
    if (age <= 2 || RoundedMoonAge(age) >= 28)
        return "Neumond";
    if (std::fabs(static_cast<long double>(age) - HalfSynodicMonth) <= 2)
        return "Vollmond";
    if (age < HalfSynodicMonth)
        return "zunehmend";
    return "abnehmend";
}

Verdict MakeVerdict(double age, double altitude, int month, int clockMinutes)
{
    // The checks run in order and the first match wins: a low Moon, an altitude of 0 or below,
    // full moon, new moon, then daylight; an altitude of exactly 10 degrees is not low.
    if (altitude > 0 && altitude < 10)
        return {"Die niedrige Höhe des Mondes ist", "ungünstig."};
    if (altitude <= 0)
        return {"Der Mond steht unter dem Horizont,", "eine Beobachtung ist nicht möglich."};
    if (std::fabs(static_cast<long double>(age) - HalfSynodicMonth) <= 2)
        return {"Bei Vollmond können keine Mondberge", "vermessen werden."};
    if (age <= 2 || RoundedMoonAge(age) >= 28)
        return {"Bei Neumond können keine Mondberge", "vermessen werden."};
    // Both bounds are exclusive: a clock time equal to either counts as dark enough.
    if (DaylightBeginMinutes(month) < clockMinutes && clockMinutes < DaylightEndMinutes(month))
        return {"Für eine Mondbeobachtung", "ist es noch zu hell."};
    return {"Es herrschen günstige", "Mondbeobachtungsbedingungen!"};
}

VisibilityReport MakeVisibilityReport(const ObservationContext& c)
{
    VisibilityReport r;
    r.MoonAge = MoonAge(c);
    r.RoundedAge = RoundedMoonAge(r.MoonAge);
    r.PhaseText = PhaseWord(r.MoonAge);
    r.DateText = "Mondphase am " + std::to_string(c.Day) + "." + std::to_string(c.Month) + "." + std::to_string(c.Year);
    r.TimeText = "um " + ClockText(c) + " Uhr MEZ:";
    const double T = JulianCenturies(c);
    const MoonPositionResult moon = MoonPosition(T);
    const HorizontalPositionResult horizontal =
        HorizontalPosition(moon.RightAscension, moon.Declination, c.Longitude, T, c);
    r.AzimuthText = Rounded(horizontal.Azimuth);
    r.AltitudeText = Rounded(horizontal.Altitude);
    // Clock minutes since midnight, e.g. 21:07 gives 1267.
    const Verdict verdict = MakeVerdict(r.MoonAge, horizontal.Altitude, c.Month, c.Hour * 60 + c.Minute);
    r.VerdictLine1Text = verdict.Line1;
    r.VerdictLine2Text = verdict.Line2;
    return r;
}

HeightPanelNote MakeHeightPanelNote(const ObservationContext& c)
{
    return {"(Messung am " + DateAndClock(c) + " Uhr", " MEZ  in " + c.PlaceName + ")"};
}

HeightPanelResult MakeHeightPanelResult(const ShadowHeightResult& result, const std::string& catalogueHeightText)
{
    HeightPanelResult r;
    r.Height = result.Height;
    r.TerminatorShift = result.TerminatorShift;
    // Halves of a tenth go to even under the default rounding mode; this rounded height is also
    // the one compared with the catalogue.
    const double rounded = static_cast<double>(std::nearbyint(result.Height * 10.0L) / 10.0L);
    r.HeightText = FloatToText(rounded) + "m";
    long long catalogued = 0;
    if (IsWholeNumberText(catalogueHeightText)) {
        try {
            catalogued = TextToInteger(catalogueHeightText);
        } catch (const RuntimeError&) {
            catalogued = 0; // beyond 32 bits: no usable catalogued height
        }
    }
    // A catalogued height of 0, whether typed as 0, not a whole number or out of range, gives no
    // deviation instead of a division by zero.
    if (catalogued != 0) {
        // The deviation in percent of the catalogued height: rounded 1050 against 1000 gives 50 /
        // 10 = 5, "5%".
        const long double deviation = std::nearbyint((rounded - catalogued) / (catalogued / 100.0L));
        r.DeviationText = std::to_string(static_cast<long long>(deviation)) + "%";
    } else {
        r.DeviationText = "- - -";
    }
    r.TerminatorShiftText = Rounded(result.TerminatorShift);
    return r;
}

} // namespace App
