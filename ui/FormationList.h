// The names of the formation list, in the list order.
//
// FormationListNames reads the names of objects.dat once, straight into the
// list (no other copy of them is made), and for the alphabetical order sorts
// them with SortGermanNames.
//
// SortGermanNames: the program's one German collation (the formation list
// and the place dialog's list), case-insensitive, as a sorted list box
// compares; names that compare equal ("Plato" and "plato", or the same
// name twice) keep their order in the file. One stable sort on collation keys,
// each name's key made once: n log n key comparisons, not a collation per
// comparison and no insertion into the middle of the list.
#pragma once

#include <QStringList>

#include <filesystem>

QStringList FormationListNames(const std::filesystem::path& folder, bool alphabetical);
void SortGermanNames(QStringList& names);
