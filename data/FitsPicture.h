// A monochrome FITS picture: the first image HDU of 8, 16 or 32-bit
// integers or 32-bit floats, read through cfitsio, with its DATE-OBS.
//
// ReadFitsPicture(file, limits) / ReadFitsPictureFromMemory(bytes, limits)
//   Returned  Status Ok and the picture (samples as floats after BZERO and
//             BSCALE, the first row the picture's top: FITS rows run
//             upward), the DATE-OBS text and its instant when it parses;
//             otherwise the status why not, and nothing is allocated for a
//             picture the file does not hold.
//   Checks before anything is allocated: the declared size against the
//   pixel limit (TooLarge), the data the header declares against the bytes
//   the file holds (Truncated: a header that lies about its size), the
//   memory the samples need against the memory available (OutOfMemory).
//
// PictureMessage(status, fileName)
//   The German message for a status, naming the file.
#pragma once

#include "data/PictureTime.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DataFiles {

enum class PictureStatus { Ok, Unreadable, NoImage, UnsupportedType, Truncated, TooLarge, OutOfMemory };

struct PictureLimits {
    std::uint64_t MaxPixels = 400'000'000; // 400 megapixels
    // Bytes the samples may take; 0: what the system reports available.
    std::uint64_t AvailableBytes = 0;
};

struct MonoPicture {
    int Width = 0, Height = 0;
    int BitsPerSample = 0;     // 8, 16, 32 or -32 (float)
    std::vector<float> Samples; // Width * Height, rows from the top
    float Minimum = 0, Maximum = 0;
};

struct FitsReadResult {
    PictureStatus Status = PictureStatus::Ok;
    MonoPicture Picture;
    std::string DateObs;                // the header's text, empty when missing
    std::optional<PictureTime> Instant; // DATE-OBS parsed (UTC)
};

FitsReadResult ReadFitsPicture(const std::filesystem::path& file, const PictureLimits& limits = {});
FitsReadResult ReadFitsPictureFromMemory(std::string_view bytes, const PictureLimits& limits = {});

// The bytes the system can give now (MemAvailable), 0 when unknown.
std::uint64_t AvailableMemoryBytes();

std::string PictureMessage(PictureStatus status, const std::string& fileName);

} // namespace DataFiles
