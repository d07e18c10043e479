// The delivered data files in assets/ (objects.dat, places.dat, vorla.ini),
// read back through the program's own data layer and compared with the
// research tables in assets/src/ they are made from.
#include "tools/assets/CatalogueFiles.h"
#include "data/Cp1252.h"
#include "tools/assets/FormationEntries.h"
#include "data/Formations.h"
#include "engine/MapGeometry.h"
#include "engine/NumberText.h"
#include "data/Places.h"
#include "data/Settings.h"
#include "tools/assets/SourceTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {

const std::filesystem::path Assets = ASSETS_DIR;

std::string FileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The lines of a file that must end every line with CR LF.
std::vector<std::string> CrLfLines(const std::filesystem::path& file)
{
    const std::string bytes = FileBytes(file);
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < bytes.size()) {
        const std::string::size_type end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << file << ": last line without CR LF";
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    for (const std::string& line : lines)
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << file << ": bare CR or LF in '" << line << "'";
    return lines;
}

// Every record of objects.dat, in file order, through the data layer.
std::vector<DataFiles::FormationRecord> DeliveredRecords()
{
    std::vector<DataFiles::FormationRecord> records;
    for (const std::string& name : DataFiles::ListFormationNames(Assets)) {
        const std::optional<DataFiles::FormationRecord> record = DataFiles::FindFormationByName(Assets, name);
        EXPECT_TRUE(record.has_value()) << name;
        if (record)
            records.push_back(*record);
    }
    return records;
}

// The table rows by their name in Windows-1252, as objects.dat holds it.
std::map<std::string, AssetTools::FormationSource> TableByName()
{
    std::map<std::string, AssetTools::FormationSource> rows;
    for (const AssetTools::FormationSource& row : AssetTools::ReadFormationTable(Assets / "src/formations.tsv"))
        rows.emplace(DataFiles::Utf8ToCp1252(row.Name), row);
    return rows;
}

bool Contains(const DataFiles::FormationRecord& r, int column, int row)
{
    return r.Left <= column && column <= r.Right && r.Top <= row && row <= r.Bottom;
}

// The map pixel at a selenographic position (the test's own rounding).
std::pair<int, int> CentrePixel(double latitude, double longitude)
{
    const Rechn::MapOffset offset = Rechn::SelenographicToMap(latitude, longitude);
    return {int(std::floor(200.0 + offset.X + 0.5)), int(std::floor(200.0 - offset.Y + 0.5))};
}

// An ordering key written here independently: German umlauts and accents
// fold to their base letter, case is ignored.
std::string FoldedName(const std::string& cp1252)
{
    std::string key;
    for (unsigned char c : cp1252) {
        switch (c) {
        case 0xE4: case 0xC4: case 0xE0: case 0xE1: key += 'a'; break;
        case 0xF6: case 0xD6: key += 'o'; break;
        case 0xFC: case 0xDC: key += 'u'; break;
        case 0xE8: case 0xE9: case 0xEA: key += 'e'; break;
        case 0xDF: key += "ss"; break;
        default: key += char(std::tolower(c));
        }
    }
    return key;
}

TEST(DeliveredObjects, HoldsEveryFormationOfTheTableOnce)
{
    const std::vector<DataFiles::FormationRecord> records = DeliveredRecords();
    const std::map<std::string, AssetTools::FormationSource> table = TableByName();
    ASSERT_EQ(records.size(), table.size());
    std::set<std::string> names;
    for (const DataFiles::FormationRecord& r : records) {
        EXPECT_TRUE(names.insert(r.Name).second) << "twice: " << r.Name;
        EXPECT_TRUE(table.count(r.Name)) << "not in the table: " << r.Name;
    }
}

TEST(DeliveredObjects, IsWindows1252WithCrLfAndTwelveLinesARecord)
{
    const std::vector<std::string> lines = CrLfLines(Assets / "objects.dat");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.size() % 12, 0u) << "no blank line after the last record";
    EXPECT_EQ(lines.size() / 12, DataFiles::ListFormationNames(Assets).size());
    const std::string bytes = FileBytes(Assets / "objects.dat");
    EXPECT_NE(bytes.find("\r\nMons R\xFCmker\r\n"), std::string::npos) << "umlaut as one Windows-1252 byte";
    EXPECT_NE(bytes.find("\r\nM\xF6sting\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("\xC3"), std::string::npos) << "no UTF-8 sequences";
}

TEST(DeliveredObjects, RecordsAgreeWithTheTable)
{
    const std::map<std::string, AssetTools::FormationSource> table = TableByName();
    for (const DataFiles::FormationRecord& r : DeliveredRecords()) {
        SCOPED_TRACE(r.Name);
        const auto row = table.find(r.Name);
        ASSERT_NE(row, table.end());
        // Coordinates: German floats (decimal comma) of the rounded degrees.
        EXPECT_EQ(r.SelenographicLatitude.find('.'), std::string::npos);
        EXPECT_NEAR(Rechn::TextToFloat(r.SelenographicLatitude), row->second.Latitude, 0.005);
        EXPECT_NEAR(Rechn::TextToFloat(r.SelenographicLongitude), row->second.Longitude, 0.005);
        // Kind '1' exactly when a sourced height is given, as whole metres.
        if (row->second.HeightM) {
            EXPECT_EQ(r.Kind, '1');
            EXPECT_TRUE(Rechn::IsWholeNumberText(r.HeightText)) << r.HeightText;
            EXPECT_EQ(r.HeightText, std::to_string(*row->second.HeightM));
        } else {
            EXPECT_EQ(r.Kind, '0');
            EXPECT_EQ(r.HeightText, "");
        }
        for (const std::string& line : r.Description) {
            EXPECT_LE(line.size(), 30u) << "'" << DataFiles::Cp1252ToUtf8(line) << "'";
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
        }
        EXPECT_FALSE(r.Description[0].empty());
        EXPECT_FALSE(r.Description[1].empty());
    }
}

TEST(DeliveredObjects, FramesFitTheMapAndCanBeHit)
{
    for (const DataFiles::FormationRecord& r : DeliveredRecords()) {
        SCOPED_TRACE(r.Name);
        for (const int value : {r.Left, r.Right, r.Top, r.Bottom}) {
            EXPECT_GE(value, 0);
            EXPECT_LE(value, 400);
        }
        EXPECT_LE(r.Left, r.Right);
        EXPECT_LE(r.Top, r.Bottom);
        EXPECT_GE(r.Right - r.Left + 1, 7) << "pixels wide";
        EXPECT_GE(r.Bottom - r.Top + 1, 7) << "pixels high";
        // The frame lies on the lunar disc's square (the disc's radius is 193).
        EXPECT_GE(r.Left, 200 - 194);
        EXPECT_LE(r.Right, 200 + 194);
        EXPECT_GE(r.Top, 200 - 194);
        EXPECT_LE(r.Bottom, 200 + 194);
    }
}

TEST(DeliveredObjects, FrameCentresMapBackToTheFormation)
{
    // The selection marker sits at the frame's centre. For formations up to
    // 1000 km across it maps back (MapToSelenographic) to within 2° of the
    // catalogued position; the two largest plains (Mare Frigoris, Oceanus
    // Procellarum) reach the limb or are strongly foreshortened, so their
    // frames only have to hold their centre.
    const std::map<std::string, AssetTools::FormationSource> table = TableByName();
    int compared = 0;
    for (const DataFiles::FormationRecord& r : DeliveredRecords()) {
        SCOPED_TRACE(r.Name);
        const AssetTools::FormationSource& row = table.at(r.Name);
        const auto [column, pixelRow] = CentrePixel(row.Latitude, row.Longitude);
        EXPECT_TRUE(Contains(r, column, pixelRow)) << "frame misses the formation's centre";
        if (row.DiameterKm > 1000.0)
            continue;
        const double x = r.Left + (r.Right - r.Left) / 2 - 200.0;
        const double y = 200.0 - (r.Top + (r.Bottom - r.Top) / 2);
        const Rechn::SelenographicPoint back = Rechn::MapToSelenographic(x, y);
        EXPECT_NEAR(back.Latitude, row.Latitude, 2.0);
        EXPECT_NEAR(back.Longitude, row.Longitude, 2.0);
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

TEST(DeliveredObjects, EveryFormationCanBeClickedOnTheMap)
{
    // FindFormationAt takes the first record whose frame holds the point.
    // Every formation owns some pixel of its frame, and a click on its
    // centre selects it unless a formation listed earlier has its centre
    // within a few pixels (close neighbours such as Mons Hadley and Mons
    // Hadley Delta, whose smallest frames overlap).
    const std::vector<DataFiles::FormationRecord> records = DeliveredRecords();
    const std::map<std::string, AssetTools::FormationSource> table = TableByName();
    auto firstAt = [&](int column, int row) -> const DataFiles::FormationRecord* {
        for (const DataFiles::FormationRecord& r : records)
            if (Contains(r, column, row))
                return &r;
        return nullptr;
    };
    for (const DataFiles::FormationRecord& r : records) {
        SCOPED_TRACE(r.Name);
        bool owned = false;
        for (int row = r.Top; row <= r.Bottom && !owned; ++row)
            for (int column = r.Left; column <= r.Right && !owned; ++column)
                owned = firstAt(column, row) == &r;
        EXPECT_TRUE(owned) << "hidden under frames listed before it";

        const AssetTools::FormationSource& own = table.at(r.Name);
        const auto [column, row] = CentrePixel(own.Latitude, own.Longitude);
        const DataFiles::FormationRecord* hit = firstAt(column, row);
        ASSERT_NE(hit, nullptr);
        if (hit != &r) {
            const AssetTools::FormationSource& other = table.at(hit->Name);
            const auto [otherColumn, otherRow] = CentrePixel(other.Latitude, other.Longitude);
            EXPECT_LE(std::max(std::abs(otherColumn - column), std::abs(otherRow - row)), 4)
                << "a click on the centre selects " << hit->Name;
        }
    }
    // The data layer's own lookup agrees for a well separated crater.
    const std::optional<DataFiles::FormationRecord> tycho = DataFiles::FindFormationByName(Assets, "Tycho");
    ASSERT_TRUE(tycho.has_value());
    const auto [tychoColumn, tychoRow] = CentrePixel(-43.30, -11.22);
    const std::optional<DataFiles::FormationRecord> clicked = DataFiles::FindFormationAt(Assets, tychoColumn, tychoRow);
    ASSERT_TRUE(clicked.has_value());
    EXPECT_EQ(clicked->Name, "Tycho");
}

TEST(DeliveredObjects, FileOrderGroupsByKindThenAlphabetically)
{
    // "Objektliste nach Art sortieren" shows the file order: mountains,
    // ranges (Montes, Rupes, Promontorium, Vallis, Rima), craters, then the
    // plains (Mare, Oceanus, Sinus, Lacus, Palus).
    const std::map<std::string, int> groupOfType = {
        {"Berg", 0},       {"Kuppe", 0}, {"Gebirge", 1}, {"Steilstufe", 1}, {"Kap", 1}, {"Tal", 1},
        {"Rille", 1},      {"Krater", 2}, {"Mare", 3},   {"Bucht", 3},      {"See", 3}, {"Sumpf", 3},
    };
    const std::map<std::string, AssetTools::FormationSource> table = TableByName();
    const std::vector<std::string> names = DataFiles::ListFormationNames(Assets);
    ASSERT_FALSE(names.empty());
    std::set<int> groupsSeen;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int group = groupOfType.at(table.at(names[i]).GermanType);
        groupsSeen.insert(group);
        if (i == 0)
            continue;
        const int previous = groupOfType.at(table.at(names[i - 1]).GermanType);
        EXPECT_LE(previous, group) << names[i - 1] << " before " << names[i];
        if (previous == group) {
            EXPECT_LT(FoldedName(names[i - 1]), FoldedName(names[i])) << names[i - 1] << " before " << names[i];
        }
    }
    EXPECT_EQ(groupsSeen.size(), 4u);
    EXPECT_EQ(names.front().rfind("Mons ", 0), 0u);
    // Umlauts sort with their base letter: Mösting among the M craters.
    const auto at = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    EXPECT_LT(at("Moretus"), at("M\xF6sting"));
    EXPECT_LT(at("M\xF6sting"), at("Petavius"));
}

TEST(DeliveredPlaces, ListEveryPlaceOfTheTableWithGermanCoordinates)
{
    const std::vector<AssetTools::PlaceSource> table = AssetTools::ReadPlaceTable(Assets / "src/places.tsv");
    const std::vector<std::string> names = DataFiles::ListPlaceNames(Assets);
    ASSERT_EQ(names.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].Name);
        EXPECT_EQ(names[i], DataFiles::Utf8ToCp1252(table[i].Name));
        const std::optional<DataFiles::PlaceCoordinates> place = DataFiles::FindPlace(Assets, names[i]);
        ASSERT_TRUE(place.has_value());
        EXPECT_EQ(place->LatitudeText.find('.'), std::string::npos);
        EXPECT_DOUBLE_EQ(Rechn::TextToFloat(place->LatitudeText), table[i].Latitude);
        EXPECT_DOUBLE_EQ(Rechn::TextToFloat(place->LongitudeText), table[i].Longitude);
    }
    EXPECT_EQ(CrLfLines(Assets / "places.dat").size(), 3 * table.size());
    EXPECT_NE(FileBytes(Assets / "places.dat").find("\r\nN\xFCrnberg\r\n49,4542\r\n11,0775\r\n"), std::string::npos);
}

TEST(DeliveredSettings, StartByKindAtAPlaceOfTheCatalogue)
{
    EXPECT_EQ(DataFiles::ReadSortMode(Assets), DataFiles::SortMode::ByKind);
    Rechn::ObservationContext context;
    DataFiles::PlaceTexts texts;
    DataFiles::ReadCurrentPlace(Assets, context, texts);
    EXPECT_EQ(context.PlaceName, AssetTools::DefaultPlace);
    const std::optional<DataFiles::PlaceCoordinates> place
        = DataFiles::FindPlace(Assets, DataFiles::Utf8ToCp1252(context.PlaceName));
    ASSERT_TRUE(place.has_value()) << "the settings' place is one of places.dat";
    EXPECT_EQ(texts.LatitudeText, place->LatitudeText);
    EXPECT_EQ(texts.LongitudeText, place->LongitudeText);
    EXPECT_DOUBLE_EQ(context.Latitude, Rechn::TextToFloat(place->LatitudeText));
    EXPECT_DOUBLE_EQ(context.Longitude, Rechn::TextToFloat(place->LongitudeText));
    const std::vector<std::string> lines = CrLfLines(Assets / "vorla.ini");
    EXPECT_EQ(lines, (std::vector<std::string>{"Art", DataFiles::Utf8ToCp1252(AssetTools::DefaultPlace),
                                               place->LatitudeText, place->LongitudeText}));
}

TEST(Regeneration, CommittedDataFilesAreWhatTheGeneratorWrites)
{
    const std::filesystem::path scratch
        = std::filesystem::temp_directory_path() / ("vorla-catalogues-" + std::to_string(::getpid()));
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    AssetTools::WriteDeliveredCatalogues(Assets / "src", scratch);
    for (const char* file : {"objects.dat", "places.dat", "vorla.ini"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(FileBytes(scratch / file), FileBytes(Assets / file))
            << "run the build target 'assets' and commit the result";
    }
    // Writing again over the earlier files gives the same files (the
    // catalogues are replaced, not appended to).
    AssetTools::WriteDeliveredCatalogues(Assets / "src", scratch);
    EXPECT_EQ(FileBytes(scratch / "objects.dat"), FileBytes(Assets / "objects.dat"));
    EXPECT_EQ(FileBytes(scratch / "places.dat"), FileBytes(Assets / "places.dat"));
    std::filesystem::remove_all(scratch);
}

} // namespace
