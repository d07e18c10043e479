// The calibration kept beside a picture, so that it opens calibrated again:
// the instant (UTC), the place, the mirror setting and the named marks.
//
// SidecarText(sidecar) / ParseSidecar(text)
//   The small text file (UTF-8, CR LF), for example
//       Vorla-Nusk Fotokalibrierung 1
//       Zeit (UTC)=2024-03-17 20:15:00
//       Ort=50,7;7,1
//       Spiegel=automatisch            (or "ja", "nein")
//       Formation=Copernicus;1234,5;876,25;9,62;-20,08
//   a mark: name; pixel x; pixel y; latitude; longitude (degrees), numbers
//   with the decimal comma. ParseSidecar never throws: a foreign or damaged
//   file gives Status NotSidecar or BadLine with the line's number.
//
// SaveSidecar(picture, dataFolder, sidecar)
//   Writes "<picture's name>.vnfoto" beside the picture, crash-safe; when
//   that folder cannot be written, into dataFolder under the picture's name
//   and a hash of its full path. Returns the file written; a file error
//   (RuntimeError) when neither can be.
// LoadSidecar(picture, dataFolder)
//   The sidecar beside the picture, else the one in dataFolder; nothing when
//   neither exists or it cannot be read.
#pragma once

#include "app/PhotoMeasurement.h"
#include "data/PictureTime.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace App {

using PhotoInstant = DataFiles::PictureTime; // UTC

struct PhotoSidecar {
    PhotoInstant Time;
    double Latitude = 0.0, Longitude = 0.0; // the observer's place, degrees
    std::optional<bool> Mirrored;           // none: chosen by the residual
    std::vector<NamedMark> Marks;
};

enum class SidecarStatus { Ok, NotSidecar, BadLine };

struct SidecarParse {
    SidecarStatus Status = SidecarStatus::Ok;
    PhotoSidecar Sidecar;
    int Line = 0; // the first bad line, counted from 1
};

std::string SidecarText(const PhotoSidecar& sidecar);
SidecarParse ParseSidecar(std::string_view text);

std::filesystem::path SidecarBeside(const std::filesystem::path& picture);
std::filesystem::path SidecarInDataFolder(const std::filesystem::path& picture, const std::filesystem::path& dataFolder);
std::filesystem::path SaveSidecar(const std::filesystem::path& picture, const std::filesystem::path& dataFolder,
                                  const PhotoSidecar& sidecar);
std::optional<PhotoSidecar> LoadSidecar(const std::filesystem::path& picture, const std::filesystem::path& dataFolder);

// The Modified Julian Date (UT) of an instant.
double PhotoModifiedJulianDate(const PhotoInstant& instant);

} // namespace App
