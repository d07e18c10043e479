// The label texts of the three reports and of the height panel, as pure
// functions of the observation context (UTF-8). The windows only assign them;
// the command-line tool prints them.
//
// Numbers: integers without leading zeros, a minute below 10 after ":0";
// floats in the general format with the decimal comma (FloatToText); angles
// by SexagesimalText, the place line truncating, every value rounding.
#pragma once

#include "ObservationContext.h"
#include "ShadowHeight.h"

#include <optional>
#include <string>

namespace Rechn {

// "21:07", "9:05": hour without, minute with two digits.
std::string ClockText(const ObservationContext& context);
// "(" lat " n./s. Breite und " lon " ö./w. Länge)", truncating form.
std::string PlaceCoordinatesText(const ObservationContext& context);

struct MoonPositionReport {
    std::string Label1;  // "Mondposition für den 5. 3. 2004 um 21:07 Uhr MEZ"
    std::string Label2;  // "in " + PlaceName
    std::string Label3;  // place coordinates
    std::string Label10; // Julian date, 3 decimals
    std::string Label11; // right ascension, hours
    std::string Label12; // declination
    std::string Label13; // ecliptic latitude
    std::string Label14; // ecliptic longitude
    std::string Label15; // distance + " Erdradien"
    std::string Label22; // azimuth
    std::string Label23; // altitude
};
MoonPositionReport MakeMoonPositionReport(const ObservationContext& context);

struct PhysicalEphemeridesReport {
    std::string Label1;  // "Mondephemeriden für den ..."
    std::string Label2;
    std::string Label3;
    std::string Label10; // libration in latitude
    std::string Label11; // libration in longitude
    std::string Label12; // terminator
    std::string Label13; // Sun's selenographic latitude
    std::string Label14; // position angle of the axis
};
PhysicalEphemeridesReport MakePhysicalEphemeridesReport(const ObservationContext& context);

// The daylight window of a month in minutes of MEZ: 5 h + |m - 6| x 35 min
// and 21:30 - |m - 6| x 55 min, compared exactly with the clock's minutes.
int DaylightBeginMinutes(int month);
int DaylightEndMinutes(int month);

struct VisibilityReport {
    double MoonAge = 0.0; // days
    int RoundedAge = 0;   // n, halves to even
    std::string Label3;   // phase word
    std::string Label4;   // "Mondphase am 5.3.2004"
    std::string Label5;   // "um 21:07 Uhr MEZ:"
    std::string Label22;  // azimuth
    std::string Label23;  // altitude
    std::string Label1;   // verdict, first line
    std::string Label2;   // verdict, second line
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

// Height panel: the measurement note (Label26, Label27) ...
struct HeightPanelNote {
    std::string Label26; // "(Messung am 7. 3. 2004 um 9:05 Uhr"
    std::string Label27; // " MEZ  in Aachen)"
};
HeightPanelNote MakeHeightPanelNote(const ObservationContext& context);

// ... and the results (Label35 height, Label34 deviation, Label1 shift).
struct HeightPanelResult {
    double Height = 0.0;          // metres, unrounded
    double TerminatorShift = 0.0; // degrees
    std::string Label35;          // "1050m"
    std::string Label34;          // "5%", "-5%" or "- - -"
    std::string Label1;           // TerminatorShift, rounding form
};
// Height rounded to a tenth (halves to even) and the deviation from the
// catalogued height text (a whole number, else no catalogued height).
HeightPanelResult MakeHeightPanelResult(const ShadowHeightResult& result,
                                        const std::string& catalogueHeightText);

} // namespace Rechn
