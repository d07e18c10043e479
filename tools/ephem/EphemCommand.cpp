#include "EphemCommand.h"

#include "Cp1252.h"
#include "Formations.h"
#include "Json.h"
#include "Rechn.h"
#include "ReportTexts.h"

#include <map>
#include <optional>
#include <set>

using namespace Rechn;

namespace {

const char* const Usage =
    "Aufruf: vorla-ephem --date T.M.JJJJ --time H:MM --lat BREITE --lon LÄNGE [--place NAME] [--json]\n"
    "                    [--shadow SEKUNDEN (--formation-lat BREITE --formation-lon LÄNGE [--height HÖHE]\n"
    "                                        | --formation NAME | --at X,Y)]\n"
    "       vorla-ephem --list\n"
    "       vorla-ephem (--formation NAME | --at X,Y) [--json]\n"
    "Datum und Uhrzeit in MEZ, Zahlen mit Dezimalkomma (z. B. --lat 50,7741 --lon -6,5).\n";

struct UsageError {
    std::string message;
};

const std::set<std::string> ValueOptions = {"--date",          "--time",          "--lat",    "--lon",
                                            "--place",         "--shadow",        "--height", "--formation-lat",
                                            "--formation-lon", "--formation",     "--at"};
const std::set<std::string> FlagOptions = {"--json", "--list"};

struct Options {
    std::map<std::string, std::string> values;
    bool json = false;
    bool list = false;
    bool Has(const std::string& name) const { return values.count(name) != 0; }
    const std::string& Get(const std::string& name) const { return values.at(name); }
};

Options Parse(const std::vector<std::string>& args)
{
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (FlagOptions.count(a)) {
            (a == "--json" ? o.json : o.list) = true;
        } else if (ValueOptions.count(a)) {
            if (i + 1 >= args.size())
                throw UsageError{"Zur Option " + a + " fehlt der Wert."};
            if (o.Has(a))
                throw UsageError{"Die Option " + a + " ist doppelt angegeben."};
            o.values[a] = args[++i]; // taken as it is, also when it starts with "-"
        } else {
            throw UsageError{"Unbekanntes Argument: " + a};
        }
    }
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
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || year < 1 || year > 9999 || day < 1)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= (month == 2 && leap ? 29 : lengths[month - 1]);
}

double Coordinate(const std::string& text, const std::string& what, double limit)
{
    double value = 0;
    try {
        value = TextToFloat(text);
    } catch (const RuntimeError& e) {
        throw UsageError{what + ": " + e.what()};
    }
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
    const std::vector<std::string> date = Split(o.Get("--date"), '.');
    const std::vector<std::string> time = Split(o.Get("--time"), ':');
    if (date.size() != 3 || time.size() != 2)
        throw UsageError{"Datum als T.M.JJJJ und Uhrzeit als H:MM angeben."};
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

// The formation named by --formation or --at, or nothing when neither is given.
std::optional<DataFiles::FormationRecord> SelectedFormation(const Options& o, const std::filesystem::path& folder,
                                                            bool& notFound)
{
    notFound = false;
    if (o.Has("--formation") && o.Has("--at"))
        throw UsageError{"--formation und --at schließen einander aus."};
    std::optional<DataFiles::FormationRecord> record;
    if (o.Has("--formation")) {
        record = DataFiles::FindFormationByName(folder, DataFiles::Utf8ToCp1252(o.Get("--formation")));
    } else if (o.Has("--at")) {
        const std::vector<std::string> xy = Split(o.Get("--at"), ',');
        if (xy.size() != 2)
            throw UsageError{"Kartenpunkt als X,Y angeben, z. B. --at 200,180."};
        record = DataFiles::FindFormationAt(folder, WholeNumber(xy[0], "X"), WholeNumber(xy[1], "Y"));
    } else {
        return std::nullopt;
    }
    notFound = !record;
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
    j.EndArray().String("Kind", t.kind).EndObject();
}

// The info box's lines: name, coordinates (rounding form), height, description.
void WriteFormationText(std::ostream& out, const DataFiles::FormationRecord& r)
{
    const FormationTexts t = Texts(r);
    const auto angle = [](const std::string& text) {
        return text.empty() ? std::string() : SexagesimalText(TextToFloat(text), DegreeUnit, SexagesimalForm::Rounding);
    };
    out << "Name: " << t.name << "\n"
        << "Breite: " << angle(t.latitude) << "\n"
        << "Länge: " << angle(t.longitude) << "\n"
        << "Höhe: " << (t.height.empty() ? "" : t.height + "m") << "\n"
        << "Beschreibung:\n";
    for (const std::string& line : t.description)
        out << "  " << line << "\n";
}

struct ShadowRequest {
    double seconds = 0;
    std::string latitudeText, longitudeText, heightText;
};

struct ShadowOutcome {
    std::optional<HeightPanelResult> result;
    HeightPanelNote note;
    std::string error;
};

ShadowOutcome ComputeShadow(const ObservationContext& c, const ShadowRequest& request)
{
    ShadowOutcome outcome;
    outcome.note = MakeHeightPanelNote(c);
    try {
        const ShadowGeometry geometry = ComputeShadowGeometry(c);
        const double beta = TextToFloat(request.latitudeText);
        const double lambda = TextToFloat(request.longitudeText);
        outcome.result = MakeHeightPanelResult(ShadowHeight(request.seconds, beta, lambda, geometry), request.heightText);
    } catch (const RuntimeError& e) {
        outcome.error = e.what();
    }
    return outcome;
}

void WriteReportsText(std::ostream& out, const ObservationContext& c)
{
    const MoonPositionReport p = MakeMoonPositionReport(c);
    out << p.Label1 << "\n" << p.Label2 << "\n" << p.Label3 << "\n"
        << "Julianisches Datum  JD: " << p.Label10 << "\n"
        << "Rektaszension α: " << p.Label11 << "\n"
        << "Deklination δ: " << p.Label12 << "\n"
        << "eklipt. Breite β: " << p.Label13 << "\n"
        << "eklipt. Länge λ: " << p.Label14 << "\n"
        << "Entfernung: " << p.Label15 << "\n"
        << "Azimut  a: " << p.Label22 << "\n"
        << "Höhe üb. Horizont  h: " << p.Label23 << "\n\n";
    const PhysicalEphemeridesReport e = MakePhysicalEphemeridesReport(c);
    out << e.Label1 << "\n" << e.Label2 << "\n" << e.Label3 << "\n"
        << "Breite der scheinbaren Mondmitte  B: " << e.Label10 << "\n"
        << "Länge der scheinbaren Mondmitte  L: " << e.Label11 << "\n"
        << "Selenographische Breite der Sonne  Bs: " << e.Label13 << "\n"
        << "Lage der Lichtgrenze (Terminator)  Lgr/Ls: " << e.Label12 << "\n"
        << "Positionswinkel der Mondachse ϑ/P: " << e.Label14 << "\n\n";
    const VisibilityReport v = MakeVisibilityReport(c);
    out << v.Label4 << "\n" << v.Label5 << "\n" << v.Label3 << "\n"
        << "Azimut: " << v.Label22 << "\n"
        << "Höhe: " << v.Label23 << "\n"
        << v.Label1 << "\n" << v.Label2 << "\n";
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
        .Number("LibrationLongitude", degrees(phys.LibrationLongitude))
        .Number("LibrationLatitude", degrees(phys.LibrationLatitude))
        .Number("AxisPositionAngle", degrees(phys.AxisPositionAngle))
        .Number("TerminatorLongitude", degrees(phys.TerminatorLongitude))
        .Number("SunSelenographicLatitude", degrees(phys.SunSelenographicLatitude))
        .EndObject();
    j.Integer("RoundedAge", RoundedMoonAge(age));

    const MoonPositionReport p = MakeMoonPositionReport(c);
    const PhysicalEphemeridesReport e = MakePhysicalEphemeridesReport(c);
    const VisibilityReport v = MakeVisibilityReport(c);
    j.BeginObject("texts")
        .String("TForm5.Label1", p.Label1)
        .String("TForm5.Label2", p.Label2)
        .String("TForm5.Label3", p.Label3)
        .String("TForm5.Label10", p.Label10)
        .String("TForm5.Label11", p.Label11)
        .String("TForm5.Label12", p.Label12)
        .String("TForm5.Label13", p.Label13)
        .String("TForm5.Label14", p.Label14)
        .String("TForm5.Label15", p.Label15)
        .String("TForm5.Label22", p.Label22)
        .String("TForm5.Label23", p.Label23)
        .String("TForm6.Label1", e.Label1)
        .String("TForm6.Label2", e.Label2)
        .String("TForm6.Label3", e.Label3)
        .String("TForm6.Label10", e.Label10)
        .String("TForm6.Label11", e.Label11)
        .String("TForm6.Label12", e.Label12)
        .String("TForm6.Label13", e.Label13)
        .String("TForm6.Label14", e.Label14)
        .String("TForm7.Label3", v.Label3)
        .String("TForm7.Label4", v.Label4)
        .String("TForm7.Label5", v.Label5)
        .String("TForm7.Label22", v.Label22)
        .String("TForm7.Label23", v.Label23)
        .String("TForm7.Label1", v.Label1)
        .String("TForm7.Label2", v.Label2)
        .EndObject();
}

int Run(const Options& o, const std::filesystem::path& folder, std::ostream& out, std::ostream& err)
{
    if (o.list) {
        if (o.values.size() > 0 || o.json)
            throw UsageError{"--list steht allein."};
        for (const std::string& name : DataFiles::ListFormationNames(folder))
            out << DataFiles::Cp1252ToUtf8(name) << "\n";
        return 0;
    }

    bool notFound = false;
    const std::optional<DataFiles::FormationRecord> formation = SelectedFormation(o, folder, notFound);
    const bool wantsReports = o.Has("--date") || o.Has("--time") || o.Has("--lat") || o.Has("--lon");
    if (!wantsReports && !o.Has("--shadow") && (o.Has("--formation") || o.Has("--at"))) {
        if (notFound) {
            err << "Kein Objekt gefunden.\n";
            return 1;
        }
        if (o.json) {
            JsonWriter j;
            j.BeginObject();
            WriteFormationJson(j, *formation);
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
        try {
            r.seconds = TextToFloat(o.Get("--shadow"));
        } catch (const RuntimeError& e) {
            throw UsageError{std::string("--shadow: ") + e.what()};
        }
        if (r.seconds <= 0 || r.seconds > 5)
            throw UsageError{"Die Durchgangszeit muss im Intervall 0 < t ≤ 5 Sekunden liegen."};
        if (o.Has("--formation") || o.Has("--at")) {
            if (o.Has("--formation-lat") || o.Has("--formation-lon") || o.Has("--height"))
                throw UsageError{"Mit --formation oder --at kommen Koordinaten und Höhe aus dem Katalog."};
            if (notFound) {
                err << "Kein Objekt gefunden.\n";
                return 1;
            }
            r.latitudeText = DataFiles::Cp1252ToUtf8(formation->SelenographicLatitude);
            r.longitudeText = DataFiles::Cp1252ToUtf8(formation->SelenographicLongitude);
            r.heightText = DataFiles::Cp1252ToUtf8(formation->HeightText);
        } else {
            if (!o.Has("--formation-lat") || !o.Has("--formation-lon"))
                throw UsageError{"Zu --shadow gehören --formation-lat und --formation-lon (oder --formation/--at)."};
            r.latitudeText = o.Get("--formation-lat");
            r.longitudeText = o.Get("--formation-lon");
            if (o.Has("--height"))
                r.heightText = o.Get("--height");
        }
        shadow = r;
    } else if (o.Has("--formation-lat") || o.Has("--formation-lon") || o.Has("--height")) {
        throw UsageError{"--formation-lat, --formation-lon und --height gehören zu --shadow."};
    } else if (notFound) {
        err << "Kein Objekt gefunden.\n";
        return 1;
    }

    std::optional<ShadowOutcome> outcome;
    if (shadow)
        outcome = ComputeShadow(c, *shadow);

    if (o.json) {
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
                    .String("TForm1.Label35", outcome->result->Label35)
                    .String("TForm1.Label34", outcome->result->Label34)
                    .String("TForm1.Label1", outcome->result->Label1)
                    .String("TForm1.Label26", outcome->note.Label26)
                    .String("TForm1.Label27", outcome->note.Label27)
                    .EndObject();
            } else {
                j.String("error", outcome->error);
            }
            j.EndObject();
        }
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
                out << "Errechnete Höhe: " << outcome->result->Label35 << "\n"
                    << "Abweichung vom Kartenwert: " << outcome->result->Label34 << "\n"
                    << "Aktuelle Libration: " << outcome->result->Label1 << "\n"
                    << outcome->note.Label26 << "\n" << outcome->note.Label27 << "\n";
            } else {
                out << "Keine Höhe berechenbar: " << outcome->error << "\n";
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
        return Run(options, folder, out, err);
    } catch (const UsageError& e) {
        err << e.message << "\n" << Usage;
        return 2;
    } catch (const RuntimeError& e) {
        err << e.what() << "\n";
        return 1;
    }
}
