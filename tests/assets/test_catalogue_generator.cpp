// The catalogue generator's rules on small fixtures: frames on the map,
// narrowing of frames that would swallow later formations, description
// lines, ordering, and the reading of the research tables.
#include "tools/assets/FormationEntries.h"
#include "tools/assets/SourceTables.h"

#include "data/Cp1252.h"
#include "engine/MapGeometry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

using AssetTools::FormationSource;
using AssetTools::MapFrame;

// The map's disc centre lies at these selenographic coordinates.
constexpr double CentreLatitude = 7.35;
// These are the selenographic coordinates that land on pixel 200, 200, the disc centre that the
// frame tests below measure from.
constexpr double CentreLongitude = 6.33333333333333;

// Height, height kind, source and note default to empty. A row built with only the first five
// arguments therefore describes a formation without a height.
FormationSource Row(std::string name, std::string type, double lat, double lon, double diameterKm,
                    std::optional<int> height = std::nullopt, std::string kind = {},
                    std::string source = {}, std::string note = {})
{
    FormationSource f;
    f.Name = std::move(name);
    f.GermanType = std::move(type);
    f.Latitude = lat;
    f.Longitude = lon;
    f.DiameterKm = diameterKm;
    f.HeightM = height;
    f.HeightKind = std::move(kind);
    f.HeightSource = std::move(source);
    f.Note = std::move(note);
    return f;
}

// Both edges are inclusive, so a frame from 197 to 203 is 7 pixels wide.
int Width(const MapFrame& f) { return f.Right - f.Left + 1; }
int Height(const MapFrame& f) { return f.Bottom - f.Top + 1; }

TEST(FrameFor, SmallFormationAtTheDiscCentreGetsTheSmallestFrameRoundPixel200)
{
    // A 5 km formation covers less than a pixel, yet it still gets a 7 by 7 frame centred on its
    // pixel.
    const MapFrame f = AssetTools::FrameFor(CentreLatitude, CentreLongitude, 5.0);
    EXPECT_EQ(f.Left, 197);
    EXPECT_EQ(f.Right, 203);
    EXPECT_EQ(f.Top, 197);
    EXPECT_EQ(f.Bottom, 203);
}

TEST(FrameFor, HoldsTheOutlineOfALargeCrater)
{
    // 300 km across at the disc centre: 300 / 2 / 1737.4 rad = 4.95°,
    // 193 sin(4.95°) = 16.6 pixels on each side.
    const MapFrame f = AssetTools::FrameFor(CentreLatitude, CentreLongitude, 300.0);
    // The 16.6 pixels worked out above come out as 17 on each side.
    EXPECT_EQ(f.Left, 200 - 17);
    EXPECT_EQ(f.Right, 200 + 17);
    EXPECT_EQ(f.Top, 200 - 17);
    EXPECT_EQ(f.Bottom, 200 + 17);
}

TEST(FrameFor, NorthIsUpAndEastIsRight)
{
    // A larger latitude gives smaller row numbers, and a larger longitude gives larger column
    // numbers.
    const MapFrame north = AssetTools::FrameFor(CentreLatitude + 30.0, CentreLongitude, 10.0);
    const MapFrame east = AssetTools::FrameFor(CentreLatitude, CentreLongitude + 30.0, 10.0);
    EXPECT_LT(north.Bottom, 200);
    EXPECT_GT(east.Left, 200);
}

TEST(FrameFor, OutlineBeyondTheLimbIsLaidOntoTheLimb)
{
    // 1000 km across, 80° west of the map's centre: half of it lies behind
    // the limb; the frame ends at the limb's pixel and stays on the map.
    const MapFrame f = AssetTools::FrameFor(CentreLatitude, CentreLongitude - 80.0, 1000.0);
    // 193 is the disc radius in pixels, so column 7 is the western limb.
    EXPECT_EQ(f.Left, 200 - 193);
    // The frame must be wider than the smallest 7-pixel frame, so the part that lies in front of
    // the limb is kept.
    EXPECT_GT(f.Right, f.Left + 6);
    EXPECT_GE(f.Top, 0);
    EXPECT_LE(f.Bottom, 400);
}

TEST(FrameFor, NarrowFormationIsWidenedRoundItsCentre)
{
    // Near the limb a 20 km crater is a pixel wide but a few high.
    const MapFrame f = AssetTools::FrameFor(CentreLatitude, CentreLongitude + 85.0, 20.0);
    // With a width of exactly 7 and a left edge at column minus 3, the widening is symmetric
    // around the centre pixel.
    const AssetTools::MapPixel centre = AssetTools::PixelOf(CentreLatitude, CentreLongitude + 85.0);
    EXPECT_EQ(Width(f), 7);
    EXPECT_EQ(f.Left, centre.Column - 3);
    // Only the width is foreshortened near the east limb, so the height may already be larger than
    // 7.
    EXPECT_GE(Height(f), 7);
}

TEST(CatalogueFrames, RangeFrameIsNarrowedSoThatALaterCraterKeepsItsCentre)
{
    // A range 400 km long whose frame would hold the centre of a crater
    // listed after it, 100 km to its east.
    const std::vector<FormationSource> rows = {
        Row("Montes Fixture", "Gebirge", CentreLatitude, CentreLongitude, 400.0),
        Row("Fixture", "Krater", CentreLatitude, CentreLongitude + 3.3, 20.0),
    };
    // These preconditions ensure the range's own frame covers the crater's centre column; without
    // them the narrowing test would prove nothing.
    const MapFrame wide = AssetTools::FrameFor(rows[0].Latitude, rows[0].Longitude, rows[0].DiameterKm);
    const AssetTools::MapPixel crater = AssetTools::PixelOf(rows[1].Latitude, rows[1].Longitude);
    ASSERT_LE(wide.Left, crater.Column);
    ASSERT_GE(wide.Right, crater.Column);

    // CatalogueFrames returns one frame per row, in the order of the rows.
    const std::vector<MapFrame> frames = AssetTools::CatalogueFrames(rows);
    const MapFrame& range = frames[0];
    EXPECT_LT(range.Right, crater.Column) << "the crater's centre is no longer in the range's frame";
    // Because the cut is even on both sides, the range's centre stays at column 200.
    EXPECT_EQ(range.Right - 200, 200 - range.Left) << "narrowed evenly round the range's centre";
    EXPECT_EQ(range.Top, wide.Top) << "the other axis is kept";
    EXPECT_EQ(range.Bottom, wide.Bottom);
    const MapFrame& own = frames[1];
    const MapFrame alone = AssetTools::FrameFor(rows[1].Latitude, rows[1].Longitude, rows[1].DiameterKm);
    EXPECT_EQ(own.Left, alone.Left);
    EXPECT_EQ(own.Right, alone.Right);
}

TEST(CatalogueFrames, CloseNeighboursKeepTheSmallestFrame)
{
    // Centres two pixels apart: neither frame goes below 7 x 7, the earlier
    // one is cut on the side towards the later centre only where 7 pixels stay.
    const std::vector<FormationSource> rows = {
        Row("Mons A", "Berg", CentreLatitude, CentreLongitude, 10.0),
        Row("Mons B", "Berg", CentreLatitude, CentreLongitude + 0.6, 10.0),
    };
    // A 0.6° step east is about two pixels, which lies inside the earlier 7-pixel frame.
    const std::vector<MapFrame> frames = AssetTools::CatalogueFrames(rows);
    for (const MapFrame& f : frames) {
        EXPECT_GE(Width(f), 7);
        EXPECT_GE(Height(f), 7);
    }
    // Any cut towards the later centre would take the earlier frame below 7 pixels, so it stays at
    // its smallest frame, from 197 to 203.
    EXPECT_EQ(frames[0].Left, 197);
}

TEST(CatalogueFrames, LaterFrameIsNeverNarrowedForAnEarlierOne)
{
    // The earlier record wins a click anyway; the later keeps its full frame.
    const std::vector<FormationSource> rows = {
        Row("Small", "Krater", CentreLatitude, CentreLongitude + 3.3, 20.0),
        Row("Mare Fixture", "Mare", CentreLatitude, CentreLongitude, 400.0),
    };
    // The larger mare comes second, so its frame covers the earlier crater's centre and stays
    // uncut.
    const std::vector<MapFrame> frames = AssetTools::CatalogueFrames(rows);
    const MapFrame alone = AssetTools::FrameFor(CentreLatitude, CentreLongitude, 400.0);
    EXPECT_EQ(frames[1].Left, alone.Left);
    EXPECT_EQ(frames[1].Right, alone.Right);
    EXPECT_EQ(frames[1].Top, alone.Top);
    EXPECT_EQ(frames[1].Bottom, alone.Bottom);
}

TEST(DescriptionFor, LinesForEachKindOfFormation)
{
    // Line one gives the type with a rounded size: a diameter (Ø) for round formations, a length
    // ("lang") for ranges, scarps and rilles, and an extent ("Ausdehnung") for the cape. Line two
    // gives the height or depth, or says there is none. Line three comes from the source or the
    // note. The rille's depth kind becomes "Rillentiefe", and the weak-source note overrides the
    // source line.
    const struct {
        FormationSource Row;
        std::array<std::string, 3> Lines;
    } cases[] = {
        {Row("Tycho", "Krater", -43.3, -11.22, 85.3, 4700, "Kratertiefe",
             "Margot et al. 1999, JGR 104 (Earth-based radar), as cited in en.wikipedia.org"),
         {"Krater, Ø 85 km", "Tiefe 4700 m (Kratertiefe)", "Radarmessung (Margot 1999)"}},
        {Row("Atlas", "Krater", 46.74, 44.38, 88.1, 2424, "Kratertiefe",
             "Wu, Wang, Werner, Prieur & Xiao 2022, GRL 49"),
         {"Krater, Ø 88 km", "Tiefe 2424 m (Kratertiefe)", "Tiefe aus LOLA (Wu 2022)"}},
        {Row("Mons Wolff", "Berg", 16.88, -6.8, 32.9, 3500, "Gipfelhöhe über Umgebung",
             "older revision of en.wikipedia.org/wiki/List_of_mountains_on_the_Moon",
             "single, weakly sourced value"),
         {"Berg, Ø 33 km", "Gipfel 3500 m über Umgebung", "Höhe nur schwach belegt"}},
        {Row("Montes Jura", "Gebirge", 47.49, -36.11, 420.8, 3800, "Gipfelhöhe über Umgebung",
             "Rükl, Atlas of the Moon p. 46 (as cited in en.wikipedia.org/wiki/Montes_Jura)"),
         {"Gebirge, 421 km lang", "Gipfel 3800 m über Umgebung", "Quelle: Rükl, Mondatlas"}},
        {Row("Rupes Altai", "Steilstufe", -24.32, 23.12, 545.2, 1000, "Gipfelhöhe über Umgebung",
             "en.wikipedia.org/wiki/Rupes_Altai (refs Rükl 1991, Westfall 2000)"),
         {"Steilstufe, 545 km lang", "Stufe 1000 m über Umgebung", "Quelle: Wikipedia"}},
        {Row("Rima Hadley", "Rille", 25.72, 3.15, 116.1, 200, "Kratertiefe", "NASA Goddard 2014"),
         {"Rille, 116 km lang", "Tiefe 200 m (Rillentiefe)", "Rille etwa 1 km breit"}},
        {Row("Promontorium Heraclides", "Kap", 40.6, -34.1, 50.0),
         {"Kap, Ausdehnung 50 km", "ohne Höhenangabe", ""}},
        {Row("Wargentin", "Krater", -49.53, -60.44, 84.7),
         {"Krater, Ø 85 km", "ohne Höhenangabe", "bis zum Rand mit Lava gefüllt"}},
        {Row("Oceanus Procellarum", "Mare", 20.67, -56.68, 2592.2),
         {"Ozean, Ø 2592 km", "Ebene ohne Höhenangabe", ""}},
        {Row("Sinus Iridum", "Bucht", 45.01, -31.67, 249.3),
         {"Bucht, Ø 249 km", "Ebene ohne Höhenangabe", ""}},
    };
    // SCOPED_TRACE names the formation, so a failing case can be identified.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Row.Name);
        EXPECT_EQ(AssetTools::DescriptionFor(c.Row), c.Lines);
    }
}

TEST(DescriptionFor, RefusesWhatItCannotDescribe)
{
    // A height without a known source would need an invented line.
    EXPECT_THROW(AssetTools::DescriptionFor(
                     Row("Nameless", "Krater", 0, 0, 10, 500, "Kratertiefe", "a private letter")),
                 std::runtime_error);
    // An unknown height kind ("Wallhöhe") is refused even when its source is a known one. GroupOf
    // refuses a type it has no group for.
    EXPECT_THROW(AssetTools::DescriptionFor(Row("Nameless", "Krater", 0, 0, 10, 500, "Wallhöhe", "Wu, Wang")),
                 std::runtime_error);
    EXPECT_THROW(AssetTools::GroupOf("Vulkan"), std::runtime_error);
}

TEST(RecordFor, WritesWindows1252TextsAndGermanCoordinates)
{
    // The record stores the name in Windows-1252, so ü becomes the single byte 0xFC. Coordinates
    // are written with a decimal comma.
    const FormationSource row = Row("Mons Rümker", "Kuppe", 40.76, -58.38, 73.2, 1100, "Gipfelhöhe über Umgebung",
                                    "Wöhler, Lena & Pau 2007");
    // The first and last values of the frame come back as Left and Bottom, so the frame is copied
    // into the record as given.
    const MapFrame frame{10, 20, 30, 40};
    const DataFiles::FormationRecord r = AssetTools::RecordFor(row, frame);
    EXPECT_EQ(r.Name, "Mons R\xFCmker");
    EXPECT_EQ(r.SelenographicLatitude, "40,76");
    EXPECT_EQ(r.SelenographicLongitude, "-58,38");
    EXPECT_EQ(r.HeightText, "1100");
    EXPECT_EQ(r.Kind, '1');
    EXPECT_EQ(r.Description[1], "Gipfel 1100 m \xFC" "ber Umgebung");
    EXPECT_EQ(r.Left, 10);
    EXPECT_EQ(r.Bottom, 40);
    // Kind is '1' for the row with a height and '0' for the valley without one.
    EXPECT_EQ(AssetTools::RecordFor(Row("Vallis Alpes", "Tal", 49.21, 3.63, 155.4), frame).Kind, '0');
}

TEST(InCatalogueOrder, GroupsThenFoldedAlphabet)
{
    // The expected order puts the mountains, the range and the scarp first, then the craters, then
    // the mare and last the bay. Within a group the rows are sorted by the folded key that
    // AlphabeticalKey shows below.
    std::vector<FormationSource> rows = {
        Row("Sinus Medii", "Bucht", 0, 0, 1),   Row("Tycho", "Krater", 0, 0, 1),
        Row("Mösting", "Krater", 0, 0, 1),      Row("Rupes Recta", "Steilstufe", 0, 0, 1),
        Row("Moretus", "Krater", 0, 0, 1),      Row("Mons Pico", "Berg", 0, 0, 1),
        Row("Mare Nubium", "Mare", 0, 0, 1),    Row("Montes Alpes", "Gebirge", 0, 0, 1),
        Row("Mons Ampère", "Berg", 0, 0, 1),
    };
    std::vector<std::string> order;
    for (const FormationSource& f : AssetTools::InCatalogueOrder(rows))
        order.push_back(f.Name);
    EXPECT_EQ(order, (std::vector<std::string>{"Mons Ampère", "Mons Pico", "Montes Alpes", "Rupes Recta",
                                               "Moretus", "Mösting", "Tycho", "Mare Nubium", "Sinus Medii"}));
    // The key is the name in lower case with its diacritics replaced by plain letters.
    EXPECT_EQ(AssetTools::AlphabeticalKey("Vallis Schröteri"), "vallis schroteri");
}

TEST(SourceTables, ReadColumnsByNameAndReportBadNumbers)
{
    // The process id keeps parallel test runs from sharing one folder.
    const std::string folder = "/tmp/vorla-tables-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    const std::filesystem::path good = folder + "/places.tsv";
    // The columns are found by their header name, not by position. The unused "source" column and
    // the blank last line give no extra place.
    std::ofstream(good, std::ios::binary) << "lat\tname\tlon\tsource\n50.5\tOrt A\t-7.25\tx\n\n";
    const std::vector<AssetTools::PlaceSource> places = AssetTools::ReadPlaceTable(good);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].Name, "Ort A");
    EXPECT_EQ(places[0].Latitude, 50.5);
    EXPECT_EQ(places[0].Longitude, -7.25);

    const std::filesystem::path bad = folder + "/bad.tsv";
    // A decimal comma is refused, and the error message names the file it came from.
    std::ofstream(bad, std::ios::binary) << "name\tlat\tlon\nOrt B\t50,5\t7\n";
    try {
        AssetTools::ReadPlaceTable(bad);
        ADD_FAILURE() << "a decimal comma in the table must be refused";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("bad.tsv"), std::string::npos) << error.what();
    }
    const std::filesystem::path missing = folder + "/missing.tsv";
    // A missing "lon" column throws, and so does a file that does not exist.
    std::ofstream(missing, std::ios::binary) << "name\tlat\nOrt C\t1\n";
    EXPECT_THROW(AssetTools::ReadPlaceTable(missing), std::runtime_error) << "no column lon";
    EXPECT_THROW(AssetTools::ReadPlaceTable(folder + "/none.tsv"), std::runtime_error);
    std::filesystem::remove_all(folder);
}

} // namespace
