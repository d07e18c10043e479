// The IAU names file iaunames.dat beside objects.dat: every IAU-approved
// lunar name near enough to the central meridian to be seen, one line each,
// Windows-1252, CR LF, eleven fields separated by tabs:
//
//   1  Name            IAU spelling (letters Windows-1252 lacks as their base letter)
//   2  GermanType      "Krater", "Nebenkrater", "Berg", "Gebirge", "Rille", "Mare" ...
//   3  DiameterKm      German float text; empty where the IAU gives none
//   4  Latitude        degrees, north positive (German float text)
//   5  Longitude       degrees, east positive
//   6-9 MinLatitude, MaxLatitude, MinLongitude, MaxLongitude: the bounding box
//   10-11 Origin       two German lines on the origin of the name (may be empty)
//
// The file is generated (tools/assets) and read only. ForEachIauName hands
// over the lines one by one in file order, reading the file in chunks; a line
// with fewer fields or a coordinate that is no number is "E/A-Fehler 106".
// A missing file is "Datei nicht gefunden".
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>

namespace DataFiles {

inline constexpr const char* IauNamesFileName = "iaunames.dat";

struct IauName {
    std::string Name; // Windows-1252
    std::string GermanType;
    double DiameterKm = 0.0; // 0 where none is known
    double Latitude = 0.0;
    double Longitude = 0.0;
    double MinLatitude = 0.0;
    double MaxLatitude = 0.0;
    double MinLongitude = 0.0;
    double MaxLongitude = 0.0;
    std::array<std::string, 2> Origin;
};

// take returns false to stop reading.
void ForEachIauName(const std::filesystem::path& folder, const std::function<bool(const IauName&)>& take);

} // namespace DataFiles
