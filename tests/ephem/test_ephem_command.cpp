// vorla-ephem: RunEphem(args, folder, out, err) and its exit status.
#include "EphemCommand.h"

#include "Formations.h"
#include "Rechn.h"
#include "ReportTexts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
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
    const std::string age = "\"RoundedAge\": " + std::to_string(Rechn::RoundedMoonAge(Rechn::MoonAge(c))) + ",";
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
        {"--date", "5.3.2004", "--time", "21:07", "--lat", "50.7741", "--lon", "6"},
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

TEST(EphemCommand, NegativeValuesAreValuesNotOptions)
{
    const Result r = Ephem({"--date", "1.1.2000", "--time", "0:30", "--lat", "-33,87", "--lon", "-20,5"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("(-33° 52' 11\" n./s. Breite und -20° 30' 0\" ö./w. Länge)"), std::string::npos) << r.out;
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

TEST_F(Catalogue, NothingFoundAndMissingFile)
{
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--formation", "Tycho"},
                                                 std::vector<std::string>{"--at", "5,5"}}) {
        const Result r = Ephem(args, folder);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "Kein Objekt gefunden.\n");
        EXPECT_EQ(r.out, "");
    }
    fs::remove(folder / "objects.dat");
    const Result missing = Ephem({"--list"}, folder);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Datei nicht gefunden\n");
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
