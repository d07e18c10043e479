// Formation names as a user types them on the command line: regardless of
// case, and with suggestions when a name is not in the catalogue.
//
// Names are Windows-1252 bytes, as objects.dat keeps them; case is folded
// by DataFiles::FoldCase (data/Cp1252.h).
//
// MatchingName(names, typed)
//   The first name in the list's order that equals typed byte for byte,
//   else the first that equals it after case folding; nothing when neither.
//
// NearestNames(names, typed, count)
//   At most count distinct names close to typed, nearest first (equal
//   distance: list order). The distance is the edit distance (insert,
//   delete, replace one byte) of the case-folded texts; a name that contains the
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

std::optional<std::string> MatchingName(const std::vector<std::string>& names, std::string_view typed);
std::vector<std::string> NearestNames(const std::vector<std::string>& names, std::string_view typed,
                                      std::size_t count);
