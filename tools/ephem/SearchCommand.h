// vorla-ephem's use of the IAU names (iaunames.dat beside objects.dat):
//
// WriteSearch   --search TEXT: every match as the window "Formation suchen"
//               lists it, one line each (name, type, diameter, latitude,
//               longitude, separated by tabs), or with --json an object
//               {"Search": TEXT, "Matches": [{Name, Type, DiameterKm,
//               Latitude, Longitude, Origin: [..]}]}. Returns the number of
//               matches.
// IauFormation  the record that "Übernehmen" would add for an IAU name
//               (UTF-8; case and accents ignored), or nothing: the fallback of
//               --formation NAME when objects.dat holds no such name.
#pragma once

#include "data/Formations.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

std::size_t WriteSearch(const std::string& text, bool json, const std::filesystem::path& folder, std::ostream& out);

std::optional<DataFiles::FormationRecord> IauFormation(const std::string& utf8Name,
                                                       const std::filesystem::path& folder);
