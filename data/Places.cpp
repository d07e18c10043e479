#include "data/Places.h"

#include "data/TextFile.h"

namespace DataFiles {

namespace {

const char* const PlacesName = "places.dat";
const char* const PlacesTemporaryName = "places2.dat";

struct PlaceRecord {
    std::string_view Name;
    std::string_view LatitudeText;
    std::string_view LongitudeText;
};

// Three lines; lines missing at the end of the file are empty.
PlaceRecord ReadRecord(LineReader& reader)
{
    PlaceRecord record;
    record.Name = reader.ReadLine();
    record.LatitudeText = reader.ReadLine();
    record.LongitudeText = reader.ReadLine();
    return record;
}

void WriteRecord(LineWriter& writer, const PlaceRecord& record)
{
    writer.WriteLine(record.Name);
    writer.WriteLine(record.LatitudeText);
    writer.WriteLine(record.LongitudeText);
}

bool IsEmpty(const PlaceRecord& record)
{
    return record.Name.empty() && record.LatitudeText.empty() && record.LongitudeText.empty();
}

// Writes records so that the file never ends in empty lines: a record of
// three empty lines is written only once a further record follows it (at the
// end it would read as blank lines, not as a record).
class RecordWriter {
public:
    void Write(const PlaceRecord& record)
    {
        if (IsEmpty(record)) {
            ++PendingEmpty;
            return;
        }
        for (; PendingEmpty > 0; --PendingEmpty)
            WriteRecord(Lines, PlaceRecord{});
        WriteRecord(Lines, record);
    }
    const std::string& Text() const { return Lines.Text(); }

private:
    LineWriter Lines;
    std::size_t PendingEmpty = 0;
};

// Rewrites the catalogue; every record named `name` is replaced by
// `replacement` or, without one, left out.
void Rewrite(const std::filesystem::path& folder, const std::string& name, const PlaceRecord* replacement)
{
    ModifyFile(folder, PlacesName, PlacesTemporaryName, [&](const std::string& bytes) {
        LineReader reader(bytes);
        RecordWriter writer;
        while (!reader.OnlyEmptyLinesRemain()) {
            const PlaceRecord record = ReadRecord(reader);
            if (record.Name != name)
                writer.Write(record);
            else if (replacement != nullptr)
                writer.Write(*replacement);
        }
        return writer.Text();
    });
}

} // namespace

std::vector<std::string> ListPlaceNames(const std::filesystem::path& folder)
{
    const std::string bytes = ReadWholeFile(folder / PlacesName);
    LineReader reader(bytes);
    std::vector<std::string> names;
    while (!reader.OnlyEmptyLinesRemain())
        names.emplace_back(ReadRecord(reader).Name);
    return names;
}

std::optional<PlaceCoordinates> FindPlace(const std::filesystem::path& folder, const std::string& name)
{
    const std::string bytes = ReadWholeFile(folder / PlacesName);
    LineReader reader(bytes);
    while (!reader.OnlyEmptyLinesRemain()) {
        const PlaceRecord record = ReadRecord(reader);
        if (record.Name == name)
            return PlaceCoordinates{std::string(record.LatitudeText), std::string(record.LongitudeText)};
    }
    return std::nullopt;
}

void AppendPlace(const std::filesystem::path& folder, const std::string& name,
                 const std::string& latitudeText, const std::string& longitudeText)
{
    LineWriter writer;
    WriteRecord(writer, PlaceRecord{name, latitudeText, longitudeText});
    AppendToFile(folder, PlacesName, PlacesTemporaryName, writer.Text());
}

void ReplacePlace(const std::filesystem::path& folder, const std::string& oldName,
                  const std::string& name, const std::string& latitudeText,
                  const std::string& longitudeText)
{
    const PlaceRecord replacement{name, latitudeText, longitudeText};
    Rewrite(folder, oldName, &replacement);
}

void RemovePlace(const std::filesystem::path& folder, const std::string& name)
{
    Rewrite(folder, name, nullptr);
}

} // namespace DataFiles
