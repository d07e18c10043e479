// The catalogue lookups as they were before they streamed the file: the
// whole file read into memory, then scanned. Kept only as the reference that
// the streaming lookups must agree with, record for record.
#pragma once

#include "data/Formations.h"
#include "data/TextFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ReferenceCatalogue {

// Reads one record as the file lays it out: four integer lines for the frame, then the name,
// latitude, longitude and height text, the description lines, and the Kind line, in that order.
inline DataFiles::FormationRecord ReadRecord(DataFiles::LineReader& reader)
{
    DataFiles::FormationRecord record;
    record.Left = reader.ReadInteger();
    record.Right = reader.ReadInteger();
    record.Top = reader.ReadInteger();
    record.Bottom = reader.ReadInteger();
    record.Name = reader.ReadLine();
    record.SelenographicLatitude = reader.ReadLine();
    record.SelenographicLongitude = reader.ReadLine();
    record.HeightText = reader.ReadLine();
    for (std::string& line : record.Description)
        line = reader.ReadLine();
    const std::string_view kindLine = reader.ReadLine();
    // Kind is the first character of its line; an empty Kind line gives '\0'.
    record.Kind = kindLine.empty() ? '\0' : kindLine.front();
    return record;
}

template <typename Predicate>
std::optional<DataFiles::FormationRecord> FindFirst(const std::filesystem::path& folder, Predicate matches)
{
    const std::string bytes = DataFiles::ReadWholeFile(folder / "objects.dat");
    DataFiles::LineReader reader(bytes);
    // Records are read in file order until OnlyEmptyLinesRemain reports true, and the first match
    // is returned, so with repeated names or overlapping frames the earlier record wins.
    while (!reader.OnlyEmptyLinesRemain()) {
        DataFiles::FormationRecord record = ReadRecord(reader);
        if (matches(record))
            return record;
    }
    return std::nullopt;
}

inline std::vector<std::string> ListFormationNames(const std::filesystem::path& folder)
{
    const std::string bytes = DataFiles::ReadWholeFile(folder / "objects.dat");
    DataFiles::LineReader reader(bytes);
    std::vector<std::string> names;
    while (!reader.OnlyEmptyLinesRemain()) {
        for (int line = 1; line <= 4; ++line)
            reader.SkipInteger();
        names.emplace_back(reader.ReadLine());
        for (int line = 6; line <= 12; ++line)
            reader.SkipLine();
    }
    return names;
}

inline std::optional<DataFiles::FormationRecord> FindFormationAt(const std::filesystem::path& folder, int column,
                                                                 int row)
{
    return FindFirst(folder, [&](const DataFiles::FormationRecord& r) {
        // The frame is inclusive on all four sides: with Left 10, Right 40, Top 20 and Bottom 50,
        // column 40 at row 20 matches.
        return r.Left <= column && column <= r.Right && r.Top <= row && row <= r.Bottom;
    });
}

inline std::optional<DataFiles::FormationRecord> FindFormationByName(const std::filesystem::path& folder,
                                                                     const std::string& name)
{
    // Names are compared byte for byte, so a name that differs only in letter case does not match.
    return FindFirst(folder, [&](const DataFiles::FormationRecord& r) { return r.Name == name; });
}

} // namespace ReferenceCatalogue
