// vorla.ini: list order in line 1, the current place in lines 2 to 4, every
// later line carried over.
#include "tests/data/DataFixture.h"

#include "data/Settings.h"

#include <optional>

using namespace DataFiles;
using namespace DataTest;

using SettingsFile = DataFolder;

TEST_F(SettingsFile, ReadsTheSortModeFromTheWholeFirstLine)
{
    // Mode holds nullopt where the first line names neither mode.
    const struct {
        std::string Bytes;
        std::optional<SortMode> Mode;
    } cases[] = {
        {Crlf({"Art", "Bonn", "50,7", "7,1"}), SortMode::ByKind},
        {Crlf({"Alph", "Bonn"}), SortMode::Alphabetical},
        {"Art\nBonn\n", SortMode::ByKind},   // lone LF
        {"Alph", SortMode::Alphabetical},    // no line end
        {Crlf({"art"}), std::nullopt},       // case counts
        {Crlf({"ALPH"}), std::nullopt},
        {Crlf({"Art "}), std::nullopt},      // no trimming
        {Crlf({" Alph"}), std::nullopt},
        {"Art\r\r\n", std::nullopt},         // a lone CR is part of the line
        {Crlf({"Artig"}), std::nullopt},
        {Crlf({""}), std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        Write("vorla.ini", c.Bytes);
        EXPECT_EQ(ReadSortMode(Folder), c.Mode) << c.Bytes;
    }
}

TEST_F(SettingsFile, WriteSortModeReplacesLineOneAndKeepsTheRest)
{
    const struct {
        const char* Name;
        std::string Before;
        SortMode Mode;
        std::string After;
    } cases[] = {
        {"four lines", Crlf({"Art", "Bonn", "50,7741", "7,0878"}), SortMode::Alphabetical,
         Crlf({"Alph", "Bonn", "50,7741", "7,0878"})},
        {"back", Crlf({"Alph", "Bonn", "50,7741", "7,0878"}), SortMode::ByKind, Crlf({"Art", "Bonn", "50,7741", "7,0878"})},
        {"only line 1: one empty line follows", Crlf({"Art"}), SortMode::Alphabetical, Crlf({"Alph", ""})},
        {"empty file", "", SortMode::ByKind, Crlf({"Art", ""})},
        {"unknown word", Crlf({"xyz", "Bonn"}), SortMode::ByKind, Crlf({"Art", "Bonn"})},
        {"trailing empty lines kept", Crlf({"Art", "Bonn", "", ""}), SortMode::Alphabetical, Crlf({"Alph", "Bonn", "", ""})},
        {"lone LF and missing end become CR LF", "Art\nBonn\n50,7", SortMode::Alphabetical, Crlf({"Alph", "Bonn", "50,7"})},
    };
    for (const auto& c : cases) {
        Write("vorla.ini", c.Before);
        WriteSortMode(Folder, c.Mode);
        EXPECT_EQ(Read("vorla.ini"), c.After) << c.Name;
    }
}

TEST_F(SettingsFile, WriteCurrentPlaceReplacesLinesTwoToFour)
{
    const struct {
        const char* Name;
        std::string Before;
        std::string After;
    } cases[] = {
        {"four lines: one empty line is added", Crlf({"Alph", "Bonn", "50,7741", "7,0878"}),
         Crlf({"Alph", "Sydney", "-33,5", "151", ""})},
        {"five lines stay five", Crlf({"Alph", "Bonn", "50,7741", "7,0878", ""}),
         Crlf({"Alph", "Sydney", "-33,5", "151", ""})},
        {"only line 1", Crlf({"Alph"}), Crlf({"Alph", "Sydney", "-33,5", "151", ""})},
        {"empty file", "", Crlf({"", "Sydney", "-33,5", "151", ""})},
    };
    for (const auto& c : cases) {
        Write("vorla.ini", c.Before);
        WriteCurrentPlace(Folder, "Sydney", "-33,5", "151");
        EXPECT_EQ(Read("vorla.ini"), c.After) << c.Name;
    }
}

// The first write adds the empty fifth line, and later writes find five lines and keep five, so
// repeated changes don't grow the file.
TEST_F(SettingsFile, FurtherPlaceChangesKeepFiveLines)
{
    Write("vorla.ini", Crlf({"Art", "Bonn", "50,7741", "7,0878"}));
    WriteCurrentPlace(Folder, "Sydney", "-33,5", "151");
    WriteCurrentPlace(Folder, "Bonn", "50,7741", "7,0878");
    WriteCurrentPlace(Folder, "Wien", "48,2", "16,37");
    EXPECT_EQ(Read("vorla.ini"), Crlf({"Art", "Wien", "48,2", "16,37", ""}));
}

TEST_F(SettingsFile, RewritesKeepTheOtherLinesByteForByte)
{
    // Umlauts, the five bytes Windows-1252 leaves undefined, a lone CR, a NUL,
    // blanks at both ends and a line ending in a lone LF.
    const std::string line1 = "Art";
    // The explicit length of 17 keeps the final NUL in the string; building it from the char
    // pointer alone would stop at the NUL.
    const std::string line5 = std::string(" K\xF6ln \x81\x8D\x8F\x90\x9D a\rb \0", 17);
    const std::string line6 = "\x80\xE4\xF6\xFC\xDF\xFF\t";
    Write("vorla.ini", Crlf({line1, "Bonn", "50,7741", "7,0878", line5}) + line6 + "\n");

    WriteCurrentPlace(Folder, "M\xFCnchen \x9D", "48,137", "11,575");
    EXPECT_EQ(Read("vorla.ini"), Crlf({line1, "M\xFCnchen \x9D", "48,137", "11,575", line5, line6}));

    WriteSortMode(Folder, SortMode::Alphabetical);
    EXPECT_EQ(Read("vorla.ini"), Crlf({"Alph", "M\xFCnchen \x9D", "48,137", "11,575", line5, line6}));
}

TEST_F(SettingsFile, ReadCurrentPlaceSetsNameTextsAndNumbers)
{
    Write("vorla.ini", Crlf({"Art", "K\xF6ln \x81", "50,94", "-6,96e0", "Rest"}));
    // Day is set beforehand so the test can see that reading the place leaves fields outside the
    // place alone.
    Rechn::ObservationContext context;
    context.Day = 17;
    PlaceTexts texts;
    ReadCurrentPlace(Folder, context, texts);
    // The stored name is UTF-8, while the file holds the same characters as single bytes.
    EXPECT_EQ(context.PlaceName, "K\u00F6ln \u0081"); // UTF-8
    EXPECT_EQ(texts.LatitudeText, "50,94");
    EXPECT_EQ(texts.LongitudeText, "-6,96e0");
    // The numbers are parsed from the decimal-comma texts. "-6,96e0" shows that an exponent is
    // accepted.
    EXPECT_DOUBLE_EQ(context.Latitude, 50.94);
    EXPECT_DOUBLE_EQ(context.Longitude, -6.96);
    EXPECT_EQ(context.Day, 17); // the time is not touched
}

TEST_F(SettingsFile, APlaceTextGoesThroughARewriteUnchanged)
{
    Write("vorla.ini", Crlf({"Art", "Bonn", "50,7741", "7,0878"}));
    // The long longitude text is written as given and read back as the same text, so no round trip
    // through a double shortens it.
    WriteCurrentPlace(Folder, "Sydney", "-33,5", "151,20000000000002");
    Rechn::ObservationContext context;
    PlaceTexts texts;
    ReadCurrentPlace(Folder, context, texts);
    EXPECT_EQ(texts.LatitudeText, "-33,5");
    EXPECT_EQ(texts.LongitudeText, "151,20000000000002");
    EXPECT_DOUBLE_EQ(context.Latitude, -33.5);
}

TEST_F(SettingsFile, ABadNumberStopsAfterTheFieldsReadSoFar)
{
    // Fields are assigned in the file's order: name, latitude text, latitude, longitude text,
    // longitude. LatitudeSet tells whether the error came after the latitude or before it.
    const struct {
        const char* Name;
        std::string Bytes;
        std::string Message;
        bool LatitudeSet;      // Latitude and LongitudeText were assigned
    } cases[] = {
        {"point in line 3", Crlf({"Art", "Bonn", "50.7741", "7,0878"}), "'50.7741' ist kein g\u00FCltiger Gleitkommawert",
         false},
        {"point in line 4", Crlf({"Art", "Bonn", "50,7741", "7.0878"}), "'7.0878' ist kein g\u00FCltiger Gleitkommawert",
         true},
        {"degree sign shown as such", Crlf({"Art", "Bonn", "50\xB0", "7"}), "'50\u00B0' ist kein g\u00FCltiger Gleitkommawert",
         false},
        {"file cut short", Crlf({"Art", "Bonn"}), "'' ist kein g\u00FCltiger Gleitkommawert", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Write("vorla.ini", c.Bytes);
        Rechn::ObservationContext context;
        // Old values are set in every field, so the checks below show which assignments ran before
        // the error.
        context.PlaceName = "alt";
        context.Latitude = 1.0;
        context.Longitude = 2.0;
        PlaceTexts texts{"alt3", "alt4"};
        EXPECT_EQ(ErrorOf([&] { ReadCurrentPlace(Folder, context, texts); }), c.Message);
        EXPECT_EQ(context.PlaceName, "Bonn");
        EXPECT_NE(texts.LatitudeText, "alt3");
        EXPECT_EQ(context.Latitude, c.LatitudeSet ? 50.7741 : 1.0);
        EXPECT_EQ(texts.LongitudeText, c.LatitudeSet ? "7.0878" : "alt4");
        // The longitude number is never set: the parse that fails comes before it, or the
        // longitude is the field that fails.
        EXPECT_EQ(context.Longitude, 2.0);
    }
}

TEST_F(SettingsFile, FileErrors)
{
    Rechn::ObservationContext context;
    PlaceTexts texts;
    EXPECT_EQ(ErrorOf([&] { ReadSortMode(Folder); }), "Datei nicht gefunden");
    EXPECT_EQ(ErrorOf([&] { ReadCurrentPlace(Folder, context, texts); }), "Datei nicht gefunden");
    // A missing file leaves the context untouched.
    EXPECT_EQ(context.PlaceName, "");

    fs::create_directory(File("vorla.ini"));
    EXPECT_EQ(ErrorOf([&] { ReadSortMode(Folder); }), "E/A-Fehler 21"); // EISDIR
    EXPECT_EQ(ErrorOf([&] { WriteSortMode(Folder, SortMode::ByKind); }), "E/A-Fehler 21");
    EXPECT_TRUE(fs::is_directory(File("vorla.ini")));
}
