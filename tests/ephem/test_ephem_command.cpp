// vorla-ephem: RunEphem(args, folder, out, err) and its exit status.
#include "EphemCommand.h"
#include "ObservationMinute.h"
#include "ObservationPlanner.h"
#include "PlannerTexts.h"

#include "Cp1252.h"
#include "FormationNames.h"
#include "Formations.h"
#include "Rechn.h"
#include "ReportTexts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Result {
    int status;
    std::string out, err;
};

Result Ephem(const std::vector<std::string>& args, const fs::path& folder = fs::temp_directory_path())
{
    std::ostringstream out, err;
    const int status = RunEphem(args, folder, out, err);
    return {status, out.str(), err.str()};
}

const std::vector<std::string> Aachen = {"--date", "5.3.2004", "--time", "21:07", "--lat",
                                         "50,7741", "--lon", "6,0833", "--place", "Aachen"};

// The paths of a JSON document's numbers and strings ("MoonPosition.Distance"),
// read by a small parser that accepts what the command writes: objects,
// arrays of strings, strings, numbers, null. Array members are skipped.
class JsonPaths {
public:
    explicit JsonPaths(const std::string& text) : text_(text) { Value(""); }
    std::map<std::string, std::string> numbers, strings;

private:
    void Skip()
    {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
    }
    std::string String()
    {
        std::string s;
        ++pos_; // opening quote
        while (text_.at(pos_) != '"') {
            if (text_[pos_] == '\\')
                ++pos_;
            s += text_[pos_++];
        }
        ++pos_;
        return s;
    }
    void Value(const std::string& path)
    {
        Skip();
        const char c = text_.at(pos_);
        if (c == '{') {
            ++pos_;
            for (Skip(); text_.at(pos_) != '}'; Skip()) {
                const std::string key = String();
                Skip();
                EXPECT_EQ(text_.at(pos_++), ':');
                Value(path.empty() ? key : path + "." + key);
                Skip();
                if (text_.at(pos_) == ',')
                    ++pos_, Skip();
            }
            ++pos_;
        } else if (c == '[') {
            const std::size_t end = text_.find(']', pos_);
            pos_ = end + 1;
        } else if (c == '"') {
            strings[path] = String();
        } else {
            const std::size_t end = text_.find_first_of(",}\n", pos_);
            numbers[path] = text_.substr(pos_, end - pos_);
            pos_ = end;
        }
    }
    const std::string& text_;
    std::size_t pos_ = 0;
};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// A folder with a small catalogue: a delivered crater with a height, a
// mare without one, a user formation without coordinates, and a second
// record named like the first.
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("ephem-" + std::to_string(::getpid()) + "-"
                                              + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(folder / "objects.dat", std::ios::binary); // an empty catalogue
        Add({100, 120, 200, 220, "Kopernikus", "9,62", "-20,08", "3760", {"Krater", "\xd8 96 km", ""}, '1'});
        Add({150, 190, 150, 180, "Mare Imbrium", "32,8", "-15,6", "", {"Mare", "", ""}, '0'});
        Add({300, 310, 300, 310, "M\xfcnchhausen", "", "", "", {"", "", ""}, '2'}); // Windows-1252 u umlaut
        Add({105, 110, 205, 210, "Kopernikus", "1", "1", "", {"", "", ""}, '2'});
    }
    void TearDown() override { fs::remove_all(folder); }
    void Add(const DataFiles::FormationRecord& r) { DataFiles::AppendFormation(folder, r); }
    fs::path folder;
};

} // namespace

TEST(EphemCommand, ReportLinesAsTheWindowsShowThem)
{
    const Result r = Ephem(Aachen);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char* line : {"Mondposition für den 5. 3. 2004 um 21:07 Uhr MEZ\n", "in Aachen\n",
                             "Julianisches Datum  JD: 2453070,338\n", "Entfernung: 60,263223 Erdradien\n",
                             "Mondphase am 5.3.2004\n", "Bei Vollmond können keine Mondberge\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

TEST(EphemCommand, JsonCarriesValuesWithSeventeenDigitsAndTheLabelTexts)
{
    const Result r = Ephem(With(Aachen, {"--json"}));
    ASSERT_EQ(r.status, 0) << r.err;
    Rechn::ObservationContext c;
    c.Day = 5;
    c.Month = 3;
    c.Year = 2004;
    c.Hour = 21;
    c.Minute = 7;
    char jd[64];
    std::snprintf(jd, sizeof jd, "\"JulianDate\": %.17g", Rechn::JulianDate(c));
    EXPECT_NE(r.out.find(jd), std::string::npos) << jd;
    const std::string age = "\"RoundedAge\": " + std::to_string(App::RoundedMoonAge(Rechn::MoonAge(c))) + ",";
    EXPECT_NE(r.out.find(age), std::string::npos) << age;
    for (const char* key : {"\"JulianCenturies\": ", "\"MoonAge\": ", "\"MoonPosition\": {", "\"NutationInLongitude\": ",
                            "\"Azimuth\": ", "\"SunPosition\": {", "\"PhysicalEphemerides\": {", "\"RoundedAge\": ",
                            "\"TForm5.Label10\": \"2453070,338\"", "\"TForm7.Label3\": \"Vollmond\"",
                            "\"TForm5.Label11\": \"10h 21' 21\\\"\""})
        EXPECT_NE(r.out.find(key), std::string::npos) << key;
    EXPECT_EQ(r.out.find("ShadowHeight"), std::string::npos);
}

TEST(EphemCommand, ShadowHeightTextsAndErrors)
{
    const Result r = Ephem(With(Aachen, {"--json", "--shadow", "1,5", "--formation-lat", "10", "--formation-lon",
                                       "-20", "--height", "1000"}));
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* key : {"\"ShadowHeight\": {", "\"height\": ", "\"TerminatorShift\": ", "\"TForm1.Label35\": \"",
                            "\"TForm1.Label26\": \"(Messung am 5. 3. 2004 um 21:07 Uhr\"",
                            "\"TForm1.Label27\": \" MEZ  in Aachen)\""})
        EXPECT_NE(r.out.find(key), std::string::npos) << key;

    // A formation on the limb has no height: an error instead of the texts.
    const Result limb = Ephem(With(Aachen, {"--json", "--shadow", "5", "--formation-lat", "0", "--formation-lon", "84"}));
    EXPECT_EQ(limb.status, 1);
    EXPECT_NE(limb.out.find("\"error\": \"Ungültige Gleitkommaoperation\""), std::string::npos) << limb.out;
}

TEST(EphemCommand, BadArgumentsGiveAUsageMessageAndStatusTwo)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--date", "5.3.2004"},
        {"--date", "31.4.2004", "--time", "21:07", "--lat", "50", "--lon", "6"},
        {"--date", "29.2.1900", "--time", "21:07", "--lat", "50", "--lon", "6"},
        {"--date", "5.3.2004", "--time", "24:00", "--lat", "50", "--lon", "6"},
        {"--date", "5.3.2004", "--time", "21:07", "--lat", "50.7,5", "--lon", "6"},
        {"--date", "5.3.2004", "--time", "21:07", "--lat", "50", "--lat", "51", "--lon", "6"},
        {"--date", "2004-3", "--time", "21:07", "--lat", "50", "--lon", "6"},
        {"--date", "04-03-05", "--time", "21:07", "--lat", "50", "--lon", "6"},
        {"--date", "2004-02-30", "--time", "21:07", "--lat", "50", "--lon", "6"},
        {"--date=5.3.2004", "--time=21:07", "--lat=50", "--lon=6", "--json=ja"},
        {"--date", "5.3.2004", "--time", "21:07", "--lat", "50", "--lon", "6", "--form", "Tycho"},
        {"--date", "5.3.2004", "--time", "21:07", "--lat", "50", "--lon", "6", "-x"},
        {"--date", "5.3.2004", "--time", "21:07", "--lat", "50", "--lon", "6", "Aachen"},
        {"--date", "5.3.2004", "--time", "21:07", "--lat", "50", "--lon", "6", "--", "--json"},
        {"--date", "5.3.2004", "--time", "21:07", "--lat", "91", "--lon", "6"},
        {"--date", "5.3.2004", "--time", "21:07", "--lat", "50", "--lon", "6", "--bogus"},
        {"--date", "5.3.2004", "--time", "21:07", "--lat", "50", "--lon"},
        {"--date", "5.3.2004", "--time", "21:07", "--lat", "50", "--lon", "6", "--shadow", "5,1",
         "--formation-lat", "1", "--formation-lon", "1"},
        {"--date", "5.3.2004", "--time", "21:07", "--lat", "50", "--lon", "6", "--shadow", "0",
         "--formation-lat", "1", "--formation-lon", "1"},
        {"--date", "5.3.2004", "--time", "21:07", "--lat", "50", "--lon", "6", "--shadow", "1"},
        {"--list", "--json"},
    };
    for (const auto& args : cases) {
        const Result r = Ephem(args);
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        EXPECT_EQ(r.status, 2) << joined;
        EXPECT_EQ(r.out, "") << joined;
        EXPECT_NE(r.err.find("Aufruf: vorla-ephem"), std::string::npos) << joined;
    }
}

TEST(EphemCommand, UsageMessagesNameTheFault)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--lat"}, "Zur Option --lat fehlt der Wert.\n"},
        {{"--json=ja"}, "Die Option --json nimmt keinen Wert.\n"},
        {{"--form", "Tycho"}, "Unbekannte oder mehrdeutige Option: --form\n"},
        {{"--bogus=3"}, "Unbekannte oder mehrdeutige Option: --bogus\n"},
        {{"-x"}, "Unbekannte Option: -x\n"},
        {{"--list", "extra"}, "Unbekanntes Argument: extra\n"},
        {{"--lat", "1", "--lat=2"}, "Die Option --lat ist doppelt angegeben.\n"},
        {{"--date", "5.3.2004", "--time", "21:07", "--lat", "50.7,5", "--lon", "6"},
         "Die Breite: '50.7,5' ist kein gültiger Gleitkommawert\n"},
    };
    for (const auto& [args, firstLine] : cases) {
        const Result r = Ephem(args);
        EXPECT_EQ(r.status, 2) << firstLine;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), firstLine);
    }
}

TEST(EphemCommand, HelpAndVersionOnStdoutWithStatusZero)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"--date", "5.3.2004", "--help"}}) {
        const Result r = Ephem(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.rfind("Aufruf: vorla-ephem --date DATUM", 0), 0u) << r.out;
        for (const char* line : {"\n  -h, --help ", "\n      --data ORDNER ", "\n      --formation-lat BREITE ",
                                 "\nRückgabewert: 0 fertig;"})
            EXPECT_NE(r.out.find(line), std::string::npos) << line;
    }
    const Result version = Ephem({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "vorla-ephem (Vorla-Nusk) " VORLA_VERSION "\n");
    EXPECT_NE(std::string(VORLA_VERSION), "");
}

// Every way of writing the same request gives the same report.
TEST(EphemCommand, OptionFormsNumbersAndDatesAsScriptsWriteThem)
{
    const Result reference = Ephem(Aachen);
    ASSERT_EQ(reference.status, 0) << reference.err;
    const std::vector<std::vector<std::string>> forms = {
        {"--date=5.3.2004", "--time=21:07", "--lat=50,7741", "--lon=6,0833", "--place=Aachen"},
        {"--date", "2004-03-05", "--time", "21:07", "--lat", "50.7741", "--lon", "6.0833", "--place", "Aachen"},
        {"--date=2004-3-5", "--time", "21:07", "--lat", "50.7741", "--lon=6.0833", "--plac", "Aachen"}, // "--pl" and "--pla" would also be --plan
        {"--place", "Aachen", "--lon", "6,0833", "--lat", "50.7741", "--time", "21:07", "--date", "05.03.2004"},
    };
    for (const auto& args : forms) {
        const Result r = Ephem(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, reference.out) << args[0];
    }
    const Result negative = Ephem({"--date=2000-01-01", "--time=0:30", "--lat=-33.87", "--lon", "-20.5"});
    EXPECT_EQ(negative.status, 0) << negative.err;
    EXPECT_NE(negative.out.find("(-33° 52' 11\" n./s. Breite und -20° 30' 0\" ö./w. Länge)"), std::string::npos)
        << negative.out;
}

TEST(EphemCommand, NegativeValuesAreValuesNotOptions)
{
    const Result r = Ephem({"--date", "1.1.2000", "--time", "0:30", "--lat", "-33,87", "--lon", "-20,5"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("(-33° 52' 11\" n./s. Breite und -20° 30' 0\" ö./w. Länge)"), std::string::npos) << r.out;
}

// Each number of the JSON has its unit under "units" at the same path, and
// "units" names no number that is not there.
TEST_F(Catalogue, JsonNamesTheUnitOfEveryNumber)
{
    const std::vector<std::vector<std::string>> requests = {
        With(Aachen, {"--json"}),
        With(Aachen, {"--json", "--shadow", "1", "--formation", "Kopernikus"}),
        {"--json", "--formation", "Kopernikus"},
        With(Aachen, {"--json", "--shadow", "5", "--formation-lat", "0", "--formation-lon", "84"}),
    };
    for (const auto& args : requests) {
        const Result r = Ephem(args, folder);
        ASSERT_NE(r.out, "") << r.err;
        const JsonPaths json(r.out);
        std::set<std::string> numbers, units;
        for (const auto& [path, value] : json.numbers) {
            EXPECT_NE(path.rfind("units.", 0), 0u) << path << " is a number inside units";
            numbers.insert(path);
        }
        for (const auto& [path, unit] : json.strings)
            if (path.rfind("units.", 0) == 0) {
                EXPECT_NE(unit, "") << path;
                units.insert(path.substr(6));
            }
        EXPECT_EQ(units, numbers) << r.out;
    }
    const JsonPaths shadow(Ephem(With(Aachen, {"--json", "--shadow", "1", "--formation", "Kopernikus"}), folder).out);
    for (const auto& [path, unit] : std::map<std::string, std::string>{{"units.ShadowHeight.height", "m"},
                                                                       {"units.MoonPosition.Distance", "Earth radii"},
                                                                       {"units.SunPosition.SunDistance", "au"},
                                                                       {"units.Formation.Left", "px"},
                                                                       {"units.MoonPosition.NutationInLongitude", "rad"},
                                                                       {"units.JulianDate", "d"}})
        EXPECT_EQ(shadow.strings.count(path) ? shadow.strings.at(path) : "(none)", unit) << path;
}

TEST_F(Catalogue, ListsNamesInFileOrderInUtf8)
{
    const Result r = Ephem({"--list"}, folder);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Kopernikus\nMare Imbrium\nMünchhausen\nKopernikus\n");
}

TEST_F(Catalogue, FindsByNameAndByMapPoint)
{
    const Result byName = Ephem({"--formation", "Kopernikus", "--json"}, folder);
    EXPECT_EQ(byName.status, 0);
    for (const char* key : {"\"Left\": 100", "\"Bottom\": 220", "\"Name\": \"Kopernikus\"", "\"HeightText\": \"3760\"",
                            "\"Description\": [\"Krater\", \"Ø 96 km\", \"\"]", "\"Kind\": \"1\""})
        EXPECT_NE(byName.out.find(key), std::string::npos) << key << "\n" << byName.out;

    // (107, 207) lies in both Kopernikus frames: the first in the file wins.
    const Result byPoint = Ephem({"--at", "107,207", "--json"}, folder);
    EXPECT_NE(byPoint.out.find("\"HeightText\": \"3760\""), std::string::npos) << byPoint.out;

    const Result umlaut = Ephem({"--formation", "Münchhausen"}, folder);
    EXPECT_EQ(umlaut.status, 0);
    EXPECT_NE(umlaut.out.find("Name: Münchhausen\n"), std::string::npos) << umlaut.out;
}

TEST_F(Catalogue, NamesRegardlessOfCaseExactSpellingFirst)
{
    for (const char* typed : {"kopernikus", "KOPERNIKUS", "kOpErNiKuS"}) {
        const Result r = Ephem({"--formation", typed, "--json"}, folder);
        EXPECT_EQ(r.status, 0) << typed << r.err;
        EXPECT_NE(r.out.find("\"HeightText\": \"3760\""), std::string::npos) << typed;
    }
    const Result umlaut = Ephem({"--formation", "MÜNCHHAUSEN"}, folder);
    EXPECT_EQ(umlaut.status, 0) << umlaut.err;
    EXPECT_NE(umlaut.out.find("Name: Münchhausen\n"), std::string::npos) << umlaut.out;

    // A record spelt exactly as typed wins over an earlier one that differs in case.
    Add({1, 2, 3, 4, "KOPERNIKUS", "5", "6", "7", {"", "", ""}, '2'});
    const Result exact = Ephem({"--formation", "KOPERNIKUS", "--json"}, folder);
    EXPECT_NE(exact.out.find("\"HeightText\": \"7\""), std::string::npos) << exact.out;
}

TEST_F(Catalogue, NothingFoundSuggestsTheNearestNames)
{
    Add({1, 2, 3, 4, "Mare Nubium", "", "", "", {"", "", ""}, '0'});
    Add({1, 2, 3, 4, "Mare Vaporum", "", "", "", {"", "", ""}, '0'});
    Add({1, 2, 3, 4, "Mare Frigoris", "", "", "", {"", "", ""}, '0'});
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--formation", "Copernicus"}, "Kein Objekt gefunden. Meinten Sie: Kopernikus?\n"},
        {{"--formation", "Münchausen"}, "Kein Objekt gefunden. Meinten Sie: Münchhausen?\n"},
        {{"--formation", "mare"},
         "Kein Objekt gefunden. Meinten Sie: Mare Imbrium, Mare Nubium oder Mare Vaporum?\n"},
        {{"--formation", "Mare Nubim"}, "Kein Objekt gefunden. Meinten Sie: Mare Nubium?\n"},
        {{"--formation", "Tycho"}, "Kein Objekt gefunden.\n"},
        {{"--at", "5,5"}, "Kein Objekt gefunden.\n"},
        {With(Aachen, {"--formation", "Copernicus"}), "Kein Objekt gefunden. Meinten Sie: Kopernikus?\n"},
        {With(Aachen, {"--shadow", "1", "--formation", "Tyco"}), "Kein Objekt gefunden.\n"},
    };
    for (const auto& [args, message] : cases) {
        const Result r = Ephem(args, folder);
        EXPECT_EQ(r.status, 1) << message;
        EXPECT_EQ(r.err, message);
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(Catalogue, DataFolderAndFileErrorsNamingTheFile)
{
    const fs::path working = folder.parent_path();
    const std::string name = folder.filename().string();
    const Result relative = Ephem({"--list", "--data", name}, working);
    EXPECT_EQ(relative.status, 0) << relative.err;
    EXPECT_EQ(relative.out, "Kopernikus\nMare Imbrium\nMünchhausen\nKopernikus\n");
    const Result absolute = Ephem({"--formation=Kopernikus", "--data=" + folder.string()}, "/nonexistent");
    EXPECT_EQ(absolute.status, 0) << absolute.err;

    fs::remove(folder / "objects.dat");
    struct Case {
        std::vector<std::string> args;
        fs::path workingFolder;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--list"}, folder, "objects.dat: Datei nicht gefunden\n"},
        {{"--formation", "Kopernikus"}, folder, "objects.dat: Datei nicht gefunden\n"},
        {{"--at", "1,1", "--data", name}, working, name + "/objects.dat: Datei nicht gefunden\n"},
        {{"--list", "--data", folder.string()}, working, (folder / "objects.dat").string() + ": Datei nicht gefunden\n"},
    };
    for (const Case& c : cases) {
        const Result r = Ephem(c.args, c.workingFolder);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(Catalogue, ShadowWithACatalogueFormation)
{
    const Result r = Ephem(With(Aachen, {"--shadow", "1", "--formation", "Kopernikus"}), folder);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Errechnete Höhe: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Name: Kopernikus"), std::string::npos);

    // A user formation without coordinates cannot be measured.
    const Result none = Ephem(With(Aachen, {"--shadow", "1", "--formation", "Münchhausen"}), folder);
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.out.find("Keine Höhe berechenbar: '' ist kein gültiger Gleitkommawert"), std::string::npos)
        << none.out;
}

// Windows-1252 capitals fold to their small letters; other bytes stay.
TEST(FormationNames, FoldCaseCoversTheWindows1252Capitals)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ABCXYZ abc", "abcxyz abc"},
        {"\xc0\xc9\xd6\xdc\xde", "\xe0\xe9\xf6\xfc\xfe"}, // À É Ö Ü Þ
        {"\x8a\x8c\x8e\x9f", "\x9a\x9c\x9e\xff"},         // Š Œ Ž Ÿ
        {"\xd7\xdf\xf7\x80", "\xd7\xdf\xf7\x80"},         // × ß ÷ € stay
    };
    for (const auto& [name, folded] : cases)
        EXPECT_EQ(FoldCase(name), folded) << DataFiles::Cp1252ToUtf8(name);
}

TEST(FormationNames, NearestNamesNearestFirstAtMostCount)
{
    const std::vector<std::string> names = {"Theophilus", "Cyrillus", "Catharina", "Cyrillus A", "Ptolemaeus"};
    EXPECT_EQ(NearestNames(names, "Cyrilus", 3), (std::vector<std::string>{"Cyrillus"}));
    EXPECT_EQ(NearestNames(names, "cyrill", 3), (std::vector<std::string>{"Cyrillus", "Cyrillus A"}));
    EXPECT_EQ(NearestNames(names, "cyrillus a", 1), (std::vector<std::string>{"Cyrillus A"}));
    EXPECT_EQ(NearestNames(names, "Ptolemaus", 3), (std::vector<std::string>{"Ptolemaeus"}));
    EXPECT_EQ(NearestNames(names, "Mond", 3), std::vector<std::string>{});
    EXPECT_EQ(NearestNames(names, "", 3), std::vector<std::string>{});
    EXPECT_EQ(MatchingName(names, "CATHARINA"), std::optional<std::string>("Catharina"));
    EXPECT_EQ(MatchingName(names, "Catharin"), std::nullopt);
}

// --plan, --tonight and --rise-set answer what the planner window shows, on
// the delivered catalogue.
TEST(EphemCommand, PlannerAnswers)
{
    std::vector<std::string> args = Aachen;
    args.insert(args.end(), {"--data", VORLA_ASSETS_DIR, "--plan", "--formation", "Albategnius", "--days", "60", "--json"});
    const Result plan = Ephem(args);
    ASSERT_EQ(plan.status, 0) << plan.err;
    for (const char* key : {"\"place\"", "\"formation\": \"Albategnius\"", "\"windows\"", "\"from\"", "\"to\"",
                            "\"bestJulianDate\"", "\"SunAltitudeOverFormation\"", "\"MoonAltitude\"",
                            "\"SunAltitude\"", "\"ExpectedTransitTime\""})
        EXPECT_NE(plan.out.find(key), std::string::npos) << key;
    EXPECT_TRUE(plan.out.find("\"terminator\": \"morning\"") != std::string::npos ||
                plan.out.find("\"terminator\": \"evening\"") != std::string::npos);
    // One "best" per window the planner finds for the same request.
    Rechn::ObservationContext c;
    c.Latitude = 50.7741, c.Longitude = 6.0833, c.Day = 5, c.Month = 3, c.Year = 2004, c.Hour = 21, c.Minute = 7;
    const auto record = DataFiles::FindFormationByName(VORLA_ASSETS_DIR, "Albategnius");
    ASSERT_TRUE(record);
    const auto windows =
        Planner::PlanFormation(c, *Planner::FormationFromRecord(*record), Rechn::MinuteOfContext(c), 60);
    std::size_t bests = 0;
    for (std::size_t at = plan.out.find("\"best\""); at != std::string::npos; at = plan.out.find("\"best\"", at + 1))
        ++bests;
    EXPECT_GT(bests, 0u);
    EXPECT_EQ(bests, windows.size());

    std::vector<std::string> riseSet = Aachen;
    riseSet.push_back("--rise-set");
    const Result rs = Ephem(riseSet);
    ASSERT_EQ(rs.status, 0) << rs.err;
    EXPECT_EQ(rs.out.rfind("Mond am 5.3.2004: Aufgang ", 0), 0u) << rs.out;

    std::vector<std::string> tonight = Aachen;
    tonight.insert(tonight.end(), {"--data", VORLA_ASSETS_DIR, "--tonight"});
    const Result t = Ephem(tonight);
    EXPECT_EQ(t.status, 0) << t.err;
    EXPECT_FALSE(t.out.empty());
}
