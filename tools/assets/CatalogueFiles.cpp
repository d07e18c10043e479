/*
 * Builds the three delivered data files in a fixed order: the formation catalogue, then the place
 * list, then the settings file. The settings file looks up its default place in the places.dat
 * just written, so its coordinate texts match that file byte for byte. Each catalogue writer first
 * truncates its target and then appends one record at a time through the data layer.
 */
#include "tools/assets/CatalogueFiles.h"

#include "data/Cp1252.h"
#include "tools/assets/FormationEntries.h"
#include "engine/NumberText.h"
#include "data/Places.h"
#include "tools/assets/SourceTables.h"

#include <fstream>
#include <stdexcept>

namespace AssetTools {

namespace {

// An empty file, replacing what was there (the writers append to it).
void CreateEmpty(const std::filesystem::path& file)
{
    // Truncation drops earlier contents, so the Append calls that follow start from an empty file
    // and a second run does not repeat rows.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot create " + file.string());
}

void WriteObjects(const std::filesystem::path& sourceFolder, const std::filesystem::path& target)
{
    // The records are sorted, framed and described before objects.dat is truncated, so a table
    // error throws while the old file is still in place.
    const std::vector<DataFiles::FormationRecord> records
        = CatalogueRecords(ReadFormationTable(sourceFolder / "formations.tsv"));
    CreateEmpty(target / "objects.dat");
    for (const DataFiles::FormationRecord& record : records)
        DataFiles::AppendFormation(target, record);
}

void WritePlaces(const std::filesystem::path& sourceFolder, const std::filesystem::path& target)
{
    CreateEmpty(target / "places.dat");
    for (const PlaceSource& place : ReadPlaceTable(sourceFolder / "places.tsv"))
        DataFiles::AppendPlace(target, DataFiles::Utf8ToCp1252(place.Name),
                               Rechn::FloatToText(place.Latitude), Rechn::FloatToText(place.Longitude));
}

void WriteSettings(const std::filesystem::path& target)
{
    const std::string name = DataFiles::Utf8ToCp1252(DefaultPlace);
    // FindPlace reads target/places.dat, so WritePlaces must have run first.
    const std::optional<DataFiles::PlaceCoordinates> place = DataFiles::FindPlace(target, name);
    if (!place)
        throw std::runtime_error(std::string("places.dat holds no place '") + DefaultPlace + "'");
    const std::filesystem::path file = target / "vorla.ini";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Four CR LF lines: "Art", the place name in Windows-1252, then its latitude and longitude
    // texts.
    out << "Art\r\n" << name << "\r\n" << place->LatitudeText << "\r\n" << place->LongitudeText << "\r\n";
    out.close();
    // The check follows close() because close() flushes the buffer, and only then does the stream
    // state show a failed write.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace

void WriteDeliveredCatalogues(const std::filesystem::path& sourceFolder,
                              const std::filesystem::path& targetFolder)
{
    // This order matters: WriteSettings reads the places.dat that WritePlaces writes.
    WriteObjects(sourceFolder, targetFolder);
    WritePlaces(sourceFolder, targetFolder);
    WriteSettings(targetFolder);
}

} // namespace AssetTools
