// fotomessungen.csv: one row per measurement after the header, the formula
// guard and quoting of texts, a rewritten log left untouched.
#include "data/PhotoLog.h"

#include "data/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// A complete entry that differs between rows only in the picture's file name, so rows can be told
// apart and compared with PhotoLogLine.
DataFiles::PhotoLogEntry Entry(const std::string& picture)
{
    DataFiles::PhotoLogEntry e;
    e.Context.PlaceName = "Bonn";
    e.Context.Latitude = 50.7741;
    e.Context.Longitude = 7.0878;
    e.Context.Day = 17;
    e.Context.Month = 3;
    e.Context.Year = 2024;
    e.Context.Hour = 21;
    e.Context.Minute = 5;
    e.Formation = "Mons Pico";
    e.LatitudeText = "45,7";
    e.LongitudeText = "-8,9";
    e.PictureFile = picture;
    e.Scale = 1.23456;
    e.PeakX = 1024.26;
    e.PeakY = 768;
    e.TipX = 1000.04;
    e.TipY = 770.5;
    e.ShadowLengthKm = 45.678;
    e.SunAltitude = 3.14159;
    e.Height = 2412.34;
    return e;
}

TEST(PhotoLog, RowsAndFile)
{
    // Numbers use a decimal comma and a fixed number of digits per column. The scale 1.23456 gets
    // four (1,2346), pixel positions get one (1024.26 becomes 1024,3 and 768 becomes 768,0), the
    // shadow length and the Sun's altitude get two, and the height gets one. The latitude and
    // longitude texts pass through unchanged.
    EXPECT_EQ(DataFiles::PhotoLogLine(Entry("mond.fits")),
              "17.03.2024;21:05;Bonn;50,7741;7,0878;Mons Pico;45,7;-8,9;mond.fits;1,2346;1024,3;768,0;1000,0;"
              "770,5;45,68;3,14;2412,3");
    // A picture's name that a spreadsheet would run as a formula, and one
    // with the separator.
    EXPECT_NE(DataFiles::PhotoLogLine(Entry("=HYPERLINK(1).png")).find(";'=HYPERLINK(1).png;"), std::string::npos);
    EXPECT_NE(DataFiles::PhotoLogLine(Entry("a;b.png")).find(";\"a;b.png\";"), std::string::npos);

    const auto folder = std::filesystem::temp_directory_path() / ("vorla_photolog_" + std::to_string(getpid()));
    // Clears whatever an earlier run with the same process id left behind.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const DataFiles::LogDate today{2024, 3, 18};
    auto r = DataFiles::AppendPhotoMeasurements(folder, {Entry("a.png"), Entry("b.png")}, today);
    EXPECT_EQ(r.FileName, "fotomessungen.csv");
    EXPECT_TRUE(r.Notice.empty());
    // The second append adds only its row, so the header appears once.
    r = DataFiles::AppendPhotoMeasurements(folder, {Entry("c.png")}, today);
    const std::string bytes = DataFiles::ReadWholeFile(folder / "fotomessungen.csv");
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(bytes.substr(3, std::string(DataFiles::PhotoLogHeader).size()), DataFiles::PhotoLogHeader);
    // Every line, the header included, ends in CRLF, and the three bytes at the start come before
    // the header.
    EXPECT_EQ(bytes, std::string("\xEF\xBB\xBF") + DataFiles::PhotoLogHeader + "\r\n" +
                         DataFiles::PhotoLogLine(Entry("a.png")) + "\r\n" + DataFiles::PhotoLogLine(Entry("b.png")) +
                         "\r\n" + DataFiles::PhotoLogLine(Entry("c.png")) + "\r\n");

    // Saved by a spreadsheet with other line ends: left as it is.
    std::ofstream(folder / "fotomessungen.csv", std::ios::binary | std::ios::trunc)
        << "\xEF\xBB\xBF" << DataFiles::PhotoLogHeader << "\n1;2\n";
    // An existing log with other line ends is not appended to. The rows go into a new file named
    // after `today`, and the notice says why.
    r = DataFiles::AppendPhotoMeasurements(folder, {Entry("d.png")}, today);
    EXPECT_EQ(r.FileName, "fotomessungen-2024-03-18.csv");
    EXPECT_NE(r.Notice.find("andere Zeilenenden"), std::string::npos);
    EXPECT_EQ(DataFiles::ReadWholeFile(folder / "fotomessungen.csv"),
              std::string("\xEF\xBB\xBF") + DataFiles::PhotoLogHeader + "\n1;2\n");
    std::filesystem::remove_all(folder);
}

} // namespace
