// The place dialog's rules (app/ObservationPlace.h) on a scratch folder,
// the map's proposal for a drawn frame (app/MapPick.h) and the planner's
// header lines (app/PlannerTexts.h).
#include "app/MapPick.h"
#include "app/ObservationPlace.h"
#include "app/PlannerTexts.h"

#include "tests/common/FileBytes.h"
#include "tests/common/TestContexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>

namespace fs = std::filesystem;
using TestFiles::ReadFileBytes;
using TestFiles::WriteFileBytes;

namespace {

// The settings file as each test starts with it: a first line the place functions keep as it is,
// then the current place's name, latitude and longitude, each ended by CR LF and written with a
// decimal comma. The place list's third entry, "Kaputt", writes its latitude with a point instead,
// which the tests below expect to throw on.
const std::string Settings = "Art\r\nLeipzig\r\n51,3333333333333\r\n12,3833333333333\r\n";
// Köln in Windows-1252, its latitude with a trailing zero no reformatting keeps.
const std::string Places = "Leipzig\r\n51,3333333333333\r\n12,3833333333333\r\n"
                           "K\xF6ln\r\n50,93750\r\n6,96\r\n"
                           "Kaputt\r\n50.9\r\n6,96\r\n";

// Each test gets its own folder from mkdtemp, so no two tests share files. The listener records
// every notification's change mask in told, which the tests compare against PlaceChange.
class PlaceFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vorla-place-XXXXXX").string();
        // mkdtemp replaces the Xs in the buffer itself and returns null on failure; the ASSERT
        // stops the test before anything is written to a folder that does not exist.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Folder = pattern;
        ASSERT_TRUE(WriteFileBytes(Folder / "vorla.ini", Settings));
        ASSERT_TRUE(WriteFileBytes(Folder / "places.dat", Places));
        // Subscribed before the test body runs, so told also holds the notification from a load
        // inside the test.
        observation.Subscribe([this](unsigned changes) { told.push_back(changes); });
    }
    void TearDown() override
    {
        // The error_code overload keeps TearDown from throwing when the folder cannot be removed.
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }

    fs::path Folder;
    App::Observation observation;
    std::vector<unsigned> told;
};

constexpr unsigned PlaceChange = static_cast<unsigned>(App::ObservationChange::Place);

TEST_F(PlaceFolder, LoadingTellsOnlyAChangedPlace)
{
    // A fresh Observation has an empty place name, so loading Leipzig is a change and tells the
    // listener once.
    const App::PlaceOnShow shown = App::LoadCurrentPlace(observation, Folder);
    EXPECT_EQ(shown.Name, "Leipzig");
    EXPECT_DOUBLE_EQ(shown.Latitude, 51.3333333333333);
    EXPECT_EQ(shown.Texts.LongitudeText, "12,3833333333333");
    EXPECT_EQ(observation.Context().PlaceName, "Leipzig");
    EXPECT_EQ(told, std::vector<unsigned>{PlaceChange});
    // The dialog opens again: vorla.ini still holds the same place.
    App::LoadCurrentPlace(observation, Folder);
    // The same place loaded again tells nobody: told still holds the one notification from the
    // first load.
    EXPECT_EQ(told.size(), 1U);
}

TEST_F(PlaceFolder, ABadCurrentPlaceChangesNothing)
{
    // The latitude "50.5" uses a point. The throw must come before the observation is set or any
    // listener told.
    ASSERT_TRUE(WriteFileBytes(Folder / "vorla.ini", "Art\r\nIrgendwo\r\n50.5\r\n6\r\n"));
    EXPECT_THROW(App::LoadCurrentPlace(observation, Folder), std::exception);
    EXPECT_EQ(observation.Context().PlaceName, "");
    EXPECT_TRUE(told.empty());
}

TEST_F(PlaceFolder, FindingAPlaceConvertsBothCoordinatesOrNothing)
{
    // The name is given in UTF-8 and found in the Windows-1252 list; the coordinates are
    // converted, while the texts stay as stored, trailing zero included.
    const std::optional<App::PlaceOnShow> koeln = App::FindPlaceOnShow(Folder, "Köln");
    ASSERT_TRUE(koeln);
    EXPECT_EQ(koeln->Name, "Köln");
    EXPECT_DOUBLE_EQ(koeln->Latitude, 50.9375);
    EXPECT_DOUBLE_EQ(koeln->Longitude, 6.96);
    EXPECT_EQ(koeln->Texts.LatitudeText, "50,93750");
    EXPECT_FALSE(App::FindPlaceOnShow(Folder, "Sydney"));
    // "Kaputt" is found but its latitude does not convert, so the lookup throws rather than return
    // half a place.
    EXPECT_THROW(App::FindPlaceOnShow(Folder, "Kaputt"), std::exception);
}

TEST_F(PlaceFolder, AcceptingWritesTheChosenPlaceAsStoredAndSetsIt)
{
    const App::PlaceOnShow koeln = *App::FindPlaceOnShow(Folder, "Köln");
    App::AcceptPlace(observation, Folder, koeln, true);
    // Line 1 kept, the place in lines 2 to 4 (a rewrite adds an empty fifth line).
    EXPECT_EQ(ReadFileBytes(Folder / "vorla.ini"), "Art\r\nK\xF6ln\r\n50,93750\r\n6,96\r\n\r\n");
    EXPECT_EQ(observation.Context().PlaceName, "Köln");
    EXPECT_DOUBLE_EQ(observation.Context().Latitude, 50.9375);
    EXPECT_EQ(told, std::vector<unsigned>{PlaceChange});
}

TEST_F(PlaceFolder, AcceptingWithoutAChoiceLeavesTheFileAlone)
{
    const App::PlaceOnShow current = App::LoadCurrentPlace(observation, Folder);
    // The extra CR LF gives bytes a rewrite would change, so equal bytes afterwards show the file
    // was not written.
    ASSERT_TRUE(WriteFileBytes(Folder / "vorla.ini", Settings + "\r\n")); // any bytes a rewrite would change
    App::AcceptPlace(observation, Folder, current, false);
    EXPECT_EQ(ReadFileBytes(Folder / "vorla.ini"), Settings + "\r\n");
    // Two notifications: one from the load, one from AcceptPlace although nothing changed.
    EXPECT_EQ(told.size(), 2U); // loaded, then "Ok" redraws
}

TEST_F(PlaceFolder, ABadStoredCoordinateIsNeitherWrittenNorSet)
{
    // The numbers are zero; the throw comes from the stored text "50.9", and vorla.ini keeps
    // Settings byte for byte.
    App::PlaceOnShow bad{"Kaputt", 0.0, 0.0, {"50.9", "6,96"}};
    EXPECT_THROW(App::AcceptPlace(observation, Folder, bad, true), std::exception);
    EXPECT_EQ(ReadFileBytes(Folder / "vorla.ini"), Settings);
    EXPECT_TRUE(told.empty());
}

TEST_F(PlaceFolder, CatalogueChangesStoreNamesAsWindows1252)
{
    // Added at the end, Köln renamed where it stands, Leipzig removed: the file shows the result
    // in stored order.
    App::AddPlace(Folder, "Görlitz", "51,15", "14,99");
    App::ChangePlace(Folder, "Köln", "Köln-Deutz", "50,94", "6,97");
    App::DeletePlace(Folder, "Leipzig");
    EXPECT_EQ(ReadFileBytes(Folder / "places.dat"), "K\xF6ln-Deutz\r\n50,94\r\n6,97\r\n"
                                                    "Kaputt\r\n50.9\r\n6,96\r\n"
                                                    "G\xF6rlitz\r\n51,15\r\n14,99\r\n");
    EXPECT_EQ(App::PlaceNamesOf(Folder), (std::vector<std::string>{"Köln-Deutz", "Kaputt", "Görlitz"}));
}

TEST(PlaceRules, AngleRangesIncludeTheirLimits)
{
    struct Case {
        App::PlaceAngle angle;
        const char* text;
        bool inRange;
    };
    // Each limit itself is in range; "95,5" is a valid longitude but not a valid latitude.
    const Case cases[] = {
        {App::PlaceAngle::Latitude, "90", true},      {App::PlaceAngle::Latitude, "-90", true},
        {App::PlaceAngle::Latitude, "90,0001", false}, {App::PlaceAngle::Latitude, "-91", false},
        {App::PlaceAngle::Longitude, "180", true},    {App::PlaceAngle::Longitude, "-180,5", false},
        {App::PlaceAngle::Longitude, "95,5", true},   {App::PlaceAngle::Latitude, "95,5", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(App::IsAngleInRange(c.angle, c.text), c.inRange) << c.text;
    EXPECT_EQ(App::AngleRangeMessage(App::PlaceAngle::Longitude),
              "Beobachtungsorte auf der Erde haben alle eine geographische Länge zwischen -180° und +180°");
}

TEST(PlaceRules, ANameIsOneLineAndStoredAnglesSplitForTheEntry)
{
    // Only the text before the first line break is kept, for CR LF and a bare LF alike.
    EXPECT_EQ(App::OnePlaceLine("Neustadt\r\nan der Weinstraße"), "Neustadt");
    EXPECT_EQ(App::OnePlaceLine("Neustadt\nb"), "Neustadt");
    EXPECT_EQ(App::OnePlaceLine("Bad Tölz"), "Bad Tölz");
    // 0.9375 degrees are 56.25 minutes, so 56 minutes and 0.25 x 60 = 15 seconds.
    const Rechn::SexagesimalParts parts = App::StoredAngleParts("50,93750");
    EXPECT_EQ(parts.WholeText(), "50");
    EXPECT_EQ(parts.Minutes, 56);
    EXPECT_EQ(parts.Seconds, 15);
}

TEST(MapPick, TheFrameCentreOnTheDiscProposesWholeDegrees)
{
    // The disc centre is 7.35 N, 6.333 E.
    const std::optional<App::MapProposal> centre = App::ProposeFromFrame(190, 190, 210, 210);
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->Latitude, 7);
    EXPECT_EQ(centre->Longitude, 6);
    // 97 pixels above the centre: asin(97 / 193) = 30.17 degrees, + 7.35.
    const std::optional<App::MapProposal> north = App::ProposeFromFrame(200, 103, 200, 103);
    ASSERT_TRUE(north);
    EXPECT_EQ(north->Latitude, 38);
    EXPECT_EQ(north->Longitude, 6);
    // Drawn from the lower right: the same centre.
    EXPECT_EQ(App::ProposeFromFrame(210, 210, 190, 190)->Latitude, 7);
    // The limb (193 pixels from the centre) and beyond propose nothing.
    EXPECT_TRUE(App::ProposeFromFrame(392, 200, 392, 200));
    // At x 393 the point is 193 pixels from the centre, on the limb, so nothing is proposed; x 392
    // is 192 pixels, still on the disc.
    EXPECT_FALSE(App::ProposeFromFrame(393, 200, 393, 200));
    // The frame's centre (5, 5) is about 276 pixels from the disc centre, well beyond the limb.
    EXPECT_FALSE(App::ProposeFromFrame(0, 0, 10, 10));
}

TEST(PlannerHeader, FormationPlaceMoonAndPhaseLines)
{
    EXPECT_EQ(Planner::HeaderFormationLine("Albategnius", TestContexts::At("München", 48.1372, 11.5756, 5, 3, 2004,
                                                                           21, 7)),
              "Objekt: Albategnius   ·   Ort: München (48,14° N, 11,58° O)");
    // An empty name shows "kein Objekt gewählt"; a negative latitude and longitude show S and W.
    EXPECT_EQ(Planner::HeaderFormationLine("", TestContexts::At("Lima", -12.0464, -77.0428, 5, 3, 2004, 21, 7)),
              "Objekt: kein Objekt gewählt   ·   Ort: Lima (12,05° S, 77,04° W)");
    // -0.004 rounds to 0,00 but keeps S from its sign; 0.996 rounds up to 1,00.
    EXPECT_EQ(Planner::HeaderFormationLine("X", TestContexts::At("Nullpunkt", -0.004, 0.996, 5, 3, 2004, 21, 7)),
              "Objekt: X   ·   Ort: Nullpunkt (0,00° S, 1,00° O)");

    // 5 March 2004, 2:00 MEZ belongs to the night that began on the 4th.
    const Rechn::ObservationContext night = TestContexts::Aachen(5, 3, 2004, 2, 0);
    const std::string moon = Planner::HeaderMoonLines(night);
    // rfind with position 0 checks that the text starts with the prefix: one moon line per date of
    // the night, 4th first.
    EXPECT_EQ(moon.rfind("Mond am 4.3.2004: ", 0), 0U) << moon;
    EXPECT_NE(moon.find("\nMond am 5.3.2004: "), std::string::npos) << moon;
    // The phase line names the context's own time, 2:00.
    EXPECT_EQ(Planner::HeaderPhaseLine(night).rfind("Phase um 2:00: ", 0), 0U);
}

} // namespace
