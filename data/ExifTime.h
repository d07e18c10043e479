// ReadExifTime(file) / ReadExifTimeFromMemory(bytes): the EXIF
// DateTimeOriginal of a JPEG or TIFF picture (libexif), the camera's own
// clock (its zone is the user's to say); nothing when the file has no EXIF
// data, no such tag, or a text that is no date.
#pragma once

#include "data/PictureTime.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace DataFiles {

std::optional<PictureTime> ReadExifTime(const std::filesystem::path& file);
std::optional<PictureTime> ReadExifTimeFromMemory(std::string_view bytes);

} // namespace DataFiles
