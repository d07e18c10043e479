// The place catalogue places.dat in a folder: records of three lines (name,
// latitude text, longitude text), Windows-1252 bytes, CR LF.
//
// Names compare byte for byte over the whole line. Lookups take the first
// match, ReplacePlace and RemovePlace act on every match. An empty file holds
// no record; a record cut short by the end of the file gets empty fields.
// Rewrites go through places2.dat, renamed over places.dat atomically.
// AppendPlace adds a missing line end before the new record.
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
