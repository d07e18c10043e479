// The formation catalogue objects.dat in a folder: records of twelve lines.
//
//  1-4  Left, Right, Top, Bottom: integers. Blanks and line ends in front of
//       the number are skipped (so a blank line before a record costs
//       nothing), an optionally signed decimal integer is read and the rest
//       of the line is dropped; at the end of the file the value is 0. A line
//       without a number, or one beyond 32 bits: "E/A-Fehler 106".
//  5    Name
//  6-7  SelenographicLatitude, SelenographicLongitude (German float texts,
//       may be empty)
//  8    HeightText
//  9-11 Description lines
//  12   Kind: the first character ('1' delivered with height panel,
//       '2' user-defined, other: delivered without panel; '\0' for an
//       empty line, written back as an empty line)
// Texts are Windows-1252 bytes, untrimmed. Names compare byte for byte, and
// lookups take the first record in file order.
//
// Lookups and the names read the file in chunks (LineStream): memory stays
// flat whatever the size of the catalogue, and a lookup stops reading at the
// record it delivers.
//
// Records are read while anything but empty lines is left: an empty file
// holds none and blank lines after the last record add none. Any number of
// blank lines costs linear time: each is passed over once. A record cut
// short by the end of the file gets zeros and empty texts.
//
// ListFormationNames  the Name of each record, found by the same rule as the
//                     lookups (blank lines in front of a frame number passed
//                     over); the other eleven lines are skipped unread (no
//                     number is read, so no 106).
// ForEachFormationName  the same names handed over one by one, as views that
//                     are valid during the call only (no list of them is
//                     kept: the caller builds its own).
// ReadAllFormations   every record in file order (the planner's night list
//                     looks at the whole catalogue at once).
// FindFormationAt     the first record with Left <= column <= Right and
//                     Top <= row <= Bottom (a frame with Left > Right or
//                     Top > Bottom holds no point).
// AppendFormation     appends the twelve lines (a missing line end at the end
//                     of the file is added first); the file must exist. The
//                     longer file is written as objects2.dat and renamed over
//                     objects.dat, so a crash never leaves half a record.
// RemoveFormation     removes every Kind '2' record of the name, never a
//                     delivered one. The records kept are written back with
//                     plain integers and the single Kind character; texts keep
//                     every byte. The new file is written as objects2.dat,
//                     flushed and renamed over objects.dat atomically; on a
//                     failure objects.dat stays as it was.
// Both changes hold the data folder's lock from reading to renaming (see
// TextFile.h), so changes by two programs at once are never lost.
// A LF inside a text to be written would split its line; it is written as a
// blank. Errors: RuntimeError "Datei nicht gefunden" or "E/A-Fehler <errno>".
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DataFiles {

// One record of objects.dat. Text is std::string for a record of its own, or
// std::string_view for one read in place, its texts pointing into the bytes
// read (lookups copy only the record they deliver).
template <typename Text>
struct BasicFormationRecord {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
    Text Name;
    Text SelenographicLatitude;
    Text SelenographicLongitude;
    Text HeightText;
    std::array<Text, 3> Description;
    char Kind = '\0';

    // The same record with its texts copied or viewed as Other.
    template <typename Other>
    BasicFormationRecord<Other> As() const
    {
        return {Left,
                Right,
                Top,
                Bottom,
                Other(Name),
                Other(SelenographicLatitude),
                Other(SelenographicLongitude),
                Other(HeightText),
                {Other(Description[0]), Other(Description[1]), Other(Description[2])},
                Kind};
    }
};

using FormationRecord = BasicFormationRecord<std::string>;

std::vector<std::string> ListFormationNames(const std::filesystem::path& folder);
void ForEachFormationName(const std::filesystem::path& folder,
                          const std::function<void(std::string_view name)>& take);
std::vector<FormationRecord> ReadAllFormations(const std::filesystem::path& folder);
std::optional<FormationRecord> FindFormationAt(const std::filesystem::path& folder, int column, int row);
std::optional<FormationRecord> FindFormationByName(const std::filesystem::path& folder,
                                                   const std::string& name);
void AppendFormation(const std::filesystem::path& folder, const FormationRecord& record);
void RemoveFormation(const std::filesystem::path& folder, const std::string& name);

} // namespace DataFiles
