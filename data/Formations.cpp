/*
 * Reads and writes objects.dat, where each formation is a twelve-line record: four frame integers,
 * then name, latitude, longitude, height text, description lines and a kind character. ReadRecord
 * and WriteRecord define that layout for every path. Lookups stream the file with LineStream and
 * stop at the first match, while whole-file reads, appends and removals go through LineReader,
 * LineWriter and the TextFile helpers, with objects2.dat as the temporary name.
 */
#include "data/Formations.h"

#include "data/LineStream.h"
#include "data/TextFile.h"

#include <string_view>

namespace DataFiles {

namespace {

const char* const FormationsName = "objects.dat";
const char* const FormationsTemporaryName = "objects2.dat";
// This is the only kind RemoveFormation may delete; records of other kinds are kept.
constexpr char UserDefinedKind = '2';

using RecordView = BasicFormationRecord<std::string_view>;

// Twelve lines; lines missing at the end of the file give zeros and empty
// texts. Reader: LineReader over the whole file, or LineStream.
template <typename Reader>
RecordView ReadRecord(Reader& reader)
{
    RecordView record;
    record.Left = reader.ReadInteger();
    record.Right = reader.ReadInteger();
    record.Top = reader.ReadInteger();
    record.Bottom = reader.ReadInteger();
    record.Name = reader.ReadLine();
    record.SelenographicLatitude = reader.ReadLine();
    record.SelenographicLongitude = reader.ReadLine();
    record.HeightText = reader.ReadLine();
    for (std::string_view& line : record.Description)
        line = reader.ReadLine();
    const std::string_view kindLine = reader.ReadLine();
    record.Kind = kindLine.empty() ? '\0' : kindLine.front();
    return record;
}

void WriteRecord(LineWriter& writer, const RecordView& record)
{
    writer.WriteInteger(record.Left);
    writer.WriteInteger(record.Right);
    writer.WriteInteger(record.Top);
    writer.WriteInteger(record.Bottom);
    writer.WriteLine(record.Name);
    writer.WriteLine(record.SelenographicLatitude);
    writer.WriteLine(record.SelenographicLongitude);
    writer.WriteLine(record.HeightText);
    for (const std::string_view line : record.Description)
        writer.WriteLine(line);
    // An empty line 12 reads as '\0' and is written back empty, not as a NUL byte.
    const bool noKind = record.Kind == '\0' || record.Kind == '\n';
    writer.WriteLine(noKind ? std::string_view() : std::string_view(&record.Kind, 1));
}

template <typename Predicate>
std::optional<FormationRecord> FindFirst(const std::filesystem::path& folder, Predicate matches)
{
    // The file is read chunk by chunk and only up to the record found.
    LineStream stream(folder / FormationsName);
    // A match is converted to owning strings with As<std::string>, since its views cannot outlive
    // the local stream.
    while (stream.NextRecord()) {
        const RecordView record = ReadRecord(stream);
        if (matches(record))
            return record.As<std::string>();
    }
    return std::nullopt;
}

} // namespace

void ForEachFormationName(const std::filesystem::path& folder,
                          const std::function<void(std::string_view name)>& take)
{
    LineStream stream(folder / FormationsName);
    while (stream.NextRecord()) {
        // The frame and the fields after the name are skipped unread; the
        // frame lines are found by the rule that ReadRecord reads them with.
        for (int line = 1; line <= 4; ++line)
            stream.SkipInteger();
        take(stream.ReadLine());
        for (int line = 6; line <= 12; ++line)
            stream.SkipLine();
    }
}

std::vector<std::string> ListFormationNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    ForEachFormationName(folder, [&](std::string_view name) { names.emplace_back(name); });
    return names;
}

std::vector<FormationRecord> ReadAllFormations(const std::filesystem::path& folder)
{
    const std::string bytes = ReadWholeFile(folder / FormationsName);
    LineReader reader(bytes);
    std::vector<FormationRecord> records;
    // Trailing empty lines end the loop instead of producing a record of zeros and empty texts.
    while (!reader.OnlyEmptyLinesRemain())
        records.push_back(ReadRecord(reader).As<std::string>());
    return records;
}

std::optional<FormationRecord> FindFormationAt(const std::filesystem::path& folder, int column, int row)
{
    return FindFirst(folder, [&](const RecordView& record) {
        // Bounds are inclusive on all four sides: column 20 matches a frame with Left 10 and Right
        // 20. The first matching record in file order wins.
        return record.Left <= column && column <= record.Right && record.Top <= row && row <= record.Bottom;
    });
}

std::optional<FormationRecord> FindFormationByName(const std::filesystem::path& folder,
                                                   const std::string& name)
{
    // This is an exact, case-sensitive comparison; the first record of that name is returned,
    // whatever its kind.
    return FindFirst(folder, [&](const RecordView& record) { return record.Name == name; });
}

void AppendFormation(const std::filesystem::path& folder, const FormationRecord& record)
{
    LineWriter writer;
    // The record is rendered to text first and then handed to AppendToFile together with the
    // temporary file name.
    WriteRecord(writer, record.As<std::string_view>());
    AppendToFile(folder, FormationsName, FormationsTemporaryName, writer.Text());
}

void RemoveFormation(const std::filesystem::path& folder, const std::string& name)
{
    ModifyFile(folder, FormationsName, FormationsTemporaryName, [&](const std::string& bytes) {
        LineReader reader(bytes);
        LineWriter writer;
        // Every user-defined record of that name is dropped, not only the first. All other records
        // are rewritten through WriteRecord, so trailing empty lines are not written back.
        while (!reader.OnlyEmptyLinesRemain()) {
            const RecordView record = ReadRecord(reader);
            if (record.Kind == UserDefinedKind && record.Name == name)
                continue; // delivered formations of that name stay
            WriteRecord(writer, record);
        }
        return writer.Text();
    });
}

} // namespace DataFiles
