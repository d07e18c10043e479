#include "data/MeasurementLog.h"

#include "engine/NumberText.h"
#include "engine/RuntimeError.h"
#include "data/TextFile.h"

#include <charconv>
#include <cstdio>

namespace DataFiles {

const char* const MeasurementLogHeader =
    "Datum;Uhrzeit (MEZ);Ort;Breite des Orts (°);Länge des Orts (°);Formation;β (°);λ (°);Durchgangszeit (s);"
    "Höhe klassisch (m);Höhe geometrisch (m);Sonnenhöhe über der Formation (°)";

namespace {

const std::string ByteOrderMark = "\xEF\xBB\xBF";

std::string Field(const std::string& text)
{
    std::string value = text;
    if (!value.empty() && (value[0] == '=' || value[0] == '+' || value[0] == '-' || value[0] == '@'))
        value.insert(0, 1, '\'');
    if (value.find_first_of(";\"\r\n") == std::string::npos)
        return value;
    std::string quoted = "\"";
    for (const char c : value) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// A number as the catalogue writes it ("-11,24") stays as it is; anything
// else is a text.
std::string NumberField(const std::string& text)
{
    try {
        Rechn::TextToFloat(text);
        return text;
    } catch (const Rechn::RuntimeError&) {
        return Field(text);
    }
}

// Fixed decimals with the decimal comma, independent of the C locale.
std::string Fixed(std::optional<double> value, int decimals)
{
    return value ? Rechn::FixedText(*value, decimals) : std::string();
}

std::string TwoDigits(int value)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

} // namespace

std::string MeasurementLogLine(const MeasurementLogEntry& e)
{
    const Rechn::ObservationContext& c = e.Context;
    const std::string fields[] = {
        TwoDigits(c.Day) + "." + TwoDigits(c.Month) + "." + std::to_string(c.Year),
        std::to_string(c.Hour) + ":" + TwoDigits(c.Minute),
        Field(c.PlaceName),
        Rechn::FloatToText(c.Latitude),
        Rechn::FloatToText(c.Longitude),
        Field(e.Formation),
        NumberField(e.LatitudeText),
        NumberField(e.LongitudeText),
        Rechn::FloatToText(e.TransitTime),
        Fixed(e.ClassicHeight, 1),
        Fixed(e.GeometricHeight, 1),
        Fixed(e.SunAltitude, 2),
    };
    std::string line;
    for (const std::string& f : fields)
        line += (line.empty() && &f == &fields[0] ? "" : ";") + f;
    return line;
}

void AppendMeasurements(const std::filesystem::path& folder, const std::vector<MeasurementLogEntry>& entries)
{
    ModifyFile(
        folder, MeasurementLogName, MeasurementLogTemporaryName,
        [&](const std::string& oldBytes) {
            std::string contents = oldBytes.empty() ? ByteOrderMark + MeasurementLogHeader + "\r\n" : oldBytes;
            if (contents.back() != '\n')
                contents += "\r\n"; // the last line lost its end to an editor
            for (const MeasurementLogEntry& e : entries)
                contents += MeasurementLogLine(e) + "\r\n";
            return contents;
        },
        WhenMissing::StartEmpty);
}

} // namespace DataFiles
