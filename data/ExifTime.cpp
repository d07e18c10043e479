/*
 * Reads the EXIF DateTimeOriginal tag from a file or a memory buffer through libexif. Both paths
 * hand the loaded ExifData to TimeOf, which reads the tag's text, parses it with ParseExifTime and
 * releases the data.
 */
#include "data/ExifTime.h"

#include <libexif/exif-data.h>

#include <string>

namespace DataFiles {

namespace {

std::optional<PictureTime> TimeOf(ExifData* data)
{
    if (!data)
        return std::nullopt;
    std::optional<PictureTime> time;
    if (ExifEntry* entry = exif_data_get_entry(data, EXIF_TAG_DATE_TIME_ORIGINAL)) {
        char value[64] = {};
        if (exif_entry_get_value(entry, value, sizeof value))
            time = ParseExifTime(std::string(value));
    }
    exif_data_unref(data);
    return time;
}

} // namespace

std::optional<PictureTime> ReadExifTime(const std::filesystem::path& file)
{
    return TimeOf(exif_data_new_from_file(file.c_str()));
}

std::optional<PictureTime> ReadExifTimeFromMemory(std::string_view bytes)
{
    // libexif takes the length as unsigned int, so larger buffers are refused rather than cut
    // short.
    if (bytes.empty() || bytes.size() > 0xffffffffu)
        return std::nullopt;
    return TimeOf(exif_data_new_from_data(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<unsigned int>(bytes.size())));
}

} // namespace DataFiles
