// The search over the IAU names (iaunames.dat) and the adoption of a name
// into objects.dat as an own formation: what the window "Formation suchen"
// and vorla-ephem --search do, without widgets.
//
// SearchKey: the text folded for comparison: letters in lower case, accents
// and umlauts as their base letter ("Rümker" -> "rumker", "Ångström" ->
// "angstrom"), ß as "ss", æ and œ as "ae" and "oe", hyphens, apostrophes and
// points as blanks, runs of blanks as one. Windows-1252 in, ASCII out.
//
// SearchIauNames: every name whose key holds every word of the query's key
// ("mons pico" finds "Mons Pico", "pico mons" too); an empty query finds
// nothing. German habits count: an umlaut typed as ae, oe or ue
// ("schroeter", "ruemker") finds the name with the umlaut, and the German
// names of the best-known formations ("Kopernikus", "Regenmeer") find the
// Latin ones, ranked as the Latin name would be (SearchKeysOf). Order: the name that is the query itself; then the named
// formations before the lettered satellite craters ("rumker" lists
// "Mons Rümker" before "Rümker C"); within each, names that begin with the
// query, then names with a word that begins with it, then the rest; then by
// key and file order.
//
// AdoptionRecord: the record that the definition mode would write for the
// formation (Kind '2'):
//   - frame: the bounding box mapped through the map projection (its border
//     sampled, points beyond the limb laid onto it), each side at least
//     MinimumFrameSide pixels round the centre pixel, inside the part of the
//     map that the definition pointer reaches (11 to 390);
//   - coordinates rounded to whole seconds of arc and composed from degrees,
//     minutes and seconds as the definition mode composes its entries;
//   - empty height; description: type and size, then the two origin lines.
// A formation beyond 90° of latitude or longitude cannot be entered in the
// definition mode: Adopt refuses it.
//
// Adopt: appends the record unless objects.dat already holds a formation of
// that name; either way the name to select is returned.
#pragma once

#include "data/Formations.h"
#include "data/IauNames.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace App {

inline constexpr int MinimumFrameSide = 7;

std::string SearchKey(std::string_view cp1252);

// The keys a name is found by: its own, then its German names (a satellite
// crater's with its letter: "Copernicus A" also as "kopernikus a").
std::vector<std::string> SearchKeysOf(std::string_view nameCp1252);

std::vector<DataFiles::IauName> SearchIauNames(const std::filesystem::path& folder, std::string_view queryCp1252);
// The same for a query as typed (UTF-8, taken as Windows-1252 like the
// names of the file; a character Windows-1252 lacks becomes '?').
std::vector<DataFiles::IauName> SearchTypedQuery(const std::filesystem::path& folder, const std::string& queryUtf8);

// Texts of one row of the result list (UTF-8): "Krater", "93 km" (one
// decimal below 10 km, empty when unknown), "9,62° N", "20,08° W".
std::string DiameterText(double diameterKm);
std::string LatitudeText(double degrees);
std::string LongitudeText(double degrees);

// The map pixel of a selenographic position (beyond the limb: on the limb).
struct MapPixel {
    int Column = 0;
    int Row = 0;
};
MapPixel MapPixelOf(double latitude, double longitude);

// The coordinate as the definition mode stores it for the entries that the
// position rounds to: degrees, minutes, seconds.
double DefinitionModeCoordinate(double degrees);

DataFiles::FormationRecord AdoptionRecord(const DataFiles::IauName& formation);

enum class Adoption { Added, AlreadyPresent, OutOfRange };
struct AdoptionResult {
    Adoption Outcome = Adoption::Added;
    std::string Name; // Windows-1252
};
AdoptionResult Adopt(const std::filesystem::path& folder, const DataFiles::IauName& formation);

} // namespace App
