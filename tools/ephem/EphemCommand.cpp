#include "tools/ephem/EphemCommand.h"

#include "data/Cp1252.h"
#include "app/TransitTime.h"
#include "app/FormationInfo.h"
#include "tools/ephem/FormationNames.h"
#include "data/Formations.h"
#include "tools/ephem/Json.h"
#include "app/HeightMeasurement.h"
#include "tools/ephem/SearchCommand.h"
#include "app/ObservationPlanner.h"
#include "app/PlannerTexts.h"
#include "engine/Rechn.h"
#include "app/ReportTexts.h"

#include <getopt.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <optional>

using namespace Rechn;
using namespace App;

namespace {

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

const char* const HelpNotes =
    "Jede Option mit Wert geht als --option WERT oder --option=WERT; ein Wert, der mit \"-\"\n"
    "beginnt, ist ein Wert (--lon -6,5). Eindeutige Abkürzungen langer Optionen gelten.\n"
    "--list, --formation und --at lesen objects.dat im Datenordner (ohne --data der Arbeitsordner).\n"
    "--search sucht in iaunames.dat (alle Namen der IAU) wie das Fenster \"Formation suchen\";\n"
    "einen Namen, den objects.dat nicht kennt, nimmt --formation von dort (Hinweis auf stderr).\n"
    "\n"
    "Rückgabewert: 0 fertig; 1 kein Objekt gefunden, Dateifehler oder keine Höhe berechenbar;\n"
    "2 falsche Argumente (Meldung auf stderr, nichts auf stdout).\n";

struct UsageError {
    std::string message;
};

// The command's options, one row each: a new option is a row here and its
// use in Run. Options with a value keep it as text; flags are present or not.
enum class Takes { Nothing, Value };
struct OptionRow {
    const char* name;      // long name without "--"
    char shortName;        // '\0' when there is none
    Takes takes;
    const char* valueName; // the value's name in the help
    const char* help;      // one line of help, German
};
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

// Given options by their long name with "--"; a flag has an empty value.
struct Options {
    std::map<std::string, std::string> values;
    std::vector<std::string> shadowTimes; // every --shadow, in order (a series)
    bool Has(const std::string& name) const { return values.count(name) != 0; }
    const std::string& Get(const std::string& name) const { return values.at(name); }
};

std::size_t DisplayWidth(std::string_view utf8)
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string HelpText()
{
    std::string text = Usage;
    text += "\nOptionen:\n";
    for (const OptionRow& row : OptionTable) {
        std::string left = row.shortName ? std::string("  -") + row.shortName + ", --" : std::string("      --");
        left += row.name;
        if (row.takes == Takes::Value)
            left += std::string(" ") + row.valueName;
        left.append(std::max<std::size_t>(DisplayWidth(left) < 30 ? 30 - DisplayWidth(left) : 1, 1), ' ');
        text += left + row.help + "\n";
    }
    return text + "\n" + HelpNotes;
}

// getopt_long over the table. glibc keeps its scanning state in globals:
// optind = 0 starts a fresh scan, opterr = 0 leaves the messages to us.
Options Parse(const std::vector<std::string>& args)
{
    constexpr int FirstLongValue = 256; // above every short option character
    std::vector<option> longOptions;
    std::string shortOptions = "+:"; // stop at the first non-option; ':' for a missing value
    for (std::size_t i = 0; i < std::size(OptionTable); ++i) {
        const OptionRow& row = OptionTable[i];
        const int argument = row.takes == Takes::Value ? required_argument : no_argument;
        longOptions.push_back({row.name, argument, nullptr, FirstLongValue + static_cast<int>(i)});
        if (row.shortName) {
            shortOptions += row.shortName;
            if (row.takes == Takes::Value)
                shortOptions += ':';
        }
    }
    longOptions.push_back({nullptr, 0, nullptr, 0});

    std::vector<std::string> storage;
    storage.reserve(args.size() + 1);
    storage.push_back("vorla-ephem");
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : storage)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(storage.size());

    const auto rowOf = [&](int value) -> const OptionRow* {
        if (value >= FirstLongValue && value < FirstLongValue + static_cast<int>(std::size(OptionTable)))
            return &OptionTable[value - FirstLongValue];
        for (const OptionRow& row : OptionTable)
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
        const std::string given = argv[static_cast<std::size_t>(optind) - 1];
        if (c == ':')
            throw UsageError{"Zur Option --" + std::string(rowOf(optopt)->name) + " fehlt der Wert."};
        if (c == '?') {
            if (const OptionRow* row = rowOf(optopt); row && given.rfind("--", 0) == 0)
                throw UsageError{"Die Option --" + std::string(row->name) + " nimmt keinen Wert."};
            if (optopt != 0 && given.rfind("--", 0) != 0)
                throw UsageError{std::string("Unbekannte Option: -") + static_cast<char>(optopt)};
            throw UsageError{"Unbekannte oder mehrdeutige Option: " + given.substr(0, given.find('='))};
        }
        const OptionRow* row = rowOf(c);
        const std::string name = std::string("--") + row->name;
        if (name == "--shadow")
            o.shadowTimes.push_back(optarg);
        else if (row->takes == Takes::Value && o.Has(name))
            throw UsageError{"Die Option " + name + " ist doppelt angegeben."};
        o.values[name] = row->takes == Takes::Value ? std::string(optarg) : std::string();
    }
    if (optind < argc)
        throw UsageError{"Unbekanntes Argument: " + storage[static_cast<std::size_t>(optind)]};
    return o;
}

int WholeNumber(const std::string& text, const std::string& what)
{
    if (!IsWholeNumberText(text) || text.size() > 6)
        throw UsageError{what + " ist keine ganze Zahl: " + text};
    return std::stoi(text);
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts(1);
    for (const char c : text)
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    return parts;
}

bool ValidDate(int day, int month, int year)
{
    if (month < 1 || month > 12 || year < 1 || year > 9999 || day < 1)
        return false;
    return day <= DaysInMonth(year, month);
}

// A number as scripts and people type it: the decimal comma of the
// program's files or the decimal point of other programs (not both).
std::string CommaNumberText(const std::string& text)
{
    std::string comma = text;
    if (comma.find(',') == std::string::npos)
        std::replace(comma.begin(), comma.end(), '.', ',');
    return comma;
}

double Number(const std::string& text, const std::string& what)
{
    try {
        return TextToFloat(CommaNumberText(text));
    } catch (const RuntimeError&) {
        throw UsageError{what + ": " + FloatConversionError(text).what()};
    }
}

double Coordinate(const std::string& text, const std::string& what, double limit)
{
    const double value = Number(text, what);
    if (value < -limit || value > limit)
        throw UsageError{what + " liegt außerhalb von -" + FloatToText(limit) + " bis " + FloatToText(limit) + ": "
                         + text};
    return value;
}

ObservationContext ContextFrom(const Options& o)
{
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
    if (!ValidDate(day, month, year) || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        throw UsageError{"Das angegebene Datum oder die angegebene Uhrzeit ist ungültig!"};
    ObservationContext c;
    c.Day = static_cast<std::uint16_t>(day);
    c.Month = static_cast<std::uint16_t>(month);
    c.Year = static_cast<std::uint16_t>(year);
    c.Hour = static_cast<std::uint16_t>(hour);
    c.Minute = static_cast<std::uint16_t>(minute);
    c.Latitude = Coordinate(o.Get("--lat"), "Die Breite", 90);
    c.Longitude = Coordinate(o.Get("--lon"), "Die Länge", 180);
    if (o.Has("--place"))
        c.PlaceName = o.Get("--place");
    return c;
}

// The folder with objects.dat and the file's name in messages: as the user
// gave the folder with --data, else the bare name in the working folder.
struct Catalogue {
    std::filesystem::path folder;
    std::string shownName;
};

Catalogue CatalogueFrom(const Options& o, const std::filesystem::path& workingFolder)
{
    if (!o.Has("--data"))
        return {workingFolder, "objects.dat"};
    const std::filesystem::path given = o.Get("--data");
    return {workingFolder / given, (given / "objects.dat").string()};
}

// Runs a read of objects.dat; its file errors name the file.
template <class Read>
auto FromCatalogue(const Catalogue& catalogue, Read read)
{
    try {
        return read(catalogue.folder);
    } catch (const RuntimeError& e) {
        throw RuntimeError(catalogue.shownName + ": " + e.what());
    }
}

// "Kein Objekt gefunden.", for a name with the nearest names of the catalogue.
std::string NotFoundMessage(const std::vector<std::string>& names, const std::string& typed)
{
    const std::vector<std::string> nearest = NearestNames(names, typed, 3);
    std::string message = "Kein Objekt gefunden.";
    for (std::size_t i = 0; i < nearest.size(); ++i)
        message += (i == 0 ? " Meinten Sie: " : i + 1 == nearest.size() ? " oder " : ", ")
                   + DataFiles::Cp1252ToUtf8(nearest[i]);
    return nearest.empty() ? message : message + "?";
}

// The record an IAU name would be adopted as; nothing without the names file.
std::optional<DataFiles::FormationRecord> IauFallback(const std::string& name, const Catalogue& catalogue)
{
    try {
        return IauFormation(name, catalogue.folder);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

// The formation named by --formation or --at, or nothing when neither is
// given. A name is looked up as typed, then regardless of case; notFound
// gets the message for a name or point without a formation.
std::optional<DataFiles::FormationRecord> SelectedFormation(const Options& o, const Catalogue& catalogue,
                                                            std::string& notFound, std::string& note)
{
    notFound.clear();
    note.clear();
    if (o.Has("--formation") && o.Has("--at"))
        throw UsageError{"--formation und --at schließen einander aus."};
    std::optional<DataFiles::FormationRecord> record;
    if (o.Has("--formation")) {
        const std::string typed = DataFiles::Utf8ToCp1252(o.Get("--formation"));
        record = FromCatalogue(catalogue, [&](const auto& folder) { return DataFiles::FindFormationByName(folder, typed); });
        if (!record) {
            const std::vector<std::string> names =
                FromCatalogue(catalogue, [](const auto& folder) { return DataFiles::ListFormationNames(folder); });
            if (const std::optional<std::string> name = MatchingName(names, typed))
                record = FromCatalogue(catalogue,
                                       [&](const auto& folder) { return DataFiles::FindFormationByName(folder, *name); });
            else if ((record = IauFallback(o.Get("--formation"), catalogue)))
                note = "Nicht in objects.dat; Angaben aus der Namensliste der IAU (iaunames.dat), "
                       "wie \"Formation suchen\" sie übernehmen würde.";
            else
                notFound = NotFoundMessage(names, typed);
        }
    } else if (o.Has("--at")) {
        const std::vector<std::string> xy = Split(o.Get("--at"), ',');
        if (xy.size() != 2)
            throw UsageError{"Kartenpunkt als X,Y angeben, z. B. --at 200,180."};
        const int x = WholeNumber(xy[0], "X"), y = WholeNumber(xy[1], "Y");
        record = FromCatalogue(catalogue, [&](const auto& folder) { return DataFiles::FindFormationAt(folder, x, y); });
        if (!record)
            notFound = "Kein Objekt gefunden.";
    }
    return record;
}

struct FormationTexts {
    std::string name, latitude, longitude, height;
    std::string description[3];
    std::string kind;
};

FormationTexts Texts(const DataFiles::FormationRecord& r)
{
    FormationTexts t;
    t.name = DataFiles::Cp1252ToUtf8(r.Name);
    t.latitude = DataFiles::Cp1252ToUtf8(r.SelenographicLatitude);
    t.longitude = DataFiles::Cp1252ToUtf8(r.SelenographicLongitude);
    t.height = DataFiles::Cp1252ToUtf8(r.HeightText);
    for (int i = 0; i < 3; ++i)
        t.description[i] = DataFiles::Cp1252ToUtf8(r.Description[static_cast<std::size_t>(i)]);
    t.kind = r.Kind == '\0' ? std::string() : DataFiles::Cp1252ToUtf8(std::string(1, r.Kind));
    return t;
}

void WriteFormationJson(JsonWriter& j, const DataFiles::FormationRecord& r)
{
    const FormationTexts t = Texts(r);
    // A coordinate that is no number ends the run with the conversion error
    // (status 1), with or without --json.
    const std::string latitudeText = App::InfoBoxAngleText(t.latitude);
    const std::string longitudeText = App::InfoBoxAngleText(t.longitude);
    j.BeginObject("Formation")
        .Integer("Left", r.Left)
        .Integer("Right", r.Right)
        .Integer("Top", r.Top)
        .Integer("Bottom", r.Bottom)
        .String("Name", t.name)
        .String("SelenographicLatitude", t.latitude)
        .String("SelenographicLongitude", t.longitude)
        .String("HeightText", t.height)
        .BeginArray("Description");
    for (const std::string& line : t.description)
        j.ArrayString(line);
    j.EndArray()
        .String("Kind", t.kind)
        .BeginObject("texts")
        .String("TForm1.Label9", latitudeText)
        .String("TForm1.Label10", longitudeText)
        .EndObject()
        .EndObject();
}

// The info box's lines: name, coordinates (rounding form), height, description.
void WriteFormationText(std::ostream& out, const DataFiles::FormationRecord& r)
{
    const FormationTexts t = Texts(r);
    out << "Name: " << t.name << "\n"
        << "Breite: " << App::InfoBoxAngleText(t.latitude) << "\n"
        << "Länge: " << App::InfoBoxAngleText(t.longitude) << "\n"
        << "Höhe: " << App::InfoBoxHeightText(t.height) << "\n"
        << "Beschreibung:\n";
    for (const std::string& line : t.description)
        out << "  " << line << "\n";
}

struct ShadowRequest {
    std::vector<double> times; // seconds, one or more
    std::string latitudeText, longitudeText, heightText;
};

struct ShadowOutcome {
    std::optional<HeightPanelResult> result;
    HeightPanelNote note;
    std::string error;
    std::optional<GeometricShadowHeightResult> geometric;
    std::string geometricError;
    // A series of several times: those that gave a geometric height.
    std::vector<double> seriesTimes, seriesHeights;
    SeriesSummary series;
};

// The height of the mean time, and for a series the geometric height of
// every time.
ShadowOutcome ComputeShadow(const ObservationContext& c, const ShadowRequest& request)
{
    const FormationHeightTexts texts{request.latitudeText, request.longitudeText, request.heightText};
    double sum = 0;
    for (const double t : request.times)
        sum += t;
    const HeightMeasurement m = MeasureHeight(c, sum / static_cast<double>(request.times.size()), texts);
    ShadowOutcome outcome;
    outcome.note = m.Note;
    outcome.result = m.Classic;
    outcome.error = m.ClassicError;
    outcome.geometric = m.Geometric;
    outcome.geometricError = m.GeometricError;
    if (request.times.size() > 1) {
        for (const double t : request.times) {
            const HeightMeasurement one = MeasureHeight(c, t, texts);
            if (one.Geometric) {
                outcome.seriesTimes.push_back(t);
                outcome.seriesHeights.push_back(one.Geometric->Height);
            }
        }
        outcome.series = SummariseSeries(outcome.seriesHeights);
    }
    return outcome;
}

void WriteReportsText(std::ostream& out, const ObservationContext& c)
{
    const MoonPositionReport p = MakeMoonPositionReport(c);
    out << p.HeadingText << "\n" << p.PlaceText << "\n" << p.CoordinatesText << "\n"
        << "Julianisches Datum  JD: " << p.JulianDateText << "\n"
        << "Rektaszension α: " << p.RightAscensionText << "\n"
        << "Deklination δ: " << p.DeclinationText << "\n"
        << "eklipt. Breite β: " << p.EclipticLatitudeText << "\n"
        << "eklipt. Länge λ: " << p.EclipticLongitudeText << "\n"
        << "Entfernung: " << p.DistanceText << "\n"
        << "Azimut  a: " << p.AzimuthText << "\n"
        << "Höhe üb. Horizont  h: " << p.AltitudeText << "\n\n";
    const PhysicalEphemeridesReport e = MakePhysicalEphemeridesReport(c);
    out << e.HeadingText << "\n" << e.PlaceText << "\n" << e.CoordinatesText << "\n"
        << "Breite der scheinbaren Mondmitte  B: " << e.LibrationLatitudeText << "\n"
        << "Länge der scheinbaren Mondmitte  L: " << e.LibrationLongitudeText << "\n"
        << "Selenographische Breite der Sonne  Bs: " << e.SunLatitudeText << "\n"
        << "Lage der Lichtgrenze (Terminator)  Lgr/Ls: " << e.TerminatorText << "\n"
        << "Positionswinkel der Mondachse ϑ/P: " << e.AxisAngleText << "\n\n";
    const VisibilityReport v = MakeVisibilityReport(c);
    out << v.DateText << "\n" << v.TimeText << "\n" << v.PhaseText << "\n"
        << "Azimut: " << v.AzimuthText << "\n"
        << "Höhe: " << v.AltitudeText << "\n"
        << v.VerdictLine1Text << "\n" << v.VerdictLine2Text << "\n";
}

void WriteReportsJson(JsonWriter& j, const ObservationContext& c)
{
    const double T = JulianCenturies(c);
    const InstantEphemerides ephemerides = ComputeEphemerides(T);
    const MoonPositionResult& moon = ephemerides.Moon;
    const SunPositionResult& sun = ephemerides.Sun;
    const PhysicalEphemeridesResult& phys = ephemerides.Physical;
    const HorizontalPositionResult horizontal =
        HorizontalPosition(moon.RightAscension, moon.Declination, c.Longitude, T, c);
    const auto degrees = [](double radians) { return static_cast<double>(radians / Deg); };
    const double age = MoonAge(c);

    j.Number("JulianDate", JulianDate(c)).Number("JulianCenturies", T).Number("MoonAge", age);
    j.BeginObject("MoonPosition")
        .Number("RightAscension", moon.RightAscension)
        .Number("Declination", moon.Declination)
        .Number("Distance", moon.Distance)
        .Number("EclipticLongitude", moon.EclipticLongitude)
        .Number("EclipticLatitude", moon.EclipticLatitude)
        .Number("NutationInLongitude", moon.NutationInLongitude)
        .EndObject();
    j.Number("Azimuth", horizontal.Azimuth).Number("Altitude", horizontal.Altitude);
    j.BeginObject("SunPosition")
        .Number("SunLongitude", sun.SunLongitude)
        .Number("SunLatitude", sun.SunLatitude)
        .Number("SunDistance", sun.SunDistance)
        .EndObject();
    j.BeginObject("PhysicalEphemerides")
        .Number("LibrationLongitude", degrees(phys.LibrationLongitudeRadians))
        .Number("LibrationLatitude", degrees(phys.LibrationLatitudeRadians))
        .Number("AxisPositionAngle", degrees(phys.AxisPositionAngleRadians))
        .Number("TerminatorLongitude", degrees(phys.TerminatorLongitudeRadians))
        .Number("SunSelenographicLatitude", degrees(phys.SunSelenographicLatitudeRadians))
        .EndObject();
    j.Integer("RoundedAge", RoundedMoonAge(age));

    const MoonPositionReport p = MakeMoonPositionReport(c);
    const PhysicalEphemeridesReport e = MakePhysicalEphemeridesReport(c);
    const VisibilityReport v = MakeVisibilityReport(c);
    j.BeginObject("texts")
        .String("TForm5.Label1", p.HeadingText)
        .String("TForm5.Label2", p.PlaceText)
        .String("TForm5.Label3", p.CoordinatesText)
        .String("TForm5.Label10", p.JulianDateText)
        .String("TForm5.Label11", p.RightAscensionText)
        .String("TForm5.Label12", p.DeclinationText)
        .String("TForm5.Label13", p.EclipticLatitudeText)
        .String("TForm5.Label14", p.EclipticLongitudeText)
        .String("TForm5.Label15", p.DistanceText)
        .String("TForm5.Label22", p.AzimuthText)
        .String("TForm5.Label23", p.AltitudeText)
        .String("TForm6.Label1", e.HeadingText)
        .String("TForm6.Label2", e.PlaceText)
        .String("TForm6.Label3", e.CoordinatesText)
        .String("TForm6.Label10", e.LibrationLatitudeText)
        .String("TForm6.Label11", e.LibrationLongitudeText)
        .String("TForm6.Label12", e.TerminatorText)
        .String("TForm6.Label13", e.SunLatitudeText)
        .String("TForm6.Label14", e.AxisAngleText)
        .String("TForm7.Label3", v.PhaseText)
        .String("TForm7.Label4", v.DateText)
        .String("TForm7.Label5", v.TimeText)
        .String("TForm7.Label22", v.AzimuthText)
        .String("TForm7.Label23", v.AltitudeText)
        .String("TForm7.Label1", v.VerdictLine1Text)
        .String("TForm7.Label2", v.VerdictLine2Text)
        .EndObject();
}

// The unit of every number of the JSON output, in the output's own nesting.
void WriteUnitsJson(JsonWriter& j, bool reports, bool formation, const ShadowOutcome* shadow)
{
    j.BeginObject("units");
    if (reports) {
        j.String("JulianDate", "d").String("JulianCenturies", "Julian centuries of 36525 d from J2000.0")
            .String("MoonAge", "d");
        j.BeginObject("MoonPosition")
            .String("RightAscension", "deg")
            .String("Declination", "deg")
            .String("Distance", "Earth radii")
            .String("EclipticLongitude", "deg")
            .String("EclipticLatitude", "deg")
            .String("NutationInLongitude", "rad")
            .EndObject();
        j.String("Azimuth", "deg").String("Altitude", "deg");
        j.BeginObject("SunPosition").String("SunLongitude", "deg").String("SunLatitude", "deg")
            .String("SunDistance", "au").EndObject();
        j.BeginObject("PhysicalEphemerides")
            .String("LibrationLongitude", "deg")
            .String("LibrationLatitude", "deg")
            .String("AxisPositionAngle", "deg")
            .String("TerminatorLongitude", "deg")
            .String("SunSelenographicLatitude", "deg")
            .EndObject();
        j.String("RoundedAge", "d");
    }
    if (formation)
        j.BeginObject("Formation").String("Left", "px").String("Right", "px").String("Top", "px")
            .String("Bottom", "px").EndObject();
    if (shadow && (shadow->result || shadow->geometric || shadow->series.Count > 0)) {
        j.BeginObject("ShadowHeight");
        if (shadow->result)
            j.String("height", "m").String("TerminatorShift", "deg");
        if (shadow->geometric) {
            j.BeginObject("geometric").String("height", "m").String("SunAltitude", "deg").String("ShadowLength", "km");
            if (shadow->geometric->ExpectedTransitTime)
                j.String("ExpectedTransitTime", "s");
            j.EndObject();
        }
        if (shadow->series.Count > 0)
            j.BeginObject("series")
                .String("count", "timings")
                .String("mean", "m")
                .String("standardDeviation", "m")
                .String("standardError", "m")
                .EndObject();
        j.EndObject();
    }
    j.EndObject();
}

// --plan, --tonight and --rise-set: the observation planner's answers.
void WritePlanText(std::ostream& out, const std::vector<Planner::ObservingWindow>& windows, bool withName)
{
    if (windows.empty())
        out << "Keine Messfenster.\n";
    for (const Planner::ObservingWindow& w : windows) {
        if (withName)
            out << w.Formation << "  ";
        out << Planner::DateText(Planner::NightStart(w.From)) << "  " << Planner::ClockText(w.From) << " – "
            << Planner::ClockText(w.To) << "  beste Zeit " << Planner::ClockText(w.Best) << "  Sonne über Objekt "
            << Planner::DegreesText(w.SunAltitudeOverFormation) << "  " << Planner::TerminatorText(w.Morning)
            << "  Mondhöhe " << Planner::DegreesText(w.MoonAltitude) << "  Sonnenhöhe "
            << Planner::DegreesText(w.SunAltitude) << "  erw. Durchgang " << Planner::TransitText(w.ExpectedTransitTime)
            << "\n";
    }
}

void WritePlanJson(std::ostream& out, const ObservationContext& c, const std::string* formation,
                   const std::vector<Planner::ObservingWindow>& windows)
{
    JsonWriter j;
    j.BeginObject();
    j.BeginObject("place").String("name", c.PlaceName).Number("latitude", c.Latitude).Number("longitude", c.Longitude).EndObject();
    if (formation)
        j.String("formation", *formation);
    j.BeginArray("windows");
    for (const Planner::ObservingWindow& w : windows) {
        j.BeginObject()
            .String("formation", w.Formation)
            .String("from", Planner::MinuteText(w.From))
            .String("to", Planner::MinuteText(w.To))
            .String("best", Planner::MinuteText(w.Best))
            .Number("bestJulianDate", w.BestJulianDate)
            .Number("SunAltitudeOverFormation", w.SunAltitudeOverFormation)
            .String("terminator", w.Morning ? "morning" : "evening")
            .Number("MoonAltitude", w.MoonAltitude)
            .Number("SunAltitude", w.SunAltitude);
        if (w.ExpectedTransitTime)
            j.Number("ExpectedTransitTime", *w.ExpectedTransitTime);
        else
            j.Null("ExpectedTransitTime");
        j.EndObject();
    }
    j.EndArray();
    out << j.EndObject().Text() << "\n";
}

int RunPlanner(const Options& o, const Catalogue& catalogue, std::ostream& out, std::ostream& err)
{
    const ObservationContext c = ContextFrom(o);
    const long long now = Rechn::MinuteOfContext(c);
    const bool json = o.Has("--json");
    if (o.Has("--rise-set")) {
        const Rechn::MoonRiseSetResult r = Rechn::MoonRiseTransitSet(c);
        if (json) {
            JsonWriter j;
            j.BeginObject();
            const auto event = [&](const char* key, const std::optional<long long>& m) {
                if (m)
                    j.String(key, Planner::MinuteText(*m));
                else
                    j.Null(key);
            };
            event("rise", r.Rise);
            event("transit", r.Transit);
            event("set", r.Set);
            j.String("allDay", r.AlwaysAbove ? "above" : r.AlwaysBelow ? "below" : "");
            out << j.EndObject().Text() << "\n";
        } else {
            out << "Mond am " << Planner::DateText(now) << ": " << Planner::RiseSetText(r) << "\n";
        }
        return 0;
    }
    if (o.Has("--tonight")) {
        const std::vector<Planner::PlannedFormation> all = Planner::FormationsFromCatalogue(
            FromCatalogue(catalogue, [](const auto& folder) { return DataFiles::ReadAllFormations(folder); }));
        const std::vector<Planner::ObservingWindow> windows = Planner::PlanTonight(c, all, now);
        if (json)
            WritePlanJson(out, c, nullptr, windows);
        else
            WritePlanText(out, windows, true);
        return 0;
    }
    // --plan
    std::string notFound;
    std::string note;
    const std::optional<DataFiles::FormationRecord> record = SelectedFormation(o, catalogue, notFound, note);
    if (!note.empty())
        err << note << "\n";
    if (!notFound.empty()) {
        err << notFound << "\n";
        return 1;
    }
    if (!record)
        throw UsageError{"Zu --plan gehört --formation NAME."};
    const std::optional<Planner::PlannedFormation> f = Planner::FormationFromRecord(*record);
    if (!f)
        throw UsageError{"Die Formation hat keine Koordinaten."};
    int days = 30;
    if (o.Has("--days")) {
        days = static_cast<int>(Number(o.Get("--days"), "--days"));
        if (days < 1 || days > Planner::MaxNights)
            throw UsageError{"--days: 1 bis 365 Nächte."};
    }
    const std::vector<Planner::ObservingWindow> windows = Planner::PlanFormation(c, *f, now, days);
    if (json)
        WritePlanJson(out, c, &f->Name, windows);
    else
        WritePlanText(out, windows, false);
    return 0;
}

int Run(const Options& o, const Catalogue& catalogue, std::ostream& out, std::ostream& err)
{
    if (o.Has("--plan") || o.Has("--tonight") || o.Has("--rise-set"))
        return RunPlanner(o, catalogue, out, err);
    if (o.Has("--list")) {
        for (const auto& [name, value] : o.values)
            if (name != "--list" && name != "--data")
                throw UsageError{"--list steht allein."};
        const std::vector<std::string> names =
            FromCatalogue(catalogue, [](const auto& folder) { return DataFiles::ListFormationNames(folder); });
        for (const std::string& name : names)
            out << DataFiles::Cp1252ToUtf8(name) << "\n";
        return 0;
    }

    if (o.Has("--search")) {
        for (const auto& [name, value] : o.values)
            if (name != "--search" && name != "--json" && name != "--data")
                throw UsageError{"--search steht allein (mit --json und --data)."};
        const std::size_t found = WriteSearch(o.Get("--search"), o.Has("--json"), catalogue.folder, out);
        if (found == 0)
            err << "Kein Treffer.\n";
        return found == 0 ? 1 : 0;
    }

    std::string notFound;
    std::string note;
    const std::optional<DataFiles::FormationRecord> formation = SelectedFormation(o, catalogue, notFound, note);
    if (!note.empty())
        err << note << "\n";
    const bool json = o.Has("--json");
    const bool wantsReports = o.Has("--date") || o.Has("--time") || o.Has("--lat") || o.Has("--lon");
    if (!wantsReports && !o.Has("--shadow") && (o.Has("--formation") || o.Has("--at"))) {
        if (!notFound.empty()) {
            err << notFound << "\n";
            return 1;
        }
        if (json) {
            JsonWriter j;
            j.BeginObject();
            WriteFormationJson(j, *formation);
            WriteUnitsJson(j, false, true, nullptr);
            out << j.EndObject().Text() << "\n";
        } else {
            WriteFormationText(out, *formation);
        }
        return 0;
    }

    const ObservationContext c = ContextFrom(o);
    std::optional<ShadowRequest> shadow;
    if (o.Has("--shadow")) {
        ShadowRequest r;
        for (const std::string& text : o.shadowTimes) {
            const double seconds = Number(text, "--shadow");
            if (!App::IsTransitTimeInRange(seconds))
                throw UsageError{"Die Durchgangszeit muss im Intervall 0 < t ≤ 5 Sekunden liegen."};
            r.times.push_back(seconds);
        }
        if (o.Has("--formation") || o.Has("--at")) {
            if (o.Has("--formation-lat") || o.Has("--formation-lon") || o.Has("--height"))
                throw UsageError{"Mit --formation oder --at kommen Koordinaten und Höhe aus dem Katalog."};
            if (!notFound.empty()) {
                err << notFound << "\n";
                return 1;
            }
            r.latitudeText = DataFiles::Cp1252ToUtf8(formation->SelenographicLatitude);
            r.longitudeText = DataFiles::Cp1252ToUtf8(formation->SelenographicLongitude);
            r.heightText = DataFiles::Cp1252ToUtf8(formation->HeightText);
        } else {
            if (!o.Has("--formation-lat") || !o.Has("--formation-lon"))
                throw UsageError{"Zu --shadow gehören --formation-lat und --formation-lon (oder --formation/--at)."};
            r.latitudeText = CommaNumberText(o.Get("--formation-lat"));
            r.longitudeText = CommaNumberText(o.Get("--formation-lon"));
            if (o.Has("--height"))
                r.heightText = o.Get("--height");
        }
        shadow = r;
    } else if (o.Has("--formation-lat") || o.Has("--formation-lon") || o.Has("--height")) {
        throw UsageError{"--formation-lat, --formation-lon und --height gehören zu --shadow."};
    } else if (!notFound.empty()) {
        err << notFound << "\n";
        return 1;
    }

    std::optional<ShadowOutcome> outcome;
    if (shadow)
        outcome = ComputeShadow(c, *shadow);

    if (json) {
        JsonWriter j;
        j.BeginObject();
        WriteReportsJson(j, c);
        if (formation)
            WriteFormationJson(j, *formation);
        if (outcome) {
            j.BeginObject("ShadowHeight");
            if (outcome->result) {
                j.Number("height", outcome->result->Height)
                    .Number("TerminatorShift", outcome->result->TerminatorShift)
                    .BeginObject("texts")
                    .String("TForm1.Label35", outcome->result->HeightText)
                    .String("TForm1.Label34", outcome->result->DeviationText)
                    .String("TForm1.Label1", outcome->result->TerminatorShiftText)
                    .String("TForm1.Label26", outcome->note.MeasurementText)
                    .String("TForm1.Label27", outcome->note.PlaceText)
                    .EndObject();
            } else {
                j.String("error", outcome->error);
            }
            j.BeginObject("geometric");
            if (outcome->geometric) {
                j.Number("height", outcome->geometric->Height)
                    .Number("SunAltitude", outcome->geometric->SunAltitude)
                    .Number("ShadowLength", outcome->geometric->ShadowLengthKm);
                if (outcome->geometric->ExpectedTransitTime)
                    j.Number("ExpectedTransitTime", *outcome->geometric->ExpectedTransitTime);
            } else {
                j.String("error", outcome->geometricError);
            }
            j.EndObject();
            if (shadow->times.size() > 1) {
                j.BeginObject("series").Integer("count", outcome->series.Count).BeginArray("times");
                for (const double t : outcome->seriesTimes)
                    j.ArrayNumber(t);
                j.EndArray().BeginArray("heights");
                for (const double h : outcome->seriesHeights)
                    j.ArrayNumber(h);
                j.EndArray();
                if (outcome->series.Count > 0)
                    j.Number("mean", outcome->series.Mean)
                        .Number("standardDeviation", outcome->series.StandardDeviation)
                        .Number("standardError", outcome->series.StandardError);
                j.EndObject();
            }
            j.EndObject();
        }
        WriteUnitsJson(j, true, formation.has_value(), outcome ? &*outcome : nullptr);
        out << j.EndObject().Text() << "\n";
    } else {
        WriteReportsText(out, c);
        if (formation) {
            out << "\n";
            WriteFormationText(out, *formation);
        }
        if (outcome) {
            out << "\nHöhenberechnung\n";
            if (outcome->result) {
                out << "Errechnete Höhe: " << outcome->result->HeightText << "\n"
                    << "Abweichung vom Kartenwert: " << outcome->result->DeviationText << "\n"
                    << "Aktuelle Libration: " << outcome->result->TerminatorShiftText << "\n"
                    << outcome->note.MeasurementText << "\n" << outcome->note.PlaceText << "\n";
            } else {
                out << "Keine Höhe berechenbar: " << outcome->error << "\n";
            }
            out << "\nGeometrische Höhe\n";
            if (outcome->geometric) {
                out << "Höhe: " << MetresText(outcome->geometric->Height) << "\n"
                    << "Sonnenhöhe über der Formation: " << DegreesText(outcome->geometric->SunAltitude) << "\n"
                    << "Schattenlänge: " << FloatToText(std::round(outcome->geometric->ShadowLengthKm * 10) / 10)
                    << " km\n";
                if (outcome->geometric->ExpectedTransitTime)
                    out << "Erwartete Durchgangszeit für den Kartenwert: "
                        << SecondsText(*outcome->geometric->ExpectedTransitTime) << "\n";
            } else {
                out << "Keine geometrische Höhe: " << outcome->geometricError << "\n";
            }
            if (shadow->times.size() > 1) {
                out << "\nMessreihe (" << shadow->times.size() << " Zeiten, Höhe aus dem Mittel der Zeiten)\n";
                for (std::size_t i = 0; i < outcome->seriesTimes.size(); ++i)
                    out << SecondsText(outcome->seriesTimes[i]) << ": " << MetresText(outcome->seriesHeights[i]) << "\n";
                if (outcome->series.Count > 0)
                    out << "Mittel: " << MetresText(outcome->series.Mean) << " ± "
                        << MetresText(outcome->series.StandardError) << " (Standardabweichung "
                        << MetresText(outcome->series.StandardDeviation) << ")\n";
            }
        }
    }
    return outcome && !outcome->result ? 1 : 0;
}

} // namespace

int RunEphem(const std::vector<std::string>& args, const std::filesystem::path& folder, std::ostream& out,
             std::ostream& err)
{
    try {
        if (args.empty())
            throw UsageError{"Es fehlen Argumente."};
        const Options options = Parse(args);
        if (options.Has("--help")) {
            out << HelpText();
            return 0;
        }
        if (options.Has("--version")) {
            out << "vorla-ephem (Vorla-Nusk) " << VORLA_VERSION << "\n";
            return 0;
        }
        return Run(options, CatalogueFrom(options, folder), out, err);
    } catch (const UsageError& e) {
        err << e.message << "\n" << Usage << "Mehr mit: vorla-ephem --help\n";
        return 2;
    } catch (const RuntimeError& e) {
        err << e.what() << "\n";
        return 1;
    } catch (const std::bad_alloc&) {
        err << "Zu wenig Arbeitsspeicher\n";
        return 1;
    }
}
