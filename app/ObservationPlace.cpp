/*
 * Converts between the UTF-8 text the place dialog shows and the Windows-1252 bytes of vorla.ini
 * and places.dat. Names and texts going to the files pass through File; coordinate texts coming
 * from them pass through Coordinate before they are read as numbers. LoadCurrentPlace and
 * AcceptPlace are the two ways a place from the files reaches the Observation, and both call
 * SetPlace, with its notification, as their last step.
 */
#include "app/ObservationPlace.h"

#include "data/Cp1252.h"
#include "data/Places.h"
#include "engine/NumberText.h"

namespace App {

namespace {

// A coordinate text of the files (Windows-1252) as a number.
double Coordinate(const std::string& bytes) { return Rechn::TextToFloat(DataFiles::Cp1252ToUtf8(bytes)); }

std::string File(const std::string& utf8) { return DataFiles::Utf8ToCp1252(utf8); }

} // namespace

PlaceOnShow LoadCurrentPlace(Observation& observation, const std::filesystem::path& folder)
{
    // ReadCurrentPlace fills a copy, so the observation stays as it was if reading throws, and the
    // comparison below still sees the old place.
    Rechn::ObservationContext read = observation.Context();
    PlaceOnShow place;
    DataFiles::ReadCurrentPlace(folder, read, place.Texts);
    place.Name = read.PlaceName;
    place.Latitude = read.Latitude;
    place.Longitude = read.Longitude;
    // SetPlace runs only on a real difference, so reloading an unchanged place tells no listener.
    const Rechn::ObservationContext& known = observation.Context();
    if (read.PlaceName != known.PlaceName || read.Latitude != known.Latitude || read.Longitude != known.Longitude)
        observation.SetPlace(read.PlaceName, read.Latitude, read.Longitude);
    return place;
}

std::vector<std::string> PlaceNamesOf(const std::filesystem::path& folder)
{
    std::vector<std::string> names = DataFiles::ListPlaceNames(folder);
    // Each name is converted in place, keeping the file's order.
    for (std::string& name : names)
        name = DataFiles::Cp1252ToUtf8(name);
    return names;
}

std::optional<PlaceOnShow> FindPlaceOnShow(const std::filesystem::path& folder, const std::string& name)
{
    const auto found = DataFiles::FindPlace(folder, File(name));
    if (!found)
        return std::nullopt;
    PlaceOnShow place;
    // The name stays the caller's UTF-8 text, while Texts keep the file's raw bytes so they can be
    // written back unchanged.
    place.Name = name;
    place.Latitude = Coordinate(found->LatitudeText);
    place.Longitude = Coordinate(found->LongitudeText);
    place.Texts = {found->LatitudeText, found->LongitudeText};
    return place;
}

void AcceptPlace(Observation& observation, const std::filesystem::path& folder, const PlaceOnShow& place,
                 bool chosen)
{
    // The texts are converted first: a bad one changes neither the file
    // nor the observation.
    const double latitude = Coordinate(place.Texts.LatitudeText);
    const double longitude = Coordinate(place.Texts.LongitudeText);
    if (chosen)
        DataFiles::WriteCurrentPlace(folder, File(place.Name), place.Texts.LatitudeText, place.Texts.LongitudeText);
    observation.SetPlace(place.Name, latitude, longitude);
}

// find_first_of gives npos when there is no break, and substr(0, npos) keeps the whole name;
// "A\r\nB" becomes "A".
std::string OnePlaceLine(const std::string& name) { return name.substr(0, name.find_first_of("\r\n")); }

bool IsAngleInRange(PlaceAngle angle, const std::string& text)
{
    // Both limits are inclusive: "90" passes as a latitude and "90.5" does not. A NaN from the
    // conversion fails both comparisons and counts as out of range.
    const double limit = angle == PlaceAngle::Latitude ? 90.0 : 180.0;
    const double value = Rechn::TextToFloat(text);
    return value <= limit && value >= -limit;
}

std::string AngleRangeMessage(PlaceAngle angle)
{
    return angle == PlaceAngle::Latitude
               ? "Beobachtungsorte auf der Erde haben alle eine geographische Breite zwischen -90° und +90°"
               : "Beobachtungsorte auf der Erde haben alle eine geographische Länge zwischen -180° und +180°";
}

Rechn::SexagesimalParts StoredAngleParts(const std::string& text)
{
    // The stored text is in its Windows-1252 form, so it goes through Coordinate before it is
    // split.
    return Rechn::SplitSexagesimal(Coordinate(text), Rechn::SexagesimalForm::Rounding);
}

// This function and the two below it convert every argument, the coordinate texts included, to
// Windows-1252 before the file is touched.
void AddPlace(const std::filesystem::path& folder, const std::string& name, const std::string& latitudeText,
              const std::string& longitudeText)
{
    DataFiles::AppendPlace(folder, File(name), File(latitudeText), File(longitudeText));
}

void ChangePlace(const std::filesystem::path& folder, const std::string& oldName, const std::string& name,
                 const std::string& latitudeText, const std::string& longitudeText)
{
    DataFiles::ReplacePlace(folder, File(oldName), File(name), File(latitudeText), File(longitudeText));
}

void DeletePlace(const std::filesystem::path& folder, const std::string& name)
{
    DataFiles::RemovePlace(folder, File(name));
}

} // namespace App
