// The place catalogue places.dat in a folder: records of three lines (name,
// latitude text, longitude text), Windows-1252 bytes, CR LF.
//
// Names compare byte for byte over the whole line. Lookups take the first
// match, ReplacePlace and RemovePlace act on every match. Records are read
// while anything but empty lines is left: an empty file holds no record and
// blank lines at its end add none; a record cut short by the end of the file
// gets empty fields. Texts are kept byte for byte; a LF inside a text to be
// written would split its line and is written as a blank.
//
// A rewrite leaves no empty lines at the end of the file, so a record of
// three empty lines that would become the last is left out.
// Every change (appends too) goes through places2.dat, flushed and renamed
// over places.dat atomically while the data folder's lock is held; on a
// failure or a crash places.dat stays as it was. AppendPlace needs an
// existing file and adds a missing line end before the new record.
// Errors: RuntimeError "Datei nicht gefunden" or "E/A-Fehler <errno>".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace DataFiles {

struct PlaceCoordinates {
    std::string LatitudeText;
    std::string LongitudeText;
};

std::vector<std::string> ListPlaceNames(const std::filesystem::path& folder);
std::optional<PlaceCoordinates> FindPlace(const std::filesystem::path& folder, const std::string& name);
void AppendPlace(const std::filesystem::path& folder, const std::string& name,
                 const std::string& latitudeText, const std::string& longitudeText);
void ReplacePlace(const std::filesystem::path& folder, const std::string& oldName,
                  const std::string& name, const std::string& latitudeText,
                  const std::string& longitudeText);
void RemovePlace(const std::filesystem::path& folder, const std::string& name);

} // namespace DataFiles
