/*
 * Reads and rewrites the first lines of vorla.ini. The readers take the whole file with
 * ReadWholeFile and walk it with a LineReader. Each writer passes ModifyFile a change that writes
 * its new lines, skips as many old ones and lets CopyRest carry over the remainder, so the lines
 * after those replaced stay as they were. ToNumber converts a coordinate text from Windows-1252 to
 * UTF-8 before parsing it.
 */
#include "data/Settings.h"

#include "data/Cp1252.h"
#include "engine/NumberText.h"
#include "data/TextFile.h"

namespace DataFiles {

namespace {

const char* const SettingsName = "vorla.ini";
const char* const SettingsTemporaryName = "vorla2.ini";

// Copies what follows the replaced lines. The loop runs at least once: with
// nothing left it writes one empty line. A rewritten vorla.ini thus ends in
// an empty line, byte for byte the file that existing installations hold
// and other copies of the program write.
void CopyRest(LineReader& reader, LineWriter& writer)
{
    do {
        writer.WriteLine(reader.ReadLine());
    } while (!reader.AtEnd());
}

double ToNumber(std::string_view bytes) { return Rechn::TextToFloat(Cp1252ToUtf8(bytes)); }

} // namespace

std::optional<SortMode> ReadSortMode(const std::filesystem::path& folder)
{
    const std::string bytes = ReadWholeFile(folder / SettingsName);
    LineReader reader(bytes);
    const std::string_view line = reader.ReadLine();
    if (line == "Art")
        return SortMode::ByKind;
    if (line == "Alph")
        return SortMode::Alphabetical;
    return std::nullopt;
}

void WriteSortMode(const std::filesystem::path& folder, SortMode mode)
{
    ModifyFile(folder, SettingsName, SettingsTemporaryName, [&](const std::string& bytes) {
        LineReader reader(bytes);
        LineWriter writer;
        writer.WriteLine(mode == SortMode::Alphabetical ? "Alph" : "Art");
        reader.SkipLine();
        CopyRest(reader, writer);
        return writer.Text();
    });
}

void ReadCurrentPlace(const std::filesystem::path& folder, Rechn::ObservationContext& context,
                      PlaceTexts& texts)
{
    const std::string bytes = ReadWholeFile(folder / SettingsName);
    LineReader reader(bytes);
    reader.SkipLine();
    context.PlaceName = Cp1252ToUtf8(reader.ReadLine());
    // The coordinate texts stay Windows-1252 bytes, unlike the place name, which is converted.
    texts.LatitudeText = std::string(reader.ReadLine());
    context.Latitude = ToNumber(texts.LatitudeText);
    texts.LongitudeText = std::string(reader.ReadLine());
    context.Longitude = ToNumber(texts.LongitudeText);
}

void WriteCurrentPlace(const std::filesystem::path& folder, const std::string& name,
                       const std::string& latitudeText, const std::string& longitudeText)
{
    ModifyFile(folder, SettingsName, SettingsTemporaryName, [&](const std::string& bytes) {
        LineReader reader(bytes);
        LineWriter writer;
        writer.WriteLine(reader.ReadLine());
        writer.WriteLine(name);
        writer.WriteLine(latitudeText);
        writer.WriteLine(longitudeText);
        for (int line = 2; line <= 4; ++line)
            reader.SkipLine();
        CopyRest(reader, writer);
        return writer.Text();
    });
}

} // namespace DataFiles
