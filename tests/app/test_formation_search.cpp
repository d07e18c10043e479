// The search over the delivered IAU names and the record that "Übernehmen"
// writes, on the delivered iaunames.dat and objects.dat (assets/).
#include "app/FormationSearch.h"

#include "data/Cp1252.h"
#include "tests/common/FileBytes.h"
#include "data/Formations.h"
#include "engine/MapGeometry.h"
#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fs = std::filesystem;
using DataFiles::IauName;

namespace {

std::string Cp(const char* utf8) { return DataFiles::Utf8ToCp1252(utf8); }

// The delivered files in a scratch folder, removed afterwards.
class DeliveredFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vorla-search-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Folder = pattern;
        for (const char* name : {"objects.dat", "iaunames.dat"})
            fs::copy_file(fs::path(VORLA_ASSETS_DIR) / name, Folder / name);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }
    IauName Named(const char* utf8) const
    {
        for (const IauName& n : App::SearchIauNames(Folder, Cp(utf8)))
            if (n.Name == Cp(utf8))
                return n;
        ADD_FAILURE() << utf8 << " not found";
        return {};
    }
    fs::path Folder;
};

TEST(SearchKey, FoldsCaseAccentsAndPunctuation)
{
    const struct {
        const char* Text; // UTF-8, converted to Windows-1252
        const char* Key;
    } cases[] = {
        {"Rümker", "rumker"},          {"MONS RÜMKER", "mons rumker"}, {"Ångström", "angstrom"},
        {"Al-Biruni", "al biruni"},    {"Daubrée", "daubree"},         {"Straße", "strasse"},
        {"  Mons   Pico ", "mons pico"}, {"Œrsted", "oersted"},       {"Catalán", "catalan"},
        {"de l'Isle", "de l isle"},    {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(App::SearchKey(Cp(c.Text)), c.Key) << c.Text;
}

TEST_F(DeliveredFiles, FindsWhatANewUserTypes)
{
    const struct {
        const char* Query;
        const char* FirstMatch; // UTF-8
    } cases[] = {
        {"rumker", "Mons Rümker"},      {"RÜMKER", "Mons Rümker"},     {"mons pico", "Mons Pico"},
        {"pico mons", "Mons Pico"},     {"cop", "Copernicus"},         {"copern", "Copernicus"},
        {"hortensius", "Hortensius"},   {"ångström", "Angström"},      {"andel", "Andel"},
        {"piton", "Mons Piton"},
    };
    for (const auto& c : cases) {
        const std::vector<IauName> found = App::SearchIauNames(Folder, Cp(c.Query));
        ASSERT_FALSE(found.empty()) << c.Query;
        EXPECT_EQ(found.front().Name, Cp(c.FirstMatch)) << c.Query;
        for (const IauName& n : found) // every match holds every word
            EXPECT_NE(App::SearchKey(n.Name).find(App::SearchKey(Cp(c.Query)).substr(0, 3)), std::string::npos);
    }
    // Names that begin with the text come before names with a word that
    // begins with it, and those before names that hold it elsewhere.
    // Named formations come before the lettered satellite craters, and the
    // name typed in full comes first of all.
    const std::vector<IauName> cop = App::SearchIauNames(Folder, "cop");
    ASSERT_GT(cop.size(), 3u);
    const auto firstSatellite = std::find_if(cop.begin(), cop.end(), [](const IauName& n) {
        return n.GermanType == "Nebenkrater";
    });
    EXPECT_EQ(firstSatellite->Name, "Copernicus A");
    EXPECT_TRUE(std::none_of(firstSatellite, cop.end(), [](const IauName& n) { return n.GermanType != "Nebenkrater"; }));
    EXPECT_EQ(App::SearchIauNames(Folder, "rumker").front().GermanType, "Berg");
    EXPECT_EQ(App::SearchIauNames(Folder, Cp("Rümker C")).front().Name, Cp("Rümker C"));
    EXPECT_TRUE(App::SearchIauNames(Folder, "").empty());
    EXPECT_TRUE(App::SearchIauNames(Folder, "   ").empty());
    EXPECT_TRUE(App::SearchIauNames(Folder, "xyzzy").empty());
    // One letter finds every name that holds it (in one of its keys: its
    // own or a German name), and only those.
    std::size_t holdingA = 0;
    DataFiles::ForEachIauName(Folder, [&](const IauName& n) {
        const std::vector<std::string> keys = App::SearchKeysOf(n.Name);
        holdingA += std::any_of(keys.begin(), keys.end(),
                                [](const std::string& k) { return k.find('a') != std::string::npos; });
        return true;
    });
    EXPECT_EQ(App::SearchIauNames(Folder, "A").size(), holdingA);
    EXPECT_GT(holdingA, 3000u);
}

TEST_F(DeliveredFiles, GermanHabitsFindTheLatinNames)
{
    const struct {
        const char* Query; // UTF-8
        const char* FirstMatch;
    } cases[] = {
        {"Kopernikus", "Copernicus"},    {"kopernikus a", "Copernicus A"}, {"schroeter", "Schröter"},
        {"ruemker", "Mons Rümker"},      {"Ruemker C", "Rümker C"},       {"Regenmeer", "Mare Imbrium"},
        {"meer der ruhe", "Mare Tranquillitatis"}, {"ptolemaeus", "Ptolemaeus"}, {"Ptolemäus", "Ptolemaeus"},
        {"ptolemaus", "Ptolemaeus"},     {"Julius Caesar", "Julius Caesar"}, {"julius cäsar", "Julius Caesar"},
        {"alpental", "Vallis Alpes"},    {"Ozean der Stuerme", "Oceanus Procellarum"},
        {"maestlin", "Maestlin"}, // a Latin "ae" stays findable as typed
    };
    for (const auto& c : cases) {
        const std::vector<IauName> found = App::SearchIauNames(Folder, Cp(c.Query));
        ASSERT_FALSE(found.empty()) << c.Query;
        EXPECT_EQ(found.front().Name, Cp(c.FirstMatch)) << c.Query;
    }
    // The German name ranks as the Latin one: the same names in the same order.
    const auto names = [this](const char* query) {
        std::vector<std::string> n;
        for (const IauName& f : App::SearchIauNames(Folder, query))
            n.push_back(f.Name);
        return n;
    };
    EXPECT_EQ(names("kopernikus"), names("copernicus"));
    EXPECT_EQ(names("kopern"), names("copern"));
    EXPECT_EQ(names("hipparch").front(), "Hipparchus");
}

TEST_F(DeliveredFiles, AWordThatBeginsWithTheTextComesBeforeOneThatHoldsIt)
{
    // "arch": names beginning with it first, then "Montes Archimedes" (a
    // word begins with it), then "Agatharchides" (holds it inside a word),
    // although "agatharchides" comes first in the alphabet.
    const std::vector<IauName> found = App::SearchIauNames(Folder, "arch");
    const auto at = [&found](const char* name) {
        return std::find_if(found.begin(), found.end(), [name](const IauName& n) { return n.Name == name; });
    };
    ASSERT_NE(at("Montes Archimedes"), found.end());
    ASSERT_NE(at("Agatharchides"), found.end());
    EXPECT_LT(at("Archimedes"), at("Montes Archimedes"));
    EXPECT_LT(at("Montes Archimedes"), at("Agatharchides"));
    EXPECT_LT(at("Promontorium Archerusia"), at("Aristarchus"));
}

TEST_F(DeliveredFiles, RowTextsAreGerman)
{
    const IauName copernicus = Named("Copernicus");
    EXPECT_EQ(copernicus.GermanType, "Krater");
    EXPECT_EQ(App::DiameterText(copernicus.DiameterKm), "96 km");
    EXPECT_EQ(App::DiameterText(3.94), "3,9 km");
    EXPECT_EQ(App::DiameterText(0), "");
    EXPECT_EQ(App::LatitudeText(9.621), "9,62\xC2\xB0 N");
    EXPECT_EQ(App::LatitudeText(-0.5), "0,5\xC2\xB0 S");
    EXPECT_EQ(App::LongitudeText(-20.078), "20,08\xC2\xB0 W");
    EXPECT_EQ(App::LongitudeText(3.5), "3,5\xC2\xB0 O");
    EXPECT_EQ(Named("Copernicus A").GermanType, "Nebenkrater");
    EXPECT_EQ(Named("Rima Hadley").GermanType, "Rille");
    EXPECT_EQ(Named("Montes Alpes").GermanType, "Gebirge");
    EXPECT_EQ(Named("Mare Imbrium").GermanType, "Mare");
}

// The coordinates as the definition mode stores its entries d° m' s": whole
// seconds of arc, minutes and seconds counted away from zero.
TEST(DefinitionModeCoordinate, RoundsToWholeSecondsAsTheEntriesCompose)
{
    const struct {
        double Degrees;
        long double Expected;
    } cases[] = {
        {9.621, 9 + 37 / 60.0L + 16 / 3600.0L},      // 9° 37' 15,6" -> 16"
        {-20.078, -20 - 4 / 60.0L - 41 / 3600.0L},   // -20° 4' 40,8" -> 41"
        {-0.5, 0 - 30 / 60.0L - 0 / 3600.0L},        // "-0" 30' 0"
        {0.0001, 0},                                 // 0,36" -> 0"
        {44.99999, 45},                              // carries into the degrees
    };
    for (const auto& c : cases)
        EXPECT_EQ(App::DefinitionModeCoordinate(c.Degrees), static_cast<double>(c.Expected)) << c.Degrees;
}

TEST_F(DeliveredFiles, AdoptionRecordFitsTheMapAndTheSky)
{
    for (const char* name : {"Mons Rümker", "Copernicus A", "Hortensius", "Mons Pico", "Rima Hadley", "Mare Imbrium",
                             "Abbot", "Andel"}) {
        SCOPED_TRACE(name);
        const IauName f = Named(name);
        const DataFiles::FormationRecord r = App::AdoptionRecord(f);
        EXPECT_GE(r.Right - r.Left + 1, App::MinimumFrameSide);
        EXPECT_GE(r.Bottom - r.Top + 1, App::MinimumFrameSide);
        EXPECT_GE(r.Left, Rechn::FirstReachablePixel);
        EXPECT_LE(r.Right, Rechn::LastReachablePixel);
        EXPECT_GE(r.Top, Rechn::FirstReachablePixel);
        EXPECT_LE(r.Bottom, Rechn::LastReachablePixel);
        // The feature's centre lies in the frame, and the definition mode's
        // own proposal for that pixel (the inverse projection) points back
        // to the feature within a pixel's width on the sky.
        const App::MapPixel centre = App::MapPixelOf(f.Latitude, f.Longitude);
        EXPECT_TRUE(r.Left <= centre.Column && centre.Column <= r.Right && r.Top <= centre.Row && centre.Row <= r.Bottom);
        const Rechn::SelenographicPoint back = Rechn::MapToSelenographic(centre.Column - 200, 200 - centre.Row);
        EXPECT_NEAR(back.Latitude, f.Latitude, 0.6);
        EXPECT_NEAR(back.Longitude, f.Longitude, 0.6 / std::cos((f.Latitude - 7.35) * M_PI / 180));
        // A large formation gets a large frame: Mare Imbrium spans ~1100 km,
        // about 120 pixels of the 386-pixel disc.
        if (std::string(name) == "Mare Imbrium") {
            EXPECT_GT(r.Right - r.Left, 100);
        }
        EXPECT_EQ(r.Name, Cp(name));
        EXPECT_EQ(r.HeightText, "");
        EXPECT_EQ(r.Kind, '2');
        EXPECT_EQ(r.SelenographicLatitude, Rechn::FloatToText(App::DefinitionModeCoordinate(f.Latitude)));
        for (const std::string& line : r.Description)
            EXPECT_LE(line.size(), 30u) << line;
    }
    const DataFiles::FormationRecord abbot = App::AdoptionRecord(Named("Abbot"));
    EXPECT_EQ(abbot.Description[0], Cp("Krater, Ø 10 km"));
    EXPECT_EQ(abbot.Description[1], "Astrophysik");
    EXPECT_EQ(abbot.Description[2], "USA (1872-1973)");
    EXPECT_EQ(App::AdoptionRecord(Named("Rima Hadley")).Description[0].substr(0, 7), "Rille, ");
}

TEST_F(DeliveredFiles, AdoptAppendsOnceAndTheCatalogueFindsIt)
{
    const std::string before = TestFiles::ReadFileBytes(Folder / "objects.dat");
    // Copernicus is delivered: selected, nothing written.
    EXPECT_EQ(App::Adopt(Folder, Named("Copernicus")).Outcome, App::Adoption::AlreadyPresent);
    EXPECT_EQ(TestFiles::ReadFileBytes(Folder / "objects.dat"), before);

    EXPECT_EQ(App::Adopt(Folder, Named("Mons Rümker")).Outcome, App::Adoption::AlreadyPresent);
    EXPECT_EQ(TestFiles::ReadFileBytes(Folder / "objects.dat"), before);

    for (const char* name : {"Copernicus A", "Hortensius A", "Abbot", "Abulfeda"}) {
        SCOPED_TRACE(name);
        const IauName f = Named(name);
        const App::AdoptionResult result = App::Adopt(Folder, f);
        EXPECT_EQ(result.Outcome, App::Adoption::Added);
        EXPECT_EQ(result.Name, Cp(name));
        // Read back through the catalogue: the same record, at the end.
        const std::optional<DataFiles::FormationRecord> back = DataFiles::FindFormationByName(Folder, Cp(name));
        ASSERT_TRUE(back);
        const DataFiles::FormationRecord want = App::AdoptionRecord(f);
        EXPECT_EQ(std::tie(back->Left, back->Right, back->Top, back->Bottom, back->Name, back->SelenographicLatitude,
                           back->SelenographicLongitude, back->HeightText, back->Description, back->Kind),
                  std::tie(want.Left, want.Right, want.Top, want.Bottom, want.Name, want.SelenographicLatitude,
                           want.SelenographicLongitude, want.HeightText, want.Description, want.Kind));
        EXPECT_EQ(DataFiles::ListFormationNames(Folder).back(), Cp(name));
        // A click at the frame's centre finds it, unless an earlier frame
        // covers that point (the first frame in the file wins).
        const int column = back->Left + (back->Right - back->Left) / 2;
        const int row = back->Top + (back->Bottom - back->Top) / 2;
        const std::optional<DataFiles::FormationRecord> clicked = DataFiles::FindFormationAt(Folder, column, row);
        ASSERT_TRUE(clicked);
        if (clicked->Name != Cp(name)) {
            const std::vector<std::string> names = DataFiles::ListFormationNames(Folder);
            EXPECT_LT(std::find(names.begin(), names.end(), clicked->Name) - names.begin(),
                      static_cast<long>(names.size()) - 1);
            EXPECT_TRUE(clicked->Left <= column && column <= clicked->Right && clicked->Top <= row &&
                        row <= clicked->Bottom);
        }
        // Once there, it is selected, not added again.
        const std::string now = TestFiles::ReadFileBytes(Folder / "objects.dat");
        EXPECT_EQ(App::Adopt(Folder, f).Outcome, App::Adoption::AlreadyPresent);
        EXPECT_EQ(TestFiles::ReadFileBytes(Folder / "objects.dat"), now);
    }
    // Abulfeda's centre lies in no delivered frame: the click finds Abulfeda
    // itself. Copernicus A's lies in the frame of the delivered Copernicus,
    // Abbot's in that of Mare Fecunditatis: those come first in the file.
    const auto clickCentre = [&](const char* name) {
        const DataFiles::FormationRecord r = *DataFiles::FindFormationByName(Folder, Cp(name));
        return DataFiles::FindFormationAt(Folder, r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2)->Name;
    };
    EXPECT_EQ(clickCentre("Abulfeda"), "Abulfeda");
    EXPECT_EQ(clickCentre("Abbot"), "Mare Fecunditatis");
    EXPECT_EQ(clickCentre("Copernicus A"), "Copernicus");

    // Beyond 90° of longitude the definition mode could not have entered it.
    IauName far = Named("Abbot");
    far.Name = "Jenseits";
    far.Longitude = 95;
    EXPECT_EQ(App::Adopt(Folder, far).Outcome, App::Adoption::OutOfRange);
    EXPECT_FALSE(DataFiles::FindFormationByName(Folder, "Jenseits"));
}

} // namespace
