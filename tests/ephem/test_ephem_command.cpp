// vorla-ephem: RunEphem(args, folder, out, err) and its exit status.
#include "tools/ephem/EphemCommand.h"
#include "engine/ObservationMinute.h"
#include "app/ObservationPlanner.h"
#include "app/PlannerTexts.h"

#include "data/Cp1252.h"
#include "tools/ephem/FormationNames.h"
#include "data/Formations.h"
#include "engine/Rechn.h"
#include "app/ReportTexts.h"
#include "tests/common/TestContexts.h"
#include "tests/common/ValidUtf8.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The exit status RunEphem returned, together with everything it wrote to its output and error
// streams, captured as whole strings so tests can compare complete messages and check that a
// stream stayed empty.
struct Result {
    int status;
    std::string out, err;
};

// Runs the command in-process on string streams instead of starting the program. The folder is the
// working folder the command resolves file names against: a bare objects.dat or a relative --data
// path is looked up below it. The default is the system temp directory, which the Aachen requests
// never need because they read no file.
Result Ephem(const std::vector<std::string>& args, const fs::path& folder = fs::temp_directory_path())
{
    std::ostringstream out, err;
    const int status = RunEphem(args, folder, out, err);
    return {status, out.str(), err.str()};
}

// The reference request, written with decimal commas the way the program's windows show numbers.
// Index 9 holds the place name's value, which the UTF-8 test overwrites.
const std::vector<std::string> Aachen = {"--date", "5.3.2004", "--time", "21:07", "--lat",
                                         "50,7741", "--lon", "6,0833", "--place", "Aachen"};

// The paths of a JSON document's numbers and strings ("MoonPosition.Distance"),
// read by a small parser that accepts what the command writes: objects,
// arrays of strings, strings, numbers, null. Array members are skipped.
class JsonPaths {
public:
    // Parsing is done entirely in the constructor by reading one value under the empty path.
    // Afterwards only the two maps are read, never text_.
    explicit JsonPaths(const std::string& text) : text_(text) { Value(""); }
    // Keyed by dotted path, e.g. "ShadowHeight.geometric.height". Numbers keep their text exactly
    // as written, so two reports with equal digits compare equal as strings. Anything not an
    // object, array or string lands in numbers, so a null is stored as the text "null".
    std::map<std::string, std::string> numbers, strings;

private:
    // The cast to unsigned char keeps std::isspace defined for bytes above 127, such as those of
    // UTF-8 text.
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
    // Dispatches on the first non-space character. For an object, each key is appended to path
    // with a dot, and then the member's value is read. For an array, reading jumps past the first
    // ']', which only works while arrays hold no ']' and no nested array, so their members are
    // never recorded. Anything else is taken as text up to the next comma, closing brace or
    // newline.
    void Value(const std::string& path)
    {
        Skip();
        const char c = text_.at(pos_);
        if (c == '{') {
            ++pos_;
            for (Skip(); text_.at(pos_) != '}'; Skip()) {
                const std::string key = String();
                Skip();
                // A missing colon is recorded as a test failure and parsing goes on, so a
                // malformed report shows up as a failure rather than a crash.
                EXPECT_EQ(text_.at(pos_++), ':');
                Value(path.empty() ? key : path + "." + key);
                Skip();
                // Each member may be followed by one comma. The loop condition then stops at the
                // closing brace.
                if (text_.at(pos_) == ',')
                    ++pos_, Skip();
            }
            // Steps past the closing brace so the enclosing object continues after it.
            ++pos_;
        } else if (c == '[') {
            // The "Description" and "times" arrays are skipped this way; tests check their
            // contents by searching the raw text.
            const std::size_t end = text_.find(']', pos_);
            pos_ = end + 1;
        } else if (c == '"') {
            strings[path] = String();
        } else {
            // pos_ is left on the delimiter, so the enclosing object sees the comma or brace next.
            const std::size_t end = text_.find_first_of(",}\n", pos_);
            numbers[path] = text_.substr(pos_, end - pos_);
            pos_ = end;
        }
    }
    // The caller's string must outlive parsing, but not the object, since nothing reads text_
    // after the constructor.
    const std::string& text_;
    std::size_t pos_ = 0;
};

// Takes args by value, so the shared Aachen vector stays unchanged. The extra arguments go at the
// end, after the request's own options.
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
    // The folder name holds the process id and the test name, so test processes running side by
    // side and successive tests never share files. remove_all clears anything an aborted earlier
    // run left behind. objects.dat is created empty before the four records are appended. Their
    // order matters: --list shows them in this order, and a point inside both Kopernikus frames
    // finds the first one. The u umlaut is stored as its Windows-1252 byte, while the output shows
    // UTF-8.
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
    // Removes the catalogue folder so no test sees files left by another.
    void TearDown() override { fs::remove_all(folder); }
    // Appends after the records already in objects.dat. Records added inside a test therefore come
    // after the four from SetUp and lose any first-in-file tie.
    void Add(const DataFiles::FormationRecord& r) { DataFiles::AppendFormation(folder, r); }
    fs::path folder;
};

} // namespace

// Each expected line is searched anywhere in the report, so added or reordered lines elsewhere do
// not break the test. Numbers carry decimal commas, as in the windows.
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

// %.17g gives enough digits to reproduce a double exactly, so the test recomputes the Julian date
// for the same clock time and expects the identical text. No place is set on c: the Julian date
// depends only on date and time. The trailing comma on RoundedAge proves it is not the object's
// last member. TForm labels carry the texts the windows display.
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
    // Without --shadow the report has no shadow section at all.
    EXPECT_EQ(r.out.find("ShadowHeight"), std::string::npos);
}

// With --shadow, the JSON gains the height, the terminator shift and the texts of the measurement
// window, including the date and place line split over two labels.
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
    // Status 1 marks a failed calculation, as opposed to a bad request. The error goes into the
    // JSON on stdout rather than on stderr.
    EXPECT_EQ(limb.status, 1);
    EXPECT_NE(limb.out.find("\"error\": \"Ungültige Gleitkommaoperation\""), std::string::npos) << limb.out;
}

// Every case must be rejected before any output: status 2, empty stdout and the usage text on
// stderr. The cases cover: a missing request, impossible dates (31 April, 29 February 1900, 30
// February), hour 24, a number mixing point and comma, a repeated option, incomplete or two-digit
// ISO dates, a value given to --json, an ambiguous abbreviation, an unknown short option, stray
// words (also after --), latitude 91, a missing value, transit times outside 0 < t ≤ 5, --shadow
// without a formation, and --list with --json.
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
    // The joined arguments name the failing case in the test output.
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

// Only the first stderr line is compared; the usage text follows it. These cases show that a
// syntax fault is reported before missing required options. For example, {"--lat"} alone names the
// missing value, not the missing date.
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
        // The substring runs up to and including the first newline. If there were no newline, find
        // would give npos, and npos + 1 wraps to 0, giving an empty string.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), firstLine);
    }
}

// --help wins even when the rest of the request is incomplete. The help text goes to stdout with
// status 0.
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
    // VORLA_VERSION is a string literal from the build, joined to the text at compile time. The
    // next check makes sure the build actually gives it a value.
    EXPECT_EQ(version.out, "vorla-ephem (Vorla-Nusk) " VORLA_VERSION "\n");
    EXPECT_NE(std::string(VORLA_VERSION), "");
}

// Every way of writing the same request gives the same report.
TEST(EphemCommand, OptionFormsNumbersAndDatesAsScriptsWriteThem)
{
    // Every form below must produce the same bytes as the reference report: = syntax, ISO dates
    // with and without leading zeros, decimal points instead of commas, options in any order, and
    // --plac as an unambiguous abbreviation of --place.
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
    // "-20.5" follows --lon as a separate word and must be taken as its value, not as an option.
    // The sign shows on the degrees of the formatted angle.
    const Result negative = Ephem({"--date=2000-01-01", "--time=0:30", "--lat=-33.87", "--lon", "-20.5"});
    EXPECT_EQ(negative.status, 0) << negative.err;
    EXPECT_NE(negative.out.find("(-33° 52' 11\" n./s. Breite und -20° 30' 0\" ö./w. Länge)"), std::string::npos)
        << negative.out;
}

// The same request with decimal commas: a leading minus is not mistaken for a short option there
// either.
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
    // The last request fails on a formation at the limb, but it still writes JSON, which must also
    // name a unit for every number. Status is not checked here; only stdout must be non-empty.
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
        // A number under units would mean the units object itself holds numbers, which would spoil
        // the one-to-one match with the value paths.
        for (const auto& [path, value] : json.numbers) {
            EXPECT_NE(path.rfind("units.", 0), 0u) << path << " is a number inside units";
            numbers.insert(path);
        }
        for (const auto& [path, unit] : json.strings)
            if (path.rfind("units.", 0) == 0) {
                EXPECT_NE(unit, "") << path;
                // Strips the six characters of "units.", so "units.JulianDate" becomes
                // "JulianDate" and can be compared with the number paths.
                units.insert(path.substr(6));
            }
        EXPECT_EQ(units, numbers) << r.out;
    }
    // Checks sample units by name. A missing path compares as "(none)", so the failure shows the
    // absence instead of throwing from at().
    const JsonPaths shadow(Ephem(With(Aachen, {"--json", "--shadow", "1", "--formation", "Kopernikus"}), folder).out);
    for (const auto& [path, unit] : std::map<std::string, std::string>{{"units.ShadowHeight.height", "m"},
                                                                       {"units.MoonPosition.Distance", "Earth radii"},
                                                                       {"units.SunPosition.SunDistance", "au"},
                                                                       {"units.Formation.Left", "px"},
                                                                       {"units.MoonPosition.NutationInLongitude", "rad"},
                                                                       {"units.JulianDate", "d"}})
        EXPECT_EQ(shadow.strings.count(path) ? shadow.strings.at(path) : "(none)", unit) << path;
}

// Both Kopernikus records are listed, in file order. The Windows-1252 name comes out as UTF-8.
TEST_F(Catalogue, ListsNamesInFileOrderInUtf8)
{
    const Result r = Ephem({"--list"}, folder);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Kopernikus\nMare Imbrium\nMünchhausen\nKopernikus\n");
}

// By name, the first Kopernikus record is found: its frame gives Left 100 and Bottom 220, and its
// height text is 3760. The second record, with no height, is never reached. The description's
// Windows-1252 diameter sign comes out as UTF-8.
TEST_F(Catalogue, FindsByNameAndByMapPoint)
{
    const Result byName = Ephem({"--formation", "Kopernikus", "--json"}, folder);
    EXPECT_EQ(byName.status, 0);
    for (const char* key : {"\"Left\": 100", "\"Bottom\": 220", "\"Name\": \"Kopernikus\"", "\"HeightText\": \"3760\"",
                            "\"Description\": [\"Krater\", \"Ø 96 km\", \"\"]", "\"Kind\": \"1\""})
        EXPECT_NE(byName.out.find(key), std::string::npos) << key << "\n" << byName.out;

    // (107, 207) lies in both Kopernikus frames: the first in the file wins.
    const Result byPoint = Ephem({"--at", "107,207", "--json"}, folder);
    // In --at, the comma separates the x and y map coordinates; it is not a decimal comma.
    EXPECT_NE(byPoint.out.find("\"HeightText\": \"3760\""), std::string::npos) << byPoint.out;

    // A name typed in UTF-8 must match the record stored in Windows-1252.
    const Result umlaut = Ephem({"--formation", "Münchhausen"}, folder);
    EXPECT_EQ(umlaut.status, 0);
    EXPECT_NE(umlaut.out.find("Name: Münchhausen\n"), std::string::npos) << umlaut.out;
}

// Any mix of case finds the first Kopernikus record, the one with height 3760.
TEST_F(Catalogue, NamesRegardlessOfCaseExactSpellingFirst)
{
    for (const char* typed : {"kopernikus", "KOPERNIKUS", "kOpErNiKuS"}) {
        const Result r = Ephem({"--formation", typed, "--json"}, folder);
        EXPECT_EQ(r.status, 0) << typed << r.err;
        EXPECT_NE(r.out.find("\"HeightText\": \"3760\""), std::string::npos) << typed;
    }
    // Case folding also covers the umlaut: Ü typed in UTF-8 matches ü stored as Windows-1252.
    const Result umlaut = Ephem({"--formation", "MÜNCHHAUSEN"}, folder);
    EXPECT_EQ(umlaut.status, 0) << umlaut.err;
    EXPECT_NE(umlaut.out.find("Name: Münchhausen\n"), std::string::npos) << umlaut.out;

    // A record spelt exactly as typed wins over an earlier one that differs in case.
    Add({1, 2, 3, 4, "KOPERNIKUS", "5", "6", "7", {"", "", ""}, '2'});
    // The record added last is spelt exactly as typed, and its height 7 shows that it beats the
    // earlier records that match only when case is ignored.
    const Result exact = Ephem({"--formation", "KOPERNIKUS", "--json"}, folder);
    EXPECT_NE(exact.out.find("\"HeightText\": \"7\""), std::string::npos) << exact.out;
}

// Three more maria make "mare" close to several names. At most three are suggested, joined with
// "oder" before the last, and Mare Frigoris, though in the catalogue, is left out. A miss is
// status 1 with the message alone on stderr. A point lookup gives no suggestions. The lookup fails
// before any calculation, also with a full request and --shadow.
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

// A relative --data is resolved against the working folder. An absolute one works even from a
// working folder that does not exist.
TEST_F(Catalogue, DataFolderAndFileErrorsNamingTheFile)
{
    const fs::path working = folder.parent_path();
    const std::string name = folder.filename().string();
    const Result relative = Ephem({"--list", "--data", name}, working);
    EXPECT_EQ(relative.status, 0) << relative.err;
    EXPECT_EQ(relative.out, "Kopernikus\nMare Imbrium\nMünchhausen\nKopernikus\n");
    const Result absolute = Ephem({"--formation=Kopernikus", "--data=" + folder.string()}, "/nonexistent");
    EXPECT_EQ(absolute.status, 0) << absolute.err;

    // With the file gone, the error names it as it was reached: a bare objects.dat without --data,
    // name/objects.dat for a relative folder, and the full path for an absolute one.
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

// A catalogue record with coordinates supplies the formation for the height calculation.
TEST_F(Catalogue, ShadowWithACatalogueFormation)
{
    const Result r = Ephem(With(Aachen, {"--shadow", "1", "--formation", "Kopernikus"}), folder);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Errechnete Höhe: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Name: Kopernikus"), std::string::npos);

    // A user formation without coordinates cannot be measured.
    const Result none = Ephem(With(Aachen, {"--shadow", "1", "--formation", "Münchhausen"}), folder);
    // A calculation failure: status 1, with the reason in the report on stdout. The empty
    // coordinate text is quoted as ''.
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.out.find("Keine Höhe berechenbar: '' ist kein gültiger Gleitkommawert"), std::string::npos)
        << none.out;
}

// Windows-1252 capitals fold to their small letters; other bytes stay.
TEST(FormationNames, FoldCaseCoversTheWindows1252Capitals)
{
    // Each pair maps a Windows-1252 name to its folded form. The last pair holds bytes with no
    // small letter; they must come back unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ABCXYZ abc", "abcxyz abc"},
        {"\xc0\xc9\xd6\xdc\xde", "\xe0\xe9\xf6\xfc\xfe"}, // À É Ö Ü Þ
        {"\x8a\x8c\x8e\x9f", "\x9a\x9c\x9e\xff"},         // Š Œ Ž Ÿ
        {"\xd7\xdf\xf7\x80", "\xd7\xdf\xf7\x80"},         // × ß ÷ € stay
    };
    for (const auto& [name, folded] : cases)
        EXPECT_EQ(FoldCase(name), folded) << DataFiles::Cp1252ToUtf8(name);
}

// The results are names near the typed one, ignoring case, with no more than the given count. A
// name with nothing close, or an empty name, yields none. MatchingName accepts only a whole name
// that is equal when case is ignored; a prefix such as "Catharin" does not count.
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

// A series of timings: the height for the mean time, the geometric height of
// each time and their statistics; a bad time in the series is a usage error.
TEST_F(Catalogue, ShadowSeriesAndTheGeometricHeight)
{
    // Shadow heights for a single timing, compared below with those for a series of three timings.
    const Result single = Ephem(With(Aachen, {"--json", "--shadow", "1,25", "--formation", "Kopernikus"}), folder);
    const Result series = Ephem(
        With(Aachen, {"--json", "--shadow", "1,2", "--shadow", "1,3", "--shadow", "1,25", "--formation", "Kopernikus"}),
        folder);
    ASSERT_EQ(series.status, 0) << series.err;
    // The heights are compared as number texts: the series' values must print with exactly the
    // same digits as the single timing's.
    const JsonPaths one(single.out), many(series.out);
    // The mean of 1,2, 1,3 and 1,25 is 1,25: the same heights as one timing of 1,25 s.
    for (const char* path : {"ShadowHeight.height", "ShadowHeight.geometric.height",
                             "ShadowHeight.geometric.SunAltitude", "ShadowHeight.geometric.ShadowLength",
                             "ShadowHeight.geometric.ExpectedTransitTime"}) {
        ASSERT_TRUE(many.numbers.count(path)) << path << "\n" << series.out;
        EXPECT_EQ(many.numbers.at(path), one.numbers.at(path)) << path;
    }
    // The series object appears only when more than one time is given.
    EXPECT_EQ(one.numbers.count("ShadowHeight.series.count"), 0u);
    EXPECT_EQ(many.numbers.at("ShadowHeight.series.count"), "3");
    // The times array is skipped by JsonPaths, so it is checked in the raw text. There the times
    // are written with decimal points, in the order given.
    EXPECT_NE(series.out.find("\"times\": [1.2, 1.3, 1.25]"), std::string::npos) << series.out;
    // Heights of 1,2 s and 1,3 s lie about as far below and above that of 1,25 s.
    const double mean = std::stod(many.numbers.at("ShadowHeight.series.mean"));
    const double geometric = std::stod(many.numbers.at("ShadowHeight.geometric.height"));
    // The mean of the per-time geometric heights must lie within 1 % of the geometric height for
    // the mean time.
    EXPECT_NEAR(mean, geometric, 0.01 * geometric);
    EXPECT_GT(std::stod(many.numbers.at("ShadowHeight.series.standardError")), 0.0);
    EXPECT_EQ(many.strings.at("units.ShadowHeight.geometric.ShadowLength"), "km");

    const Result text = Ephem(With(Aachen, {"--shadow", "1,2", "--shadow", "1,3", "--formation", "Kopernikus"}), folder);
    EXPECT_NE(text.out.find("\nGeometrische Höhe\nHöhe: "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\nMessreihe (2 Zeiten, Höhe aus dem Mittel der Zeiten)\n1,20 s: "), std::string::npos)
        << text.out;

    // A time of 7 s lies outside 0 < t ≤ 5 and makes the whole request a usage error with status
    // 2, even though the first time was valid.
    const Result bad = Ephem(With(Aachen, {"--shadow", "1,2", "--shadow", "7", "--formation", "Kopernikus"}), folder);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find("Die Durchgangszeit muss im Intervall 0 < t ≤ 5 Sekunden liegen."), std::string::npos);
}

// A formation the Sun has not reached: the geometric height says why.
TEST(EphemCommand, GeometricHeightOfAFormationInTheDark)
{
    // 28 March 2004, 21:05 MEZ: the morning terminator near the centre, Grimaldi in the night.
    const Result r = Ephem({"--json", "--date", "28.3.2004", "--time", "21:05", "--lat", "50,38", "--lon", "11,19",
                            "--shadow", "1", "--formation-lat", "-5,52", "--formation-lon", "-68,33"});
    // Whatever the status, the JSON must hold the reason as a string, and must hold no height
    // number.
    const JsonPaths json(r.out);
    ASSERT_TRUE(json.strings.count("ShadowHeight.geometric.error")) << r.out;
    EXPECT_EQ(json.strings.at("ShadowHeight.geometric.error"), "Die Formation liegt im Dunkeln.");
    EXPECT_EQ(json.numbers.count("ShadowHeight.geometric.height"), 0u);
}

// ---------------------------------------------------------------------------
// Damaged records, hostile arguments and a vanished working directory

TEST(EphemCommand, JsonIsUtf8WhateverBytesThePlaceNameHolds)
{
    // Valid UTF-8 in the place name passes through unchanged. Any other byte is read as
    // Windows-1252: \xF6 becomes ö, and the three bytes of an encoded surrogate become í, a
    // no-break space and €. A quote is escaped.
    const struct {
        std::string Place;
        const char* Shown; // the JSON string's contents
    } cases[] = {
        {"K\xF6ln", "Köln"},                 // Windows-1252 / Latin-1
        {"\xFF\xFE", "ÿþ"},                  // no UTF-8 lead bytes at all
        {"Caf\xC3\xA9 \x80", "Café €"},      // valid UTF-8, then a Windows-1252 euro
        {"\xC3", "Ã"},                       // a cut sequence
        {"\xED\xA0\x80", "í\xC2\xA0€"},      // an encoded surrogate is no UTF-8
        {"Bonn \"Mitte\"", "Bonn \\\"Mitte\\\""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = Aachen;
        // Index 9 is the value of --place in Aachen.
        args[9] = c.Place;
        const Result r = Ephem(With(args, {"--json"}));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(TestText::IsValidUtf8(r.out)) << c.Shown;
        EXPECT_NE(r.out.find(std::string("\"in ") + c.Shown + "\""), std::string::npos) << c.Shown << "\n" << r.out;
    }
}

TEST_F(Catalogue, ABadCoordinateTextGivesTheSameStatusWithAndWithoutJson)
{
    // Catalogue coordinates need a decimal comma, so "9.62" is rejected. The second record holds
    // six bytes with a NUL inside. The whole text must be checked and shown, with the NUL escaped,
    // rather than cut at the NUL, where the remaining "1" would pass.
    Add({10, 20, 10, 20, "Kaputt", "9.62", "-20,08", "", {"", "", ""}, '1'});
    Add({30, 40, 30, 40, "Nul", std::string("1\0e300", 6), "1", "", {"", "", ""}, '1'});
    const struct {
        const char* Name;
        std::string Error;
    } cases[] = {
        {"Kaputt", "'9.62' ist kein gültiger Gleitkommawert\n"},
        {"Nul", "'1\\0e300' ist kein gültiger Gleitkommawert\n"}, // shown whole, the NUL escaped
    };
    for (const auto& c : cases) {
        // The error goes to stderr with status 1 whether or not --json is given.
        for (const bool json : {false, true}) {
            std::vector<std::string> args = {"--formation", c.Name};
            if (json)
                args.push_back("--json");
            const Result r = Ephem(args, folder);
            EXPECT_EQ(r.status, 1) << c.Name << (json ? " --json" : "");
            EXPECT_EQ(r.err, c.Error) << c.Name << (json ? " --json" : "");
        }
    }
    // A sound record carries its info box texts in the JSON too.
    const Result sound = Ephem({"--formation", "Kopernikus", "--json"}, folder);
    // 9,62° written as degrees, minutes and seconds: 0.62 × 60 = 37.2 minutes, and 0.2 × 60 = 12
    // seconds.
    EXPECT_NE(sound.out.find("\"TForm1.Label9\": \"9° 37' 12\\\"\""), std::string::npos) << sound.out;
}

TEST_F(Catalogue, NoHeightForAPointOffTheMoon)
{
    // A catalogue latitude of 1e300 parses as a number but lies off the Moon. It must fail the
    // range check just like the latitude typed as an option in the first case.
    Add({10, 20, 10, 20, "Weit", "1e300", "1,5", "", {"", "", ""}, '1'});
    const std::string latitude = "Keine Höhe berechenbar: Für die Höhenberechnung muss die selenographische Breite des "
                                 "Objekts zwischen -90° und +90° liegen";
    const std::string longitude = "Keine Höhe berechenbar: Für die Höhenberechnung muss die selenographische Länge des "
                                  "Objekts zwischen -180° und +180° liegen";
    const struct {
        std::vector<std::string> Args;
        std::string Message;
    } cases[] = {
        {{"--formation-lat", "1e300", "--formation-lon", "0"}, latitude},
        {{"--formation-lat", "-90,5", "--formation-lon", "0"}, latitude},
        {{"--formation-lat", "0", "--formation-lon", "180,5"}, longitude},
        {{"--formation", "Weit"}, latitude},
    };
    for (const auto& c : cases) {
        // Each case appends its own formation options to the Aachen request with a one-second
        // transit.
        std::vector<std::string> args = With(Aachen, {"--shadow", "1"});
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const Result r = Ephem(args, folder);
        EXPECT_EQ(r.status, 1) << c.Args[1];
        EXPECT_NE(r.out.find(c.Message), std::string::npos) << r.out;
    }
}

// The program itself, started in a working directory that has been deleted.
TEST(EphemProgram, ADeletedWorkingFolderIsAFileError)
{
    // Runs the built program in a child process whose working directory has been deleted: a new
    // temp directory is created, entered and removed. Exit code 100 marks a failed setup and 101 a
    // failed exec. Only stderr is piped back; stdout stays the test's own.
    const auto run = [](const std::vector<std::string>& args) {
        int output[2];
        EXPECT_EQ(::pipe(output), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            std::string pattern = (fs::temp_directory_path() / "vorla-gone-XXXXXX").string();
            if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0 || ::rmdir(pattern.c_str()) != 0)
                ::_exit(100);
            ::dup2(output[1], 2);
            ::close(output[0]);
            // execv wants non-const char pointers; the strings are not changed through them. The
            // list ends with the required null pointer.
            std::vector<char*> argv{const_cast<char*>(EPHEM_PROGRAM)};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(EPHEM_PROGRAM, argv.data());
            ::_exit(101);
        }
        ::close(output[1]);
        std::string err;
        char buffer[256];
        for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;)
            err.append(buffer, static_cast<std::size_t>(n));
        ::close(output[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A normal exit gives its code. A death by signal is reported as 128 plus the signal
        // number, as shells do.
        return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), err);
    };
    // --list needs objects.dat in a folder that no longer exists, which gives the usual file
    // error, status 1.
    const auto [listStatus, listError] = run({"--list"});
    EXPECT_EQ(listStatus, 1);
    EXPECT_NE(listError.find("Datei nicht gefunden\n"), std::string::npos) << listError;
    // What needs no file still works there.
    EXPECT_EQ(run(Aachen).first, 0);
}

// --search over the delivered IAU names, and --formation falling back to
// them (with a note on stderr) for a name that objects.dat does not hold.
TEST_F(Catalogue, SearchesTheIauNamesAndFallsBackToThem)
{
    // The IAU name file delivered with the program is copied in beside the small catalogue.
    fs::copy_file(fs::path(VORLA_ASSETS_DIR) / "iaunames.dat", folder / "iaunames.dat");

    // The search also finds names spelt with an umlaut. Each hit is one line of tab-separated
    // fields: name, type, size, latitude and longitude.
    const Result rumker = Ephem({"--search", "rumker"}, folder);
    EXPECT_EQ(rumker.status, 0);
    EXPECT_EQ(rumker.out.substr(0, rumker.out.find('\n')), "Mons Rümker\tBerg\t73 km\t40,76° N\t58,38° W");
    EXPECT_NE(rumker.out.find("\nRümker C\tNebenkrater\t"), std::string::npos);
    EXPECT_EQ(rumker.err, "");

    const Result json = Ephem({"--search", "mons pico", "--json"}, folder);
    EXPECT_EQ(json.status, 0);
    EXPECT_NE(json.out.find("\"Search\": \"mons pico\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"Name\": \"Mons Pico\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"Type\": \"Berg\""), std::string::npos) << json.out;

    // No hit gives status 1 and a message on stderr. Combining --search with --list is a usage
    // error.
    const Result none = Ephem({"--search", "xyzzy"}, folder);
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "Kein Treffer.\n");
    EXPECT_EQ(Ephem({"--search", "cop", "--list"}, folder).status, 2);

    // In objects.dat: taken from there, no note.
    const Result kopernikus = Ephem({"--formation", "Kopernikus"}, folder);
    EXPECT_EQ(kopernikus.status, 0);
    EXPECT_EQ(kopernikus.err, "");
    // Not in objects.dat: the record "Übernehmen" would add, and a note.
    const Result tycho = Ephem({"--formation", "tycho"}, folder);
    EXPECT_EQ(tycho.status, 0);
    EXPECT_NE(tycho.out.find("Name: Tycho\n"), std::string::npos) << tycho.out;
    EXPECT_NE(tycho.out.find("Krater, \xC3\x98 85 km"), std::string::npos) << tycho.out;
    EXPECT_NE(tycho.err.find("iaunames.dat"), std::string::npos) << tycho.err;
    // A height needs the coordinates, which the IAU record brings.
    const Result height = Ephem(With(Aachen, {"--shadow", "1", "--formation", "Tycho"}), folder);
    EXPECT_EQ(height.status, 0) << height.err;
    EXPECT_NE(height.err.find("iaunames.dat"), std::string::npos);
}

// --plan, --tonight and --rise-set answer what the planner window shows, on
// the delivered catalogue.
TEST(EphemCommand, PlannerAnswers)
{
    // Planning on the delivered catalogue, over 60 nights from the Aachen date.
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
    const Rechn::ObservationContext c = TestContexts::Aachen(5, 3, 2004, 21, 7);
    const auto record = DataFiles::FindFormationByName(VORLA_ASSETS_DIR, "Albategnius");
    ASSERT_TRUE(record);
    const auto windows =
        Planner::PlanFormation(c, *Planner::FormationFromRecord(*record), Rechn::MinuteOfContext(c), 60);
    std::size_t bests = 0;
    // The search includes both quotes, so "bestJulianDate" is not counted, since a J follows
    // "best" there.
    for (std::size_t at = plan.out.find("\"best\""); at != std::string::npos; at = plan.out.find("\"best\"", at + 1))
        ++bests;
    EXPECT_GT(bests, 0u);
    EXPECT_EQ(bests, windows.size());

    std::vector<std::string> riseSet = Aachen;
    riseSet.push_back("--rise-set");
    const Result rs = Ephem(riseSet);
    ASSERT_EQ(rs.status, 0) << rs.err;
    // Rise and set times start with the date line, in the report's own format.
    EXPECT_EQ(rs.out.rfind("Mond am 5.3.2004: Aufgang ", 0), 0u) << rs.out;

    std::vector<std::string> tonight = Aachen;
    tonight.insert(tonight.end(), {"--data", VORLA_ASSETS_DIR, "--tonight"});
    const Result t = Ephem(tonight);
    EXPECT_EQ(t.status, 0) << t.err;
    EXPECT_FALSE(t.out.empty());
}

// --days is checked as a number before it becomes a count of nights: a
// fraction or a value beyond an int is a usage error, never cut or wrapped.
TEST(EphemCommand, NightsOfThePlanAreAWholeNumberFromOneTo365)
{
    // The request up to --days; each case appends only the value.
    std::vector<std::string> plan = Aachen;
    plan.insert(plan.end(), {"--data", VORLA_ASSETS_DIR, "--plan", "--formation", "Albategnius", "--days"});
    // The value is parsed as a floating-point number first, then checked to be whole, then checked
    // for range. Because of that order, 4294967297 (2^32 + 1) is rejected rather than wrapping to
    // 1 when narrowed to an int, and 365.9 is rejected rather than cut to 365. nan and the empty
    // text already fail the number parse.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"365.9", "--days: 365.9 ist keine ganze Zahl von Nächten.\n"},
        {"0,5", "--days: 0,5 ist keine ganze Zahl von Nächten.\n"},
        {"1.5", "--days: 1.5 ist keine ganze Zahl von Nächten.\n"},
        {"366", "--days: 1 bis 365 Nächte.\n"},
        {"0", "--days: 1 bis 365 Nächte.\n"},
        {"-1", "--days: 1 bis 365 Nächte.\n"},
        {"2147483648", "--days: 1 bis 365 Nächte.\n"},  // 2^31
        {"4294967297", "--days: 1 bis 365 Nächte.\n"},  // 2^32 + 1: 1 after a wrap
        {"-4294967295", "--days: 1 bis 365 Nächte.\n"}, // 1 after a wrap too
        {"1e10", "--days: 1 bis 365 Nächte.\n"},
        {"1e308", "--days: 1 bis 365 Nächte.\n"},
        {"nan", "--days: 'nan' ist kein gültiger Gleitkommawert\n"},
        {"", "--days: '' ist kein gültiger Gleitkommawert\n"},
    };
    for (const auto& [days, message] : bad) {
        const Result r = Ephem(With(plan, {days}));
        EXPECT_EQ(r.status, 2) << days;
        EXPECT_EQ(r.out, "") << days;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), message) << days;
    }
    const Result sixty = Ephem(With(plan, {"60"}));
    ASSERT_EQ(sixty.status, 0) << sixty.err;
    // 60 and 30 nights give different output, which shows the count reaches the planner.
    EXPECT_NE(sixty.out, Ephem(With(plan, {"30"})).out); // the count reaches the planner
    // Any spelling that parses to exactly 60 gives byte-identical output.
    for (const char* same : {"60,0", "60.0", "6e1", "6,0e1"}) {
        const Result r = Ephem(With(plan, {same}));
        EXPECT_EQ(r.status, 0) << same << r.err;
        EXPECT_EQ(r.out, sixty.out) << same;
    }
    // 365 is the inclusive upper bound.
    EXPECT_EQ(Ephem(With(plan, {"365"})).status, 0);
}
