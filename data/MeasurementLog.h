// The measurement log messungen.csv in the data folder: one line per shadow
// timing, as German spreadsheet programs read it.
//
// The file is UTF-8 (opened by a byte order mark, by which spreadsheet
// programs tell UTF-8 from their ANSI default), lines end in CR LF, fields
// are separated by semicolons, numbers carry the decimal comma. The first
// line names the columns (MeasurementLogHeader); the last column, "Hinweis",
// holds the trust warning of the height (empty when there is none). A text
// field that holds a semicolon, a quote or a line end is quoted with doubled
// quotes; one that a spreadsheet could take for a formula (it starts with
// = + - @, a tab, CR or LF, or with blanks or no-break spaces before one of
// them, or with a fullwidth ＝ ＋ － ＠) gets a leading apostrophe, so that
// a spreadsheet shows it as text and never runs it.
//
// AppendMeasurements(folder, entries[, today])
//   Adds one line per entry after the lines already there, which are never
//   changed; a missing or empty file (a byte order mark alone counts as
//   empty) is started with the header. A log with this program's earlier
//   header (without "Hinweis") gets the new header in place, its rows stay
//   as they are. A log that another program has rewritten (not UTF-8 with a
//   byte order mark, other column names, other line ends, or ending inside a
//   quoted field) gets nothing: the lines go into a new log beside it,
//   messungen-<YYYY-MM-DD>.csv with today's date (-2, -3 ... when that too is
//   taken by a foreign file), and the result says so in German.
//   The whole file is replaced at once (ModifyFile: old bytes and new lines
//   under a temporary name, flushed, renamed over the old file), so that
//   after a crash the log is the complete old or the complete new file; a
//   log that is there but cannot be read is never overwritten. Appends of
//   two instances take turns under the data folder's lock (TextFile.h), so
//   that none is lost.
//   Errors are Rechn::RuntimeError ("E/A-Fehler <code>").
#pragma once

#include "engine/ObservationContext.h"

#include <filesystem>
#include <optional>
#include <span>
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
    std::string Note;                      // the height's trust warning, UTF-8; empty when none
};

// Where the lines went.
struct MeasurementLogResult {
    std::string FileName; // messungen.csv, or the new log beside a foreign one
    std::string Notice;   // German, for the user; empty when they went into messungen.csv
};

// A calendar date, for the name of a new log.
struct LogDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

// "Datum;Uhrzeit (MEZ);Ort;...;Hinweis": the column names, without line end.
extern const char* const MeasurementLogHeader;
// The column names this program wrote before the "Hinweis" column.
extern const char* const MeasurementLogHeaderWithoutNote;

// One line of the log, without line end.
std::string MeasurementLogLine(const MeasurementLogEntry& entry);

// A semicolon log of this program (UTF-8 with BOM, CR LF): its file, the
// temporary file of a change, its header, an earlier header that only lacks
// the last column (null when none), and the stem of the new log that takes
// the lines when another program has rewritten this one.
struct CsvLogFormat {
    const char* FileName;
    const char* TemporaryName;
    const char* Header;
    const char* EarlierHeader;
    const char* FallbackStem;
};

// Appends lines to such a log, crash-safe and under the data folder's
// lock; a foreign rewrite stays untouched and the lines go to
// "<stem>-<today>.csv" with a German notice.
MeasurementLogResult AppendLogLines(const std::filesystem::path& folder, const CsvLogFormat& format,
                                    const std::vector<std::string>& lines, const LogDate& today);
// A text field: a leading formula character guarded by an apostrophe,
// quoted when it holds a semicolon, a quote or a line end.
std::string CsvField(const std::string& text);
// Fixed decimals with the decimal comma, independent of the C locale;
// empty for none.
std::string CsvFixed(std::optional<double> value, int decimals);
// The local calendar date.
LogDate TodaysDate();
// The first five fields of a log row: date, time (MEZ), place, its latitude
// and longitude.
std::string CsvContextFields(const Rechn::ObservationContext& context);
// A number as the catalogue writes it ("-11,24") stays as it is; anything
// else is a text field.
std::string CsvNumberField(const std::string& text);
// The fields joined by semicolons, as one line of a log without its end.
std::string CsvLine(std::span<const std::string> fields);

MeasurementLogResult AppendMeasurements(const std::filesystem::path& folder,
                                        const std::vector<MeasurementLogEntry>& entries);
MeasurementLogResult AppendMeasurements(const std::filesystem::path& folder,
                                        const std::vector<MeasurementLogEntry>& entries, const LogDate& today);

} // namespace DataFiles
