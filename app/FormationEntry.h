// FormationEntry: a new formation from the definition panel's entries.
//
// The texts (UTF-8, as typed) are checked in this order, and the first that
// fails gives the German refusal shown to the user: a name; a latitude and
// a longitude in degrees; both within -90 to +90; the minutes of latitude
// and of longitude, then their seconds, each from 0 to 59. Then all six
// numbers are converted to whole numbers (a text that is not one throws
// Rechn::RuntimeError with the conversion error) and composed: minutes and
// seconds count in the direction of the degrees, also for degrees written
// "-0". The record is a user formation (kind '2') framed by the marked
// rectangle, its texts in Windows-1252, its coordinates as German float text.
#pragma once

#include "data/Formations.h"

#include <array>
#include <string>

namespace App {

struct FormationTexts {
    std::string Name;
    std::string LatitudeDegrees, LongitudeDegrees;
    std::string LatitudeMinutes, LongitudeMinutes;
    std::string LatitudeSeconds, LongitudeSeconds;
    std::string Height;
    std::array<std::string, 3> Description;
};

struct MapRectangle {
    int StartX = 0, StartY = 0, EndX = 0, EndY = 0; // two corners, in any order
};

struct FormationEntryResult {
    std::string Refusal; // empty when the record is made
    DataFiles::FormationRecord Record;
};

FormationEntryResult MakeUserFormation(const FormationTexts& texts, const MapRectangle& frame);

} // namespace App
