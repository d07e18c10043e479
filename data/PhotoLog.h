// The log of heights measured on pictures, fotomessungen.csv in the data
// folder, written like messungen.csv (UTF-8 with BOM, semicolons, decimal
// comma, CR LF, the formula guard, crash-safe under the folder's lock; a
// log another program has rewritten stays untouched and the rows go to a
// new file with a notice).
//
// PhotoLogLine(entry)   one row; AppendPhotoMeasurements(folder, entries)
//   appends the rows and says where they went.
#pragma once

#include "data/MeasurementLog.h"

#include <filesystem>
#include <string>
#include <vector>

namespace DataFiles {

inline constexpr const char* PhotoLogName = "fotomessungen.csv";
inline constexpr const char* PhotoLogTemporaryName = "fotomessungen2.csv";
extern const char* const PhotoLogHeader;

struct PhotoLogEntry {
    Rechn::ObservationContext Context; // date and time MEZ, place, its latitude and longitude
    std::string Formation;             // UTF-8
    std::string LatitudeText;          // the formation's beta as the catalogue writes it
    std::string LongitudeText;         // its lambda
    std::string PictureFile;           // the picture's file name
    double Scale = 0.0;                // seconds of arc per pixel
    double PeakX = 0.0, PeakY = 0.0;   // pixels
    double TipX = 0.0, TipY = 0.0;     // pixels
    double ShadowLengthKm = 0.0;
    double SunAltitude = 0.0; // degrees
    double Height = 0.0;      // metres
};

std::string PhotoLogLine(const PhotoLogEntry& entry);
MeasurementLogResult AppendPhotoMeasurements(const std::filesystem::path& folder,
                                             const std::vector<PhotoLogEntry>& entries);
MeasurementLogResult AppendPhotoMeasurements(const std::filesystem::path& folder,
                                             const std::vector<PhotoLogEntry>& entries, const LogDate& today);

} // namespace DataFiles
