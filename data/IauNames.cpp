/*
 * Parses the tab-separated lines of the IAU names file through a LineStream, fills one reused
 * IauName per line and hands it to the callback until the file ends or the callback returns false.
 */
#include "data/IauNames.h"

#include "data/LineStream.h"
#include "engine/NumberText.h"
#include "engine/RuntimeError.h"

#include <string_view>

namespace DataFiles {

namespace {

constexpr int BadFormatCode = 106;
constexpr std::size_t FieldCount = 11;

// Every conversion failure of a numeric field becomes the format error 106.
double Number(std::string_view text)
{
    try {
        return Rechn::TextToFloat(text);
    } catch (const Rechn::RuntimeError&) {
        throw Rechn::InOutError(BadFormatCode);
    }
}

} // namespace

void ForEachIauName(const std::filesystem::path& folder, const std::function<bool(const IauName&)>& take)
{
    LineStream stream(folder / IauNamesFileName);
    // One entry is reused for every line, so its contents change once take returns.
    IauName entry;
    std::array<std::string_view, FieldCount> fields;
    while (stream.NextRecord()) {
        std::string_view line = stream.ReadLine();
        if (line.empty())
            continue;
        std::size_t count = 0;
        // Each pass takes the text up to the next tab; the last field has no tab, so count is
        // raised once more before leaving. Ten tabs give eleven fields; fewer give a smaller count
        // and error 106; text after an eleventh tab is not looked at.
        for (; count < FieldCount; ++count) {
            const std::size_t tab = line.find('\t');
            fields[count] = line.substr(0, tab);
            if (tab == std::string_view::npos) {
                ++count;
                break;
            }
            line.remove_prefix(tab + 1);
        }
        if (count != FieldCount)
            throw Rechn::InOutError(BadFormatCode);
        entry.Name = fields[0];
        entry.GermanType = fields[1];
        // Only the diameter may be empty (0); every coordinate field must parse.
        entry.DiameterKm = fields[2].empty() ? 0.0 : Number(fields[2]);
        entry.Latitude = Number(fields[3]);
        entry.Longitude = Number(fields[4]);
        entry.MinLatitude = Number(fields[5]);
        entry.MaxLatitude = Number(fields[6]);
        entry.MinLongitude = Number(fields[7]);
        entry.MaxLongitude = Number(fields[8]);
        entry.Origin = {std::string(fields[9]), std::string(fields[10])};
        if (!take(entry))
            return;
    }
}

} // namespace DataFiles
