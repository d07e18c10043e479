// places.dat: records of three lines (name, latitude text, longitude text).
#include "tests/data/DataFixture.h"

#include "data/Places.h"

#include <vector>

using namespace DataFiles;
using namespace DataTest;

using Names = std::vector<std::string>;
using PlaceCatalogue = DataFolder;

namespace {

const std::string ABC = Crlf({"A", "50", "7", "B", "-33,5", "151,2", "C", "0", "-0,5"});

} // namespace

// Every check compares the file's exact bytes, so record order and the CR LF after each line are
// both held fixed, not only the names that are listed.
TEST_F(PlaceCatalogue, ListsAppendsReplacesAndRemovesInFileOrder)
{
    Write("places.dat", ABC);
    EXPECT_EQ(ListPlaceNames(Folder), (Names{"A", "B", "C"}));

    // The expected bytes are the old ABC text followed by D's three lines, so the append leaves A,
    // B and C exactly as they were.
    AppendPlace(Folder, "D", "1", "2");
    EXPECT_EQ(Read("places.dat"), ABC + Crlf({"D", "1", "2"}));

    Write("places.dat", ABC);
    // E takes B's position between A and C rather than going to the end, so a replace keeps the
    // record order of the file.
    ReplacePlace(Folder, "B", "E", "48,2", "16,37");
    EXPECT_EQ(Read("places.dat"), Crlf({"A", "50", "7", "E", "48,2", "16,37", "C", "0", "-0,5"}));

    Write("places.dat", ABC);
    RemovePlace(Folder, "B");
    EXPECT_EQ(Read("places.dat"), Crlf({"A", "50", "7", "C", "0", "-0,5"}));
}

TEST_F(PlaceCatalogue, FindPlaceGivesTheFirstMatchAndReplaceAndRemoveEveryMatch)
{
    // B occurs twice, with different texts, so the lookup and the changes below can tell
    // first-match behaviour from every-match behaviour.
    const std::string twoBs = Crlf({"B", "1", "2", "A", "3", "4", "B", "5", "6"});
    Write("places.dat", twoBs);
    const auto found = FindPlace(Folder, "B");
    ASSERT_TRUE(found);
    // These are the texts of the first B; the later B's "5" and "6" are never returned.
    EXPECT_EQ(found->LatitudeText, "1");
    EXPECT_EQ(found->LongitudeText, "2");
    // A name that is absent gives an empty result, not an error.
    EXPECT_FALSE(FindPlace(Folder, "Z"));

    // Both B records become E with the same new texts, and A stays between them.
    ReplacePlace(Folder, "B", "E", "7", "8");
    EXPECT_EQ(Read("places.dat"), Crlf({"E", "7", "8", "A", "3", "4", "E", "7", "8"}));

    Write("places.dat", twoBs);
    RemovePlace(Folder, "B");
    EXPECT_EQ(Read("places.dat"), Crlf({"A", "3", "4"}));
}

// Each look-alike differs from "Bonn" only in case, a leading or trailing blank, a missing letter
// or the byte encoding, so any trimming, case folding or prefix match would pick the wrong record.
TEST_F(PlaceCatalogue, NamesCompareByteForByteOverTheWholeLine)
{
    Write("places.dat", Crlf({"Bonn", "1", "2", "bonn", "3", "4", "Bonn ", "5", "6", " Bonn", "7", "8",
                              "K\xF6ln", "9", "10"}));
    const struct {
        std::string Name;
        // The case list gives the latitude text expected for each searched name.
        const char* Latitude; // nullptr: not found
    } cases[] = {
        {"Bonn", "1"}, {"bonn", "3"}, {"Bonn ", "5"}, {" Bonn", "7"}, {"BONN", nullptr}, {"Bon", nullptr},
        {"K\xF6ln", "9"}, {"Koln", nullptr}, {"K\xC3\xB6ln", nullptr}, // UTF-8 is not the file's spelling
    };
    for (const auto& c : cases) {
        const auto found = FindPlace(Folder, c.Name);
        // The assertion ends a case before the result is read when it is empty, and it also
        // catches a match where none is expected.
        ASSERT_EQ(found.has_value(), c.Latitude != nullptr) << c.Name;
        if (found) {
            EXPECT_EQ(found->LatitudeText, c.Latitude) << c.Name;
        }
    }
    // Only the record spelled exactly "Bonn" goes, and the four look-alikes stay in their file
    // order.
    RemovePlace(Folder, "Bonn");
    EXPECT_EQ(ListPlaceNames(Folder), (Names{"bonn", "Bonn ", " Bonn", "K\xF6ln"}));
}

TEST_F(PlaceCatalogue, AnEmptyFileHoldsNoPlace)
{
    Write("places.dat", "");
    EXPECT_EQ(ListPlaceNames(Folder), Names{});
    // Not even an empty name matches, because the file holds no record line at all.
    EXPECT_FALSE(FindPlace(Folder, ""));
    RemovePlace(Folder, "X");
    // With no record to match, remove and replace write nothing back, and the file keeps zero
    // bytes.
    EXPECT_EQ(Read("places.dat"), "");
    ReplacePlace(Folder, "X", "Y", "1", "2");
    EXPECT_EQ(Read("places.dat"), "");
    AppendPlace(Folder, "Y", "1", "2");
    EXPECT_EQ(Read("places.dat"), Crlf({"Y", "1", "2"}));
}

TEST_F(PlaceCatalogue, RecordsAreReadWhileLinesRemain)
{
    const struct {
        const char* Name;
        std::string Bytes;
        Names Listed;
        std::string AfterRemovingA;
    } cases[] = {
        {"trailing empty line", Crlf({"A", "1", "2", "B", "3", "4", ""}), {"A", "B"}, Crlf({"B", "3", "4"})},
        {"several trailing empty lines", Crlf({"A", "1", "2", "", "", "", ""}), {"A"}, ""},
        {"record cut short", Crlf({"A", "1", "2", "B"}) + "5", {"A", "B"}, Crlf({"B", "5", ""})},
        {"last line without end", Crlf({"A", "1", "2", "B", "3"}) + "4", {"A", "B"}, Crlf({"B", "3", "4"})},
        {"lone LF", "A\n1\n2\nB\n3\n4\n", {"A", "B"}, Crlf({"B", "3", "4"})},
        {"empty name inside", Crlf({"A", "1", "2", "", "3", "4", "C", "5", "6"}), {"A", "", "C"},
         Crlf({"", "3", "4", "C", "5", "6"})},
        {"empty lines before a record", Crlf({"A", "1", "2", "", "", "", "C", "5", "6"}), {"A", "", "C"},
         Crlf({"", "", "", "C", "5", "6"})},
        // Three empty lines at the end would read as blank lines, not as a record.
        {"empty record left at the end", Crlf({"", "", "", "A", "1", "2"}), {"", "A"}, ""},
        {"empty record before a cut one", Crlf({"A", "1", "2", "", "", "", "B"}), {"A", "", "B"},
         Crlf({"", "", "", "B", "", ""})},
    };
    // Each case is written afresh, listed, and then rewritten by removing A. A record cut short
    // comes back padded to three lines, so "B" and "5" become B, 5 and an empty line. Empty lines
    // left at the end after the last record disappear. Three empty lines in the middle count as a
    // record with an empty name.
    for (const auto& c : cases) {
        Write("places.dat", c.Bytes);
        EXPECT_EQ(ListPlaceNames(Folder), c.Listed) << c.Name;
        RemovePlace(Folder, "A");
        EXPECT_EQ(Read("places.dat"), c.AfterRemovingA) << c.Name;
    }
    // A record that ends after its latitude is still found, and its missing longitude reads as
    // empty text.
    Write("places.dat", Crlf({"A", "1", "2", "B"}) + "5");
    const auto cut = FindPlace(Folder, "B");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->LatitudeText, "5");
    EXPECT_EQ(cut->LongitudeText, "");
}

TEST_F(PlaceCatalogue, TextsKeepEveryByteThroughRewrites)
{
    // Whole degrees as typed, a value with 15 digits, umlauts, undefined
    // Windows-1252 bytes, blanks at the ends and a lone CR.
    const std::string file = Crlf({"M\xFCnchen \x81\x8D\x8F\x90\x9D", "48", "11,5750000000001", "X", "0", "0",
                                   " Sankt Andr\xE4 ", "-0", "+7,50", "a\rb", "1E2", ""});
    Write("places.dat", file);
    // Only X's three lines go. Every other byte comes back unchanged, including the lone CR in the
    // name "a\rb" and the empty longitude of the last record.
    RemovePlace(Folder, "X");
    const std::string without = Crlf({"M\xFCnchen \x81\x8D\x8F\x90\x9D", "48", "11,5750000000001", " Sankt Andr\xE4 ",
                                      "-0", "+7,50", "a\rb", "1E2", ""});
    EXPECT_EQ(Read("places.dat"), without);
    // A name not in the file leaves it exactly as it was after the removal.
    ReplacePlace(Folder, "nicht da", "Y", "1", "2");
    EXPECT_EQ(Read("places.dat"), without);
    // The name is matched over its raw single-byte text. The 15-digit longitude comes back as the
    // same text, not rounded through a number.
    const auto found = FindPlace(Folder, "M\xFCnchen \x81\x8D\x8F\x90\x9D");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->LongitudeText, "11,5750000000001");
}

TEST_F(PlaceCatalogue, AppendingAddsAMissingLineEndFirst)
{
    const struct {
        const char* Name;
        std::string Before;
        std::string After;
    } cases[] = {
        {"CR LF at the end", Crlf({"A", "1", "2"}), Crlf({"A", "1", "2", "D", "3", "4"})},
        {"no line end", "A\r\n1\r\n2", Crlf({"A", "1", "2", "D", "3", "4"})},
        {"lone LF at the end", "A\n1\n2\n", "A\n1\n2\n" + Crlf({"D", "3", "4"})},
        {"lone CR at the end", "A\r\n1\r\n2\r", "A\r\n1\r\n2\r\r\n" + Crlf({"D", "3", "4"})},
    };
    // ListPlaceNames must still see A and then D, which shows the added line end keeps D from
    // joining A's longitude line. A lone LF at the end counts as a line end and is kept. A lone CR
    // stays part of A's longitude line and gets a CR LF after it.
    for (const auto& c : cases) {
        Write("places.dat", c.Before);
        AppendPlace(Folder, "D", "3", "4");
        EXPECT_EQ(Read("places.dat"), c.After) << c.Name;
        EXPECT_EQ(ListPlaceNames(Folder), (Names{"A", "D"})) << c.Name;
    }
}

TEST_F(PlaceCatalogue, ATextWithALineFeedStaysOneLine)
{
    Write("places.dat", "");
    // The LF in the name is written as a blank, which is why the replace below finds the record
    // under "Zwei Zeilen".
    AppendPlace(Folder, "Zwei\nZeilen", "1", "2");
    ReplacePlace(Folder, "Zwei Zeilen", "Neu\nName", "3", "4\n");
    // The LF inside "Neu\nName" and the trailing one in "4\n" each become a blank, so every text
    // stays one line.
    EXPECT_EQ(Read("places.dat"), Crlf({"Neu Name", "3", "4 "}));
}

TEST_F(PlaceCatalogue, FileErrors)
{
    // With no places.dat in the folder, both readers report "Datei nicht gefunden".
    EXPECT_EQ(ErrorOf([&] { ListPlaceNames(Folder); }), "Datei nicht gefunden");
    EXPECT_EQ(ErrorOf([&] { FindPlace(Folder, "A"); }), "Datei nicht gefunden");
    // A folder at the file's name makes reading and changing it fail with error 21, and the folder
    // is left standing.
    fs::create_directory(File("places.dat"));
    EXPECT_EQ(ErrorOf([&] { ListPlaceNames(Folder); }), "E/A-Fehler 21");
    EXPECT_EQ(ErrorOf([&] { AppendPlace(Folder, "A", "1", "2"); }), "E/A-Fehler 21");
    EXPECT_EQ(ErrorOf([&] { RemovePlace(Folder, "A"); }), "E/A-Fehler 21");
    EXPECT_TRUE(fs::is_directory(File("places.dat")));
}
