// The label texts of the three reports and of the height panel, as pure
// functions of the observation context (UTF-8). The windows only assign them;
// the command-line tool prints them.
//
// Numbers: integers without leading zeros, a minute below 10 after ":0";
// floats in the general format with the decimal comma (FloatToText); angles
// by SexagesimalText, the place line truncating, every value rounding.
#pragma once

#include "engine/ObservationContext.h"
#include "engine/ShadowHeight.h"

#include <optional>
#include <string>

namespace App {

using Rechn::ObservationContext;
using Rechn::ShadowHeightResult;

// "21:07", "9:05": hour without, minute with two digits.
std::string ClockText(const ObservationContext& context);
// "(" lat " n./s. Breite und " lon " ö./w. Länge)", truncating form.
std::string PlaceCoordinatesText(const ObservationContext& context);

// The Moon position report.
struct MoonPositionReport {
    std::string HeadingText;           // "Mondposition für den 5. 3. 2004 um 21:07 Uhr MEZ"
    std::string PlaceText;             // "in " + PlaceName
    std::string CoordinatesText;       // place coordinates
    std::string JulianDateText;        // Julian date, 3 decimals
    std::string RightAscensionText;    // hours
    std::string DeclinationText;
    std::string EclipticLatitudeText;
    std::string EclipticLongitudeText;
    std::string DistanceText;          // distance + " Erdradien"
    std::string AzimuthText;
    std::string AltitudeText;
};
MoonPositionReport MakeMoonPositionReport(const ObservationContext& context);

// The physical ephemerides report.
struct PhysicalEphemeridesReport {
    std::string HeadingText;            // "Mondephemeriden für den ..."
    std::string PlaceText;
    std::string CoordinatesText;
    std::string LibrationLatitudeText;
    std::string LibrationLongitudeText;
    std::string TerminatorText;
    std::string SunLatitudeText;        // the Sun's selenographic latitude
    std::string AxisAngleText;          // position angle of the axis
};
PhysicalEphemeridesReport MakePhysicalEphemeridesReport(const ObservationContext& context);

// The daylight window of a month in minutes of MEZ: 5 h + |m - 6| x 35 min
// and 21:30 - |m - 6| x 55 min, compared exactly with the clock's minutes.
int DaylightBeginMinutes(int month);
int DaylightEndMinutes(int month);

// The visibility report: phase, position and verdict.
struct VisibilityReport {
    double MoonAge = 0.0;          // days
    int RoundedAge = 0;            // n, halves to even
    std::string PhaseText;         // phase word
    std::string DateText;          // "Mondphase am 5.3.2004"
    std::string TimeText;          // "um 21:07 Uhr MEZ:"
    std::string AzimuthText;
    std::string AltitudeText;
    std::string VerdictLine1Text;  // verdict, first line
    std::string VerdictLine2Text;  // verdict, second line
};
VisibilityReport MakeVisibilityReport(const ObservationContext& context);

// The phase word and the verdict from their inputs (age in days, altitude in
// degrees, month and clock minutes of MEZ).
std::string PhaseWord(double age);
struct Verdict {
    std::string Line1;
    std::string Line2;
};
Verdict MakeVerdict(double age, double altitude, int month, int clockMinutes);
int RoundedMoonAge(double age);

// The height panel of the main window: the measurement note ...
struct HeightPanelNote {
    std::string MeasurementText; // "(Messung am 7. 3. 2004 um 9:05 Uhr"
    std::string PlaceText;       // " MEZ  in Aachen)"
};
HeightPanelNote MakeHeightPanelNote(const ObservationContext& context);

// ... and the results.
struct HeightPanelResult {
    double Height = 0.0;             // metres, unrounded
    double TerminatorShift = 0.0;    // degrees
    std::string HeightText;          // "1050m"
    std::string DeviationText;       // "5%", "-5%" or "- - -"
    std::string TerminatorShiftText; // TerminatorShift, rounding form
};
// Height rounded to a tenth (halves to even) and the deviation from the
// catalogued height text (a whole number, else no catalogued height).
HeightPanelResult MakeHeightPanelResult(const ShadowHeightResult& result,
                                        const std::string& catalogueHeightText);

} // namespace App
