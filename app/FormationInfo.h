// FormationInfo: the info box's texts and offers for a catalogue formation,
// shared by the main window and vorla-ephem.
//
// InfoBoxAngleText: a coordinate of the catalogue (UTF-8 text, degrees, with
// a decimal comma) in degrees, minutes and seconds rounded to whole seconds
// ("1° 49' 12\""); an empty text stays empty. A text that is no number
// throws Rechn::RuntimeError with the conversion error, so that a damaged
// catalogue line is reported rather than shown as 0°.
//
// InfoBoxHeightText: the height text with the unit directly behind it
// ("3207m"); an empty height stays empty.
//
// OffersHeightPanel: whether the height measurement can be offered: for every
// catalogue formation (kind '1'), and for a user formation (kind '2') only
// when both of its coordinates are given.
//
// IsUserFormation: a formation the user added (kind '2'), the only kind that
// may be deleted.
#pragma once

#include "data/Formations.h"

#include <string>

namespace App {

std::string InfoBoxAngleText(const std::string& coordinate);
std::string InfoBoxHeightText(const std::string& height);
bool OffersHeightPanel(const DataFiles::FormationRecord& record);
bool IsUserFormation(const DataFiles::FormationRecord& record);

} // namespace App
