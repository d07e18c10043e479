// vorla-ephem's options: the table, the parser (getopt_long), the help text
// and the checks that turn option texts into values.
//
// Parse(args, rows)
//   The given options by long name with "--" ("--lat" -> "50,7"); a flag has
//   an empty value, every --shadow is kept in order. Throws UsageError for an
//   unknown, ambiguous, doubled or value-less option and for an operand.
// HelpText(rows)
//   Usage, one line per row and the notes on values and exit status.
// ContextFrom(options)
//   The observation context of --date, --time, --lat, --lon and --place.
// Number, WholeNumber, Coordinate, NightCount, CommaNumberText, Split
//   One option value as a number (decimal comma or point), a whole number,
//   a number within -limit..limit, the number of nights of --days (a whole
//   number from 1 to most, 60 or 60,0 or 6e1, checked as a number before it
//   becomes an int: 365,9 and 1e10 are errors, never cut); the text
//   with a decimal comma; a text split at a separator.
// Every check throws UsageError with the German message (exit status 2).
#pragma once

#include "engine/ObservationContext.h"

#include <map>
#include <span>
#include <string>
#include <vector>

namespace EphemTool {

struct UsageError {
    std::string message;
};

// One option: a long name, an optional short one, and whether it takes a value.
enum class Takes { Nothing, Value };
struct OptionRow {
    const char* name;      // long name without "--"
    char shortName;        // '\0' when there is none
    Takes takes;
    const char* valueName; // the value's name in the help
    const char* help;      // one line of help, German
};

// The options of the reports, the catalogue and the planner, in help order.
std::span<const OptionRow> BaseOptions();

extern const char* const Usage;

struct Options {
    std::map<std::string, std::string> values;
    std::vector<std::string> shadowTimes; // every --shadow, in order (a series)
    bool Has(const std::string& name) const { return values.count(name) != 0; }
    const std::string& Get(const std::string& name) const { return values.at(name); }
};

Options Parse(const std::vector<std::string>& args, std::span<const OptionRow> rows);
std::string HelpText(std::span<const OptionRow> rows);

std::vector<std::string> Split(const std::string& text, char separator);
std::string CommaNumberText(const std::string& text);
int WholeNumber(const std::string& text, const std::string& what);
double Number(const std::string& text, const std::string& what);
double Coordinate(const std::string& text, const std::string& what, double limit);
int NightCount(const std::string& text, int most);
Rechn::ObservationContext ContextFrom(const Options& o);

} // namespace EphemTool
