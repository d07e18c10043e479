// The formation catalogue objects.dat in a folder: records of twelve lines.
//
//  1-4  Left, Right, Top, Bottom: integers (leading blanks skipped, rest of
//       the line ignored; a line without a number is "E/A-Fehler 106")
//  5    Name
//  6-7  SelenographicLatitude, SelenographicLongitude (German float texts,
//       may be empty)
//  8    HeightText
//  9-11 Description lines
//  12   Kind: the first character ('1' delivered with height panel,
//       '2' user-defined, other: delivered without panel; '\0' for an
//       empty line)
// Texts are Windows-1252 bytes, untrimmed. Names compare byte for byte.
// A point lies in a frame when Left <= column <= Right and Top <= row <= Bottom.
// RemoveFormation removes every Kind '2' record of the name, never a
// delivered one, through objects2.dat renamed over objects.dat atomically.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace DataFiles {

struct FormationRecord {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
    std::string Name;
    std::string SelenographicLatitude;
    std::string SelenographicLongitude;
    std::string HeightText;
    std::array<std::string, 3> Description;
    char Kind = '\0';
};

std::vector<std::string> ListFormationNames(const std::filesystem::path& folder);
std::optional<FormationRecord> FindFormationAt(const std::filesystem::path& folder, int column, int row);
std::optional<FormationRecord> FindFormationByName(const std::filesystem::path& folder,
                                                   const std::string& name);
void AppendFormation(const std::filesystem::path& folder, const FormationRecord& record);
void RemoveFormation(const std::filesystem::path& folder, const std::string& name);

} // namespace DataFiles
