// The research tables behind the delivered catalogues (assets/src/):
// formations.tsv and places.tsv, UTF-8, tab-separated, one header line,
// numbers with a decimal point. Columns are found by their header names.
// SOURCES.md beside them says where every value comes from.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace AssetTools {

struct FormationSource {
    std::string Name;       // IAU spelling, UTF-8
    std::string GermanType; // "Krater", "Berg", "Gebirge", "Mare" ...
    double Latitude = 0.0;  // degrees, north positive
    double Longitude = 0.0; // degrees, east positive
    double DiameterKm = 0.0;
    std::optional<int> HeightM;   // metres, when a sourced height exists
    std::string HeightKind;       // "Kratertiefe" or "Gipfelhöhe über Umgebung"
    std::string HeightSource;     // the citation of the height
    std::string Note;             // further facts and other values
    std::optional<int> LolaDepthM; // the LOLA-based depth where one exists
};

struct PlaceSource {
    std::string Name;       // UTF-8
    double Latitude = 0.0;  // degrees, north positive
    double Longitude = 0.0; // degrees, east positive
};

// Throw std::runtime_error naming the file and line on a missing file or
// column, a short row or a malformed number.
std::vector<FormationSource> ReadFormationTable(const std::filesystem::path& file);
std::vector<PlaceSource> ReadPlaceTable(const std::filesystem::path& file);

} // namespace AssetTools
