/*
 * Formats picture measurements as rows of the photo log and appends them through the shared
 * measurement-log writer. PhotoLogLine joins one entry's fields with CsvLine.
 * AppendPhotoMeasurements formats every entry first, then hands the whole batch and the log's
 * format to AppendLogLines in one call; its shorter form fills in today's date.
 */
#include "data/PhotoLog.h"

#include "engine/NumberText.h"

namespace DataFiles {

const char* const PhotoLogHeader =
    "Datum;Uhrzeit (MEZ);Ort;Breite des Orts (°);Länge des Orts (°);Formation;β (°);λ (°);Bild;"
    "Maßstab (″/Pixel);Gipfel x (Pixel);Gipfel y (Pixel);Schattenende x (Pixel);Schattenende y (Pixel);"
    "Schattenlänge (km);Sonnenhöhe über der Formation (°);Höhe (m)";

std::string PhotoLogLine(const PhotoLogEntry& e)
{
    // The order must follow PhotoLogHeader's columns. The scale keeps four decimals, pixel
    // positions and height keep one, and shadow length and sun altitude keep two.
    const std::string fields[] = {
        CsvContextFields(e.Context),
        CsvField(e.Formation),
        CsvNumberField(e.LatitudeText),
        CsvNumberField(e.LongitudeText),
        CsvField(e.PictureFile),
        CsvFixed(e.Scale, 4),
        CsvFixed(e.PeakX, 1),
        CsvFixed(e.PeakY, 1),
        CsvFixed(e.TipX, 1),
        CsvFixed(e.TipY, 1),
        CsvFixed(e.ShadowLengthKm, 2),
        CsvFixed(e.SunAltitude, 2),
        CsvFixed(e.Height, 1),
    };
    return CsvLine(fields);
}

MeasurementLogResult AppendPhotoMeasurements(const std::filesystem::path& folder,
                                             const std::vector<PhotoLogEntry>& entries)
{
    return AppendPhotoMeasurements(folder, entries, TodaysDate());
}

MeasurementLogResult AppendPhotoMeasurements(const std::filesystem::path& folder,
                                             const std::vector<PhotoLogEntry>& entries, const LogDate& today)
{
    // Built on the first call and shared by every later one.
    static const CsvLogFormat format{PhotoLogName, PhotoLogTemporaryName, PhotoLogHeader, nullptr, "fotomessungen"};
    std::vector<std::string> lines;
    for (const PhotoLogEntry& e : entries)
        lines.push_back(PhotoLogLine(e));
    return AppendLogLines(folder, format, lines, today);
}

} // namespace DataFiles
