/*
 * Holds vorla-ephem's shared option table and turns command-line arguments and their text values
 * into checked data. Parse drives glibc's getopt_long from a span of OptionRow, which is the base
 * table here followed by the rows a command brings, and collects every option into Options as
 * text. HelpText formats the same rows, so help and parsing cannot disagree. The number and date
 * helpers read those texts afterwards, and every bad input becomes a UsageError with a German
 * message.
 */
#include "tools/ephem/EphemOptions.h"

#include "engine/NumberText.h"
#include "engine/ObservationTime.h"
#include "engine/RuntimeError.h"

#include <getopt.h>

#include <algorithm>
#include <cmath>

using namespace Rechn;

namespace EphemTool {

// RunEphem prints this after every usage error and HelpText puts it first, so it must stay in step
// with the option table.
const char* const Usage =
    "Aufruf: vorla-ephem --date DATUM --time H:MM --lat BREITE --lon LÄNGE [--place NAME] [--json]\n"
    "                    [--shadow SEKUNDEN... (--formation-lat BREITE --formation-lon LÄNGE [--height HÖHE]\n"
    "                                        | --formation NAME | --at X,Y)] [--data ORDNER]\n"
    "       vorla-ephem --list [--data ORDNER]\n"
    "       vorla-ephem (--formation NAME | --at X,Y) [--json] [--data ORDNER]\n"
    "       vorla-ephem --search TEXT [--json] [--data ORDNER]\n"
    "       vorla-ephem --help | --version\n"
    "Datum (T.M.JJJJ oder JJJJ-MM-TT) und Uhrzeit in MEZ; Zahlen mit Dezimalkomma oder -punkt\n"
    "(z. B. --lat 50,7741 --lon -6.5).\n";

namespace {

// Appended after the option list by HelpText.
const char* const HelpNotes =
    "Jede Option mit Wert geht als --option WERT oder --option=WERT; ein Wert, der mit \"-\"\n"
    "beginnt, ist ein Wert (--lon -6,5). Eindeutige Abkürzungen langer Optionen gelten.\n"
    "--list, --formation und --at lesen objects.dat im Datenordner (ohne --data der Arbeitsordner).\n"
    "--search sucht in iaunames.dat (alle Namen der IAU) wie das Fenster \"Formation suchen\";\n"
    "einen Namen, den objects.dat nicht kennt, nimmt --formation von dort (Hinweis auf stderr).\n"
    "\n"
    "Rückgabewert: 0 fertig; 1 kein Objekt gefunden, Dateifehler oder keine Höhe berechenbar;\n"
    "2 falsche Argumente (Meldung auf stderr, nichts auf stdout).\n";

// The options of the reports, the catalogue and the planner. Options with a
// value keep it as text; flags are present or not. A command of its own
// brings its rows along (EphemCommand.cpp, the table of commands).
constexpr OptionRow OptionTable[] = {
    {"date", '\0', Takes::Value, "DATUM", "Beobachtungsdatum in MEZ: T.M.JJJJ oder JJJJ-MM-TT"},
    {"time", '\0', Takes::Value, "H:MM", "Uhrzeit in MEZ (Weltzeit + 1 h, nie Sommerzeit)"},
    {"lat", '\0', Takes::Value, "BREITE", "geographische Breite in Grad, Norden positiv"},
    {"lon", '\0', Takes::Value, "LÄNGE", "geographische Länge in Grad, Osten positiv"},
    {"place", '\0', Takes::Value, "NAME", "Name des Beobachtungsorts für die Kopfzeilen"},
    {"json", '\0', Takes::Nothing, "", "Ausgabe als JSON (Zahlen mit Punkt, Einheiten unter \"units\")"},
    {"shadow", '\0', Takes::Value, "SEKUNDEN",
     "Durchgangszeit des Schattens (0 < t ≤ 5): Höhe berechnen; mehrfach: eine Messreihe"},
    {"formation-lat", '\0', Takes::Value, "BREITE", "selenographische Breite der Formation in Grad"},
    {"formation-lon", '\0', Takes::Value, "LÄNGE", "selenographische Länge der Formation in Grad"},
    {"height", '\0', Takes::Value, "HÖHE", "Kartenwert der Höhe in Metern (ganze Zahl)"},
    {"formation", '\0', Takes::Value, "NAME", "Formation aus objects.dat (Groß-/Kleinschreibung egal)"},
    {"at", '\0', Takes::Value, "X,Y", "Formation an diesem Kartenpunkt (Pixel, 0 bis 400)"},
    {"plan", '\0', Takes::Nothing, "", "Beobachtungsplaner: Messfenster der Formation (--formation) in den nächsten Nächten"},
    {"days", '\0', Takes::Value, "N", "Anzahl der Nächte für --plan (1 bis 365, Vorgabe 30)"},
    {"tonight", '\0', Takes::Nothing, "", "alle in der kommenden Nacht messbaren Formationen, längste Durchgangszeit zuerst"},
    {"rise-set", '\0', Takes::Nothing, "", "Aufgang, Kulmination und Untergang des Mondes am Datum"},
    {"list", '\0', Takes::Nothing, "", "Namen aller Formationen in der Reihenfolge von objects.dat"},
    {"search", '\0', Takes::Value, "TEXT", "IAU-Namen suchen (Teil des Namens, ohne Akzente)"},
    {"data", '\0', Takes::Value, "ORDNER", "Ordner mit objects.dat (Vorgabe: der Arbeitsordner)"},
    {"help", 'h', Takes::Nothing, "", "diese Hilfe"},
    {"version", '\0', Takes::Nothing, "", "Versionsnummer"},
};

} // namespace

// EphemOptionRows appends the commands' rows after this table. Parse gives each row a getopt value
// by its position in that combined span.
std::span<const OptionRow> BaseOptions()
{
    return OptionTable;
}

namespace {

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), that is, code points.
// "LÄNGE" is six bytes but five wide, so help lines with umlauts still line up.
std::size_t DisplayWidth(std::string_view utf8)
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Years 1 to 9999 only; the day is checked against DaysInMonth, so 31.4.2004 fails.
bool ValidDate(int day, int month, int year)
{
    if (month < 1 || month > 12 || year < 1 || year > 9999 || day < 1)
        return false;
    return day <= DaysInMonth(year, month);
}

} // namespace

std::string HelpText(std::span<const OptionRow> rows)
{
    std::string text = Usage;
    text += "\nOptionen:\n";
    for (const OptionRow& row : rows) {
        // Both prefixes are eight characters ("  -h, --" and six spaces plus "--"), so long names
        // start in the same column.
        std::string left = row.shortName ? std::string("  -") + row.shortName + ", --" : std::string("      --");
        left += row.name;
        if (row.takes == Takes::Value)
            left += std::string(" ") + row.valueName;
        // Pads to column 30, and a left part of 30 or more columns still gets one space. "
        // --date DATUM" is 18 wide and gets 12 spaces.
        left.append(std::max<std::size_t>(DisplayWidth(left) < 30 ? 30 - DisplayWidth(left) : 1, 1), ' ');
        text += left + row.help + "\n";
    }
    return text + "\n" + HelpNotes;
}

// getopt_long over the rows. glibc keeps its scanning state in globals:
// optind = 0 starts a fresh scan, opterr = 0 leaves the messages to us.
Options Parse(const std::vector<std::string>& args, std::span<const OptionRow> rows)
{
    // Long options report 256 plus their row index, so rowOf can tell them from short option
    // characters and map them back to a row.
    constexpr int FirstLongValue = 256; // above every short option character
    std::vector<option> longOptions;
    // Because getopt never permutes with "+", storage and argv keep the same order, and the
    // leftover check after the loop can name storage[optind].
    std::string shortOptions = "+:"; // stop at the first non-option; ':' for a missing value
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const OptionRow& row = rows[i];
        const int argument = row.takes == Takes::Value ? required_argument : no_argument;
        longOptions.push_back({row.name, argument, nullptr, FirstLongValue + static_cast<int>(i)});
        if (row.shortName) {
            shortOptions += row.shortName;
            if (row.takes == Takes::Value)
                shortOptions += ':';
        }
    }
    // getopt_long needs an all-zero row to end the long option array.
    longOptions.push_back({nullptr, 0, nullptr, 0});

    // getopt wants writable char pointers and a program name in argv[0], so the arguments are
    // copied behind a fixed name and argv ends with a null pointer.
    std::vector<std::string> storage;
    storage.reserve(args.size() + 1);
    storage.push_back("vorla-ephem");
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : storage)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(storage.size());

    // Maps a getopt result or optopt back to its row, by index for long options and by character
    // for short ones. It returns nullptr for anything else.
    const auto rowOf = [&](int value) -> const OptionRow* {
        if (value >= FirstLongValue && value < FirstLongValue + static_cast<int>(rows.size()))
            return &rows[static_cast<std::size_t>(value - FirstLongValue)];
        for (const OptionRow& row : rows)
            if (row.shortName && row.shortName == value)
                return &row;
        return nullptr;
    };

    Options o;
    optind = 0;
    opterr = 0;
    for (;;) {
        const int c = getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
        if (c == -1)
            break;
        // Only the '?' branch reads this. There optind has just moved past the offending argument,
        // so this is the argument as typed, for example "--json=1".
        const std::string given = argv[static_cast<std::size_t>(optind) - 1];
        // For a long option missing its value, glibc puts that option's value in optopt, so rowOf
        // finds the row to name.
        if (c == ':')
            throw UsageError{"Zur Option --" + std::string(rowOf(optopt)->name) + " fehlt der Wert."};
        // Three cases follow. "--json=1" is a known flag given a value. "-x" is an unknown short
        // option. Anything else, such as the ambiguous "--da=5", is reported as "--da" with the
        // "=value" cut off.
        if (c == '?') {
            if (const OptionRow* row = rowOf(optopt); row && given.rfind("--", 0) == 0)
                throw UsageError{"Die Option --" + std::string(row->name) + " nimmt keinen Wert."};
            if (optopt != 0 && given.rfind("--", 0) != 0)
                throw UsageError{std::string("Unbekannte Option: -") + static_cast<char>(optopt)};
            throw UsageError{"Unbekannte oder mehrdeutige Option: " + given.substr(0, given.find('='))};
        }
        const OptionRow* row = rowOf(c);
        const std::string name = std::string("--") + row->name;
        // Each --shadow adds a timing, and values keeps the last one so Has("--shadow") works.
        // Other value options may appear once, while a repeated flag is simply set again.
        if (name == "--shadow")
            o.shadowTimes.push_back(optarg);
        else if (row->takes == Takes::Value && o.Has(name))
            throw UsageError{"Die Option " + name + " ist doppelt angegeben."};
        o.values[name] = row->takes == Takes::Value ? std::string(optarg) : std::string();
    }
    // Scanning stops at the first non-option, so in "--list foo" the leftover "foo" is reported
    // here.
    if (optind < argc)
        throw UsageError{"Unbekanntes Argument: " + storage[static_cast<std::size_t>(optind)]};
    return o;
}

int WholeNumber(const std::string& text, const std::string& what)
{
    // Text longer than six characters is refused, so 1234567 fails even though an int could hold
    // it.
    if (!IsWholeNumberText(text) || text.size() > 6)
        throw UsageError{what + " ist keine ganze Zahl: " + text};
    return std::stoi(text);
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    // Always at least one part, and empty parts are kept: "" gives {""}, and "5..2004" gives {"5",
    // "", "2004"}.
    std::vector<std::string> parts(1);
    for (const char c : text)
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    return parts;
}

// A number as scripts and people type it: the decimal comma of the
// program's files or the decimal point of other programs (not both).
std::string CommaNumberText(const std::string& text)
{
    std::string comma = text;
    // Points become commas only when no comma is present, so "50.7741" turns into "50,7741", while
    // a text with both marks reaches TextToFloat unchanged.
    if (comma.find(',') == std::string::npos)
        std::replace(comma.begin(), comma.end(), '.', ',');
    return comma;
}

double Number(const std::string& text, const std::string& what)
{
    try {
        return TextToFloat(CommaNumberText(text));
    } catch (const RuntimeError&) {
        // The message quotes the text as typed, not its comma form.
        throw UsageError{what + ": " + FloatConversionError(text).what()};
    }
}

double Coordinate(const std::string& text, const std::string& what, double limit)
{
    const double value = Number(text, what);
    // Both limits are inclusive: latitude 90 passes and 90,1 fails.
    if (value < -limit || value > limit)
        throw UsageError{what + " liegt außerhalb von -" + FloatToText(limit) + " bis " + FloatToText(limit) + ": "
                         + text};
    return value;
}

int NightCount(const std::string& text, int most)
{
    const double nights = Number(text, "--days");
    // A finite fraction such as 2,5 gets its own message, while infinity and NaN skip this test
    // and fail the range check below.
    if (std::isfinite(nights) && nights != std::floor(nights))
        throw UsageError{"--days: " + text + " ist keine ganze Zahl von Nächten."};
    if (!(nights >= 1 && nights <= most)) // NaN fails too
        throw UsageError{"--days: 1 bis " + std::to_string(most) + " Nächte."};
    return static_cast<int>(nights);
}

Rechn::ObservationContext ContextFrom(const Options& o)
{
    // All four options are required, and the first one missing in this order is the one named.
    for (const char* name : {"--date", "--time", "--lat", "--lon"})
        if (!o.Has(name))
            throw UsageError{std::string("Die Option ") + name + " fehlt."};
    // 5.3.2004 as the windows write it, or 2004-03-05 (ISO 8601).
    const bool iso = o.Get("--date").find('-') != std::string::npos;
    std::vector<std::string> date = Split(o.Get("--date"), iso ? '-' : '.');
    const std::vector<std::string> time = Split(o.Get("--time"), ':');
    if (date.size() != 3 || time.size() != 2 || (iso && date[0].size() != 4))
        throw UsageError{"Datum als T.M.JJJJ oder JJJJ-MM-TT und Uhrzeit als H:MM angeben."};
    if (iso)
        std::swap(date[0], date[2]);
    const int day = WholeNumber(date[0], "Der Tag"), month = WholeNumber(date[1], "Der Monat"),
              year = WholeNumber(date[2], "Das Jahr"), hour = WholeNumber(time[0], "Die Stunde"),
              minute = WholeNumber(time[1], "Die Minute");
    // The hour must be 0 to 23 and the minute 0 to 59.
    if (!ValidDate(day, month, year) || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        throw UsageError{"Das angegebene Datum oder die angegebene Uhrzeit ist ungültig!"};
    ObservationContext c;
    // The range checks above keep every value within std::uint16_t; the largest is year 9999.
    c.Day = static_cast<std::uint16_t>(day);
    c.Month = static_cast<std::uint16_t>(month);
    c.Year = static_cast<std::uint16_t>(year);
    c.Hour = static_cast<std::uint16_t>(hour);
    c.Minute = static_cast<std::uint16_t>(minute);
    // Latitude is limited to ±90 and longitude to ±180.
    c.Latitude = Coordinate(o.Get("--lat"), "Die Breite", 90);
    c.Longitude = Coordinate(o.Get("--lon"), "Die Länge", 180);
    // Without --place, PlaceName keeps the value ObservationContext gives it.
    if (o.Has("--place"))
        c.PlaceName = o.Get("--place");
    return c;
}

} // namespace EphemTool
