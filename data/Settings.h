// The settings file vorla.ini in a folder: list order and current place.
//
// Line 1 "Art" or "Alph" (compared whole, case-sensitive), line 2 the place
// name, lines 3 and 4 latitude and longitude as German float texts, later
// lines carried over unchanged by both rewrites. Windows-1252, CR LF.
//
// ReadSortMode       line 1; an unrecognised line gives no mode.
// WriteSortMode      rewrites line 1, keeps every later line.
// ReadCurrentPlace   sets context.PlaceName (converted to UTF-8),
//                    texts.LatitudeText and context.Latitude, then
//                    texts.LongitudeText and context.Longitude, each as soon
//                    as it is read: a bad number leaves the earlier ones set
//                    and throws "'%s' ist kein gültiger Gleitkommawert".
// WriteCurrentPlace  rewrites lines 2 to 4 with the given texts (Windows-1252
//                    bytes, written as they are), keeps line 1 and lines 5 on.
//
// Lines end in CR LF or a lone LF on reading; a missing line reads as empty.
// Both rewrites copy the lines after the replaced ones until the end of the
// file, at least one: with nothing left they write one empty line.
//
// Rewrites go through vorla2.ini beside the file, flushed and renamed over
// vorla.ini atomically under the data folder's lock; on a failure vorla.ini
// stays as it was. Errors:
// RuntimeError "Datei nicht gefunden" or "E/A-Fehler <errno>".
#pragma once

#include "engine/ObservationContext.h"

#include <filesystem>
#include <optional>
#include <string>

namespace DataFiles {

enum class SortMode { ByKind, Alphabetical };

struct PlaceTexts {
    std::string LatitudeText;  // Windows-1252 bytes, as in the file
    std::string LongitudeText; // Windows-1252 bytes, as in the file
};

std::optional<SortMode> ReadSortMode(const std::filesystem::path& folder);
void WriteSortMode(const std::filesystem::path& folder, SortMode mode);
void ReadCurrentPlace(const std::filesystem::path& folder, Rechn::ObservationContext& context,
                      PlaceTexts& texts);
void WriteCurrentPlace(const std::filesystem::path& folder, const std::string& name,
                       const std::string& latitudeText, const std::string& longitudeText);

} // namespace DataFiles
