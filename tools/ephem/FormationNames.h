// Formation names as a user types them on the command line: regardless of
// case, and with suggestions when a name is not in the catalogue.
//
// Names are Windows-1252 bytes, as objects.dat keeps them.
//
// FoldCase(name)
//   Lower case for A-Z and the Windows-1252 capitals (À-Þ without ×,
//   Š Œ Ž Ÿ); every other byte unchanged, so the length stays.
//
// MatchingName(names, typed)
//   The first name in the list's order that equals typed byte for byte,
//   else the first that equals it after FoldCase; nothing when neither.
//
// NearestNames(names, typed, count)
//   At most count distinct names close to typed, nearest first (equal
//   distance: list order). The distance is the edit distance (insert,
//   delete, replace one byte) of the folded texts; a name that contains the
//   folded text of three or more bytes counts as distance 1. Names farther
//   than a third of the typed length (at least 1) are not suggested, so
//   "Copernicus" suggests "Kopernikus" and "Coper" suggests "Copernicus",
//   but "Mond" suggests nothing from a list of craters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::string FoldCase(std::string_view name);
std::optional<std::string> MatchingName(const std::vector<std::string>& names, std::string_view typed);
std::vector<std::string> NearestNames(const std::vector<std::string>& names, std::string_view typed,
                                      std::size_t count);
