// ObservationPlace: the rules of the place dialog, without the dialog.
//
// PlaceOnShow: the place in the dialog's lower frame, its name (UTF-8), its
// coordinates in degrees and their texts exactly as vorla.ini or
// places.dat hold them (Windows-1252): those go into vorla.ini character
// for character, never reformatted.
//
// LoadCurrentPlace(observation, folder)
//                     the place of vorla.ini, made the observation's place
//                     where it differs (the views are told only then); a
//                     bad coordinate throws its conversion error and
//                     changes nothing
// PlaceNamesOf(folder) the names of places.dat (UTF-8, file order)
// FindPlaceOnShow(folder, name)
//                     the place of that name with both coordinates
//                     converted (a bad one throws before anything is
//                     returned); none when places.dat does not list it
// AcceptPlace(observation, folder, place, chosen)
//                     "Ok": writes the place into vorla.ini when it was
//                     chosen from the list (without a choice vorla.ini
//                     already holds it: rewriting would only change the
//                     file's bytes), then makes it the observation's place
// OnePlaceLine(name)  the name up to its first line break: a name is one
//                     line of places.dat and vorla.ini
// IsAngleInRange(angle, text)
//                     the entered decimal text within -90...+90 (latitude)
//                     or -180...+180 (longitude), limits included
// AngleRangeMessage(angle) the German message for an angle out of range
// StoredAngleParts(text)
//                     degrees, minutes and seconds (rounded) of a stored
//                     coordinate text, to prefill the angle entry
// AddPlace, ChangePlace, DeletePlace
//                     places.dat's records, names and the entered
//                     coordinate texts in UTF-8 (stored as Windows-1252)
#pragma once

#include "app/Observation.h"
#include "data/Settings.h"
#include "engine/SexagesimalText.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct PlaceOnShow {
    std::string Name; // UTF-8
    double Latitude = 0.0;  // degrees, north positive
    double Longitude = 0.0; // degrees, east positive
    DataFiles::PlaceTexts Texts;
};

enum class PlaceAngle { Latitude, Longitude };

PlaceOnShow LoadCurrentPlace(Observation& observation, const std::filesystem::path& folder);
std::vector<std::string> PlaceNamesOf(const std::filesystem::path& folder);
std::optional<PlaceOnShow> FindPlaceOnShow(const std::filesystem::path& folder, const std::string& name);
void AcceptPlace(Observation& observation, const std::filesystem::path& folder, const PlaceOnShow& place,
                 bool chosen);

std::string OnePlaceLine(const std::string& name);
bool IsAngleInRange(PlaceAngle angle, const std::string& text);
std::string AngleRangeMessage(PlaceAngle angle);
Rechn::SexagesimalParts StoredAngleParts(const std::string& text);

void AddPlace(const std::filesystem::path& folder, const std::string& name, const std::string& latitudeText,
              const std::string& longitudeText);
void ChangePlace(const std::filesystem::path& folder, const std::string& oldName, const std::string& name,
                 const std::string& latitudeText, const std::string& longitudeText);
void DeletePlace(const std::filesystem::path& folder, const std::string& name);

} // namespace App
