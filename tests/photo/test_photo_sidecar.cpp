// The calibration kept beside a picture: written and read back, damaged and
// foreign files refused without throwing, the data folder when the picture's
// folder is read-only; and the German messages of a calibration and a shadow.
#include "app/PhotoSidecar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// A sidecar with a fractional second, mirroring set, and a mark whose name contains the separator
// ";".
App::PhotoSidecar Sample()
{
    App::PhotoSidecar s;
    s.Time = {2024, 3, 17, 20, 15, 7.25};
    s.Latitude = 50.7;
    s.Longitude = 7.1;
    s.Mirrored = true;
    s.Marks = {{"Copernicus", {1234.5, 876.25}, 9.62, -20.08}, {"Plato; alt", {10, 20}, 51.6, -9.4}};
    return s;
}

TEST(PhotoSidecar, TextRoundTrip)
{
    // The text uses CRLF, a decimal comma and ";" between fields. The ";" inside "Plato; alt" is
    // written as ",", so that name comes back changed.
    const std::string text = App::SidecarText(Sample());
    EXPECT_EQ(text, "Vorla-Nusk Fotokalibrierung 1\r\n"
                    "Zeit (UTC)=2024-03-17 20:15:07,25\r\n"
                    "Ort=50,7;7,1\r\n"
                    "Spiegel=ja\r\n"
                    "Formation=Copernicus;1234,5;876,25;9,62;-20,08\r\n"
                    "Formation=Plato, alt;10;20;51,6;-9,4\r\n");
    const App::SidecarParse back = App::ParseSidecar(text);
    ASSERT_EQ(back.Status, App::SidecarStatus::Ok);
    EXPECT_EQ(back.Sidecar.Time.Minute, 15);
    EXPECT_DOUBLE_EQ(back.Sidecar.Time.Second, 7.25);
    // Mirrored is optional, so it is compared against an engaged true.
    EXPECT_EQ(back.Sidecar.Mirrored, std::optional<bool>(true));
    ASSERT_EQ(back.Sidecar.Marks.size(), 2u);
    EXPECT_EQ(back.Sidecar.Marks[1].Name, "Plato, alt");
    EXPECT_DOUBLE_EQ(back.Sidecar.Marks[0].Pixel.Y, 876.25);
    EXPECT_DOUBLE_EQ(back.Sidecar.Marks[0].Longitude, -20.08);
}

TEST(PhotoSidecar, DamagedFilesAreRefused)
{
    struct Case {
        const char* name;
        std::string text;
        App::SidecarStatus status;
        int line;
    };
    const std::string head = "Vorla-Nusk Fotokalibrierung 1\n";
    // Line names the refused line: 1 when the head is missing, otherwise the first bad line, for
    // example 3 for the mark that follows a good Ort line.
    const Case cases[] = {
        {"empty", "", App::SidecarStatus::NotSidecar, 1},
        {"foreign", "SIMPLE  =                    T", App::SidecarStatus::NotSidecar, 1},
        {"month 13", head + "Zeit (UTC)=2024-13-17 20:15:00\n", App::SidecarStatus::BadLine, 2},
        {"truncated time", head + "Zeit (UTC)=2024-03-17 20:1", App::SidecarStatus::BadLine, 2},
        {"point instead of comma", head + "Ort=50.7;7,1\n", App::SidecarStatus::BadLine, 2},
        {"latitude 91", head + "Ort=91;7\n", App::SidecarStatus::BadLine, 2},
        {"mark without pixel", head + "Ort=50;7\nFormation=Plato;1\n", App::SidecarStatus::BadLine, 3},
        {"huge number", head + "Formation=Plato;1e308;1;2;3\n", App::SidecarStatus::BadLine, 2},
        {"unknown key", head + "Farbe=rot\n", App::SidecarStatus::BadLine, 2},
    };
    for (const Case& c : cases) {
        const App::SidecarParse r = App::ParseSidecar(c.text);
        EXPECT_EQ(r.Status, c.status) << c.name;
        EXPECT_EQ(r.Line, c.line) << c.name;
    }
}

TEST(PhotoSidecar, BesideThePictureElseInTheDataFolder)
{
    const auto root = std::filesystem::temp_directory_path() / ("vorla_sidecar_" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "pictures");
    std::filesystem::create_directories(root / "data");
    const auto picture = root / "pictures" / "mond.png";
    std::ofstream(picture) << "x";

    // With a writable picture folder, SaveSidecar writes beside the picture and returns that path.
    EXPECT_EQ(App::SaveSidecar(picture, root / "data", Sample()), App::SidecarBeside(picture));
    ASSERT_TRUE(App::LoadSidecar(picture, root / "data"));
    EXPECT_EQ(App::LoadSidecar(picture, root / "data")->Marks.size(), 2u);
    std::filesystem::remove(App::SidecarBeside(picture));
    // Once the file beside the picture is removed, nothing is found, since nothing was written
    // into the data folder.
    EXPECT_FALSE(App::LoadSidecar(picture, root / "data"));

    if (geteuid() != 0) { // root writes into read-only folders
        std::filesystem::permissions(root / "pictures", std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        // With the picture's folder read-only, the sidecar goes into the data folder, and
        // LoadSidecar finds it there.
        const auto written = App::SaveSidecar(picture, root / "data", Sample());
        EXPECT_EQ(written.parent_path(), root / "data");
        EXPECT_FALSE(std::filesystem::exists(App::SidecarBeside(picture)));
        ASSERT_TRUE(App::LoadSidecar(picture, root / "data"));
        // Another folder's picture of the same name has a sidecar of its own.
        EXPECT_NE(App::SidecarInDataFolder(root / "other" / "mond.png", root / "data"), written);
        // Write permission is restored so that remove_all can delete the folder.
        std::filesystem::permissions(root / "pictures", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
    }
    std::filesystem::remove_all(root);
}

TEST(PhotoMeasurementTexts, GermanMessages)
{
    const Rechn::MoonSkyGeometry g{0, 0, 0, 384400, 0, 80};
    // One mark is too few for a calibration.
    EXPECT_EQ(App::CalibratePhoto({{"Plato", {1, 1}, 51.6, -9.4}}, g).Message,
              "Mindestens zwei Formationen anklicken.");
    // Longitude -95 lies beyond the limb seen from sub-Earth longitude 0, and the message names
    // that formation.
    EXPECT_EQ(App::CalibratePhoto({{"Plato", {1, 1}, 51.6, -9.4}, {"Mare Orientale", {9, 9}, -20, -95}}, g).Message,
              "Mare Orientale liegt zu dieser Zeit hinter dem Mondrand.");
    // Scale 1, no rotation and no mirror, with the Moon's centre at (1000, 1000).
    const App::PhotoTransform t{1, 0, false, {1000, 1000}};
    // A tip 10 pixels right of the peak lies towards the Sun, which is to the right on this
    // unmirrored picture.
    const App::PhotoShadowOutcome wrongOrder =
        App::MeasurePhotoShadow(t, g, {990, 1000}, {1000, 1000}, "Pico", 2400.0);
    EXPECT_FALSE(wrongOrder.Row);
    EXPECT_EQ(wrongOrder.Message, "Das Schattenende liegt auf der Sonnenseite des Gipfels: erst den Gipfel, dann "
                                  "das Schattenende anklicken.");
    // The peak sits at the centre, where the Sun over 80 stands 10 degrees high; Deviation is the
    // measured height minus the 2400 given.
    const App::PhotoShadowOutcome ok = App::MeasurePhotoShadow(t, g, {1000, 1000}, {990, 1000}, "Pico", 2400.0);
    ASSERT_TRUE(ok.Row) << ok.Message;
    EXPECT_NEAR(ok.Row->SunAltitude, 10, 0.1);
    ASSERT_TRUE(ok.Row->Deviation);
    EXPECT_DOUBLE_EQ(*ok.Row->Deviation, ok.Row->Height - 2400.0);
}

} // namespace
