// The IAU names file iaunames.dat, delivered beside objects.dat: every
// IAU-approved lunar name of iau-moon-features.tsv (assets/src/, see its
// PROVENANCE file), one line each, for the search window "Formation suchen"
// and vorla-ephem --search. The layout is in data/IauNames.h.
//
// What the generator adds to the source table:
//   - the German type ("Krater", "Nebenkrater", "Berg", "Gebirge", "Rille" ...)
//     from the IAU descriptor (and the name: "Montes ..." is a range);
//   - the name in Windows-1252: the letters of a few names that it lacks
//     (ě in "Anděl", "Purkyně") are written as their base letter;
//   - two German lines (at most 30 characters) on the name's origin, made
//     from the IAU's English note: for a person the fields of work and the
//     country with the years of life ("Astronomie, Mathematik",
//     "Italien (1555-1617)"); "Named from nearby crater." as
//     "Name vom nahen Krater"; landing-site names with their mission.
//     Words that the tables below do not know are left out, never guessed.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace AssetTools {

// The German type for an IAU descriptor ("Crater, craters") and name; throws
// std::runtime_error for a descriptor it does not know.
std::string GermanFeatureType(std::string_view iauType, std::string_view name);

// The two origin lines (UTF-8, each at most 30 Windows-1252 characters; empty
// where the note gives nothing that they can be made of).
std::array<std::string, 2> GermanOrigin(std::string_view englishNote);

// The name in Windows-1252; throws when a letter has no form there.
std::string Cp1252Name(std::string_view utf8Name);

// Reads sourceFolder/iau-moon-features.tsv and writes targetFolder/iaunames.dat.
void WriteIauNames(const std::filesystem::path& sourceFolder, const std::filesystem::path& targetFolder);

} // namespace AssetTools
