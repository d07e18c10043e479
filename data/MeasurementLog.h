// The measurement log messungen.csv in the data folder: one line per shadow
// timing, as German spreadsheet programs read it.
//
// The file is UTF-8 (opened by a byte order mark, by which spreadsheet
// programs tell UTF-8 from their ANSI default), lines end in CR LF, fields
// are separated by semicolons, numbers carry the decimal comma. The first
// line names the columns (MeasurementLogHeader). A text field that holds a
// semicolon, a quote or a line end is quoted with doubled quotes; one that
// starts like a formula (=, +, -, @) gets a leading apostrophe, so that a
// spreadsheet shows it as text and never runs it.
//
// AppendMeasurements(folder, entries)
//   Adds one line per entry after the lines already there, which are never
//   changed; a missing or empty file is started with the header. The whole
//   file is replaced at once (ModifyFile: old bytes and new lines under a
//   temporary name, flushed, renamed over the old file), so that after a
//   crash the log is the complete old or the complete new file; a log that
//   is there but cannot be read is never overwritten. Appends of two
//   instances take turns under the data folder's lock (TextFile.h), so that
//   none is lost.
//   Errors are Rechn::RuntimeError ("E/A-Fehler <code>").
#pragma once

#include "engine/ObservationContext.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace DataFiles {

inline constexpr const char* MeasurementLogName = "messungen.csv";
inline constexpr const char* MeasurementLogTemporaryName = "messungen2.csv";

struct MeasurementLogEntry {
    Rechn::ObservationContext Context; // date and time MEZ, place, its latitude and longitude
    std::string Formation;             // UTF-8
    std::string LatitudeText;          // the formation's beta, degrees, as the catalogue writes it
    std::string LongitudeText;         // its lambda
    double TransitTime = 0.0;          // seconds
    std::optional<double> ClassicHeight;   // metres
    std::optional<double> GeometricHeight; // metres
    std::optional<double> SunAltitude;     // degrees above the formation
};

// "Datum;Uhrzeit (MEZ);Ort;...": the column names, without line end.
extern const char* const MeasurementLogHeader;

// One line of the log, without line end.
std::string MeasurementLogLine(const MeasurementLogEntry& entry);

void AppendMeasurements(const std::filesystem::path& folder, const std::vector<MeasurementLogEntry>& entries);

} // namespace DataFiles
