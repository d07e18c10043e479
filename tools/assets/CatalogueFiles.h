// The delivered data files, written by the data layer's own writers so that
// they are exactly what the program reads and writes (Windows-1252, CR LF):
//
//   objects.dat  every row of formations.tsv, in catalogue order
//   places.dat   every row of places.tsv, in table order
//   vorla.ini    "Art", then DefaultPlace with its coordinate texts exactly
//                as places.dat holds them
#pragma once

#include <filesystem>

namespace AssetTools {

// The place the settings file starts with (a name in places.tsv, UTF-8).
inline constexpr const char* DefaultPlace = "Sternwarte Sonneberg";

// Reads sourceFolder/formations.tsv and sourceFolder/places.tsv and writes
// the three files into targetFolder, replacing earlier versions. Throws
// std::runtime_error (tables, missing default place) or Rechn::RuntimeError
// (file input and output).
void WriteDeliveredCatalogues(const std::filesystem::path& sourceFolder,
                              const std::filesystem::path& targetFolder);

} // namespace AssetTools
