// The instant a picture was taken, as its file gives it: FITS DATE-OBS
// (ISO 8601, UTC) or EXIF DateTimeOriginal (the camera's clock).
//
// ParseIsoTime("2024-03-17T20:15:07.25")  also "2024-03-17" (midnight) and
//   a trailing "Z"; ParseExifTime("2024:03:17 21:15:07"). Nothing for a
//   text of another form or a date that does not exist (month 13, hour 24).
#pragma once

#include <optional>
#include <string_view>

namespace DataFiles {

struct PictureTime {
    int Year = 2000, Month = 1, Day = 1, Hour = 0, Minute = 0;
    double Second = 0.0;
};

std::optional<PictureTime> ParseIsoTime(std::string_view text);
std::optional<PictureTime> ParseExifTime(std::string_view text);

} // namespace DataFiles
