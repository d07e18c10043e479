// objects.dat: records of twelve lines (frame, name, coordinates, height,
// three description lines, kind).
#include "tests/data/DataFixture.h"

#include "data/Formations.h"

#include <vector>

using namespace DataFiles;
using namespace DataTest;

using Names = std::vector<std::string>;

namespace {

// Twelve lines in file order.
std::string Record(int left, int right, int top, int bottom, std::string_view name, std::string_view kind,
                   std::string_view latitude = "", std::string_view longitude = "", std::string_view height = "",
                   std::string_view d1 = "", std::string_view d2 = "", std::string_view d3 = "")
{
    return Crlf({std::to_string(left), std::to_string(right), std::to_string(top), std::to_string(bottom), name,
                 latitude, longitude, height, d1, d2, d3, kind});
}

// A small catalogue: overlapping frames, a frame with Left > Right, a name
// both delivered and user-defined, an empty kind line.
const std::string Kopernikus = Record(10, 40, 20, 50, "Kopernikus", "1", "9,7", "-20,1", "3800", "Ringwall",
                                      "mit Zentralberg", "");
// The frame spans columns 30 to 60 and rows 30 to 40, which overlaps Kopernikus (10 to 40, 20 to
// 50) in columns 30 to 40. A point such as (35, 35) lies in both frames, while (41, 35) lies only
// in this one.
const std::string Eigenes = Record(30, 60, 30, 40, "Eigenes", "2", "10", "-19");
// Left 100 is greater than Right 90, so no column can lie inside both bounds and the point lookup
// never returns this record. The kind 'x' is neither '1' nor '2'.
const std::string Verkehrt = Record(100, 90, 100, 120, "Verkehrt", "x");
// This record has the same name as the first one but kind '2'. The removal test shows that only
// records of this kind are removed, and the point test shows that it is still found where its own
// frame holds the point.
const std::string KopernikusUser = Record(200, 210, 200, 210, "Kopernikus", "2");
const std::string OhneArt = Record(300, 310, 310, 300, "Ohne Art", "");
// The order matters: every lookup returns the first record that matches.
const std::string Catalogue = Kopernikus + Eigenes + Verkehrt + KopernikusUser + OhneArt;

class FormationCatalogue : public DataFolder {
protected:
    void SetUp() override
    {
        // The base setup runs first, and then each test starts from the same five records.
        DataFolder::SetUp();
        Write("objects.dat", Catalogue);
    }
};

} // namespace

TEST_F(FormationCatalogue, ListsTheNamesInFileOrder)
{
    // Duplicate names are listed once per record; the list is not made unique.
    EXPECT_EQ(ListFormationNames(Folder), (Names{"Kopernikus", "Eigenes", "Verkehrt", "Kopernikus", "Ohne Art"}));
}

TEST_F(FormationCatalogue, FindsTheFirstRecordByNameWithEveryField)
{
    // Both Kopernikus records match by name, and the first in the file wins, which is why Left is
    // 10 and Kind is '1'.
    const auto found = FindFormationByName(Folder, "Kopernikus");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Left, 10);
    EXPECT_EQ(found->Right, 40);
    EXPECT_EQ(found->Top, 20);
    EXPECT_EQ(found->Bottom, 50);
    EXPECT_EQ(found->Name, "Kopernikus");
    EXPECT_EQ(found->SelenographicLatitude, "9,7");
    EXPECT_EQ(found->SelenographicLongitude, "-20,1");
    EXPECT_EQ(found->HeightText, "3800");
    // The empty third description line comes back as an empty string, not as a missing element.
    EXPECT_EQ(found->Description, (std::array<std::string, 3>{"Ringwall", "mit Zentralberg", ""}));
    EXPECT_EQ(found->Kind, '1');

    // Names match byte for byte: a different case or a trailing blank finds nothing. The empty
    // name finds nothing either, because every record here has a name.
    const struct {
        std::string Name;
        int Left; // -1: not found
        char Kind;
    } cases[] = {
        {"Eigenes", 30, '2'},   {"Verkehrt", 100, 'x'}, // found by name though never by a point
        {"Ohne Art", 300, '\0'}, {"kopernikus", -1, 0}, {"Kopernikus ", -1, 0}, {"", -1, 0},
    };
    for (const auto& c : cases) {
        const auto record = FindFormationByName(Folder, c.Name);
        ASSERT_EQ(record.has_value(), c.Left >= 0) << c.Name;
        if (record) {
            EXPECT_EQ(record->Left, c.Left) << c.Name;
            EXPECT_EQ(record->Kind, c.Kind) << c.Name;
        }
    }
}

// The frame bounds count as inside: both corners (10, 20) and (40, 50) match, and one step beyond,
// at column 9 or row 51, does not.
TEST_F(FormationCatalogue, FindsTheFirstFrameThatHoldsThePoint)
{
    const struct {
        const char* Name;
        int Column;
        int Row;
        const char* Found; // nullptr: none
    } cases[] = {
        {"top-left corner", 10, 20, "Kopernikus"},
        {"bottom-right corner", 40, 50, "Kopernikus"},
        {"left of it", 9, 30, nullptr},
        {"below it", 20, 51, nullptr},
        {"overlap: the first in the file", 35, 35, "Kopernikus"},
        {"where the later frame sticks out", 41, 35, "Eigenes"},
        {"its far corner", 60, 40, "Eigenes"},
        {"inside Left > Right", 95, 110, nullptr},
        {"on the edges of Left > Right", 100, 100, nullptr},
        {"the user's Kopernikus", 205, 205, "Kopernikus"},
        {"Top > Bottom", 305, 305, nullptr},
        {"outside every frame", 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        const auto record = FindFormationAt(Folder, c.Column, c.Row);
        ASSERT_EQ(record.has_value(), c.Found != nullptr) << c.Name;
        if (record) {
            EXPECT_EQ(record->Name, c.Found) << c.Name;
        }
    }
    // The point lookup reaches the later Kopernikus with kind '2', which the lookup by name never
    // returns because the first Kopernikus shadows it.
    EXPECT_EQ(FindFormationAt(Folder, 205, 205)->Kind, '2');
}

TEST_F(FormationCatalogue, RemovesEveryUserDefinedRecordOfTheNameAndNoDeliveredOne)
{
    // Only KopernikusUser goes; the delivered Kopernikus with kind '1' stays in place.
    RemoveFormation(Folder, "Kopernikus");
    EXPECT_EQ(Read("objects.dat"), Kopernikus + Eigenes + Verkehrt + OhneArt);

    // Three user-defined records of one name, two of them next to each other, are all removed in
    // one call.
    Write("objects.dat", Eigenes + Kopernikus + Eigenes + Eigenes);
    RemoveFormation(Folder, "Eigenes");
    EXPECT_EQ(Read("objects.dat"), Kopernikus);

    // A kind of 'x', an empty kind and a name that is absent all leave the file byte for byte as
    // it was.
    for (const char* delivered : {"Verkehrt", "Ohne Art", "Nirgends"}) {
        Write("objects.dat", Catalogue);
        RemoveFormation(Folder, delivered);
        EXPECT_EQ(Read("objects.dat"), Catalogue) << delivered;
    }
}

TEST_F(FormationCatalogue, ARewriteNormalisesFrameAndKindLinesAndKeepsTheRest)
{
    // Text after a number or after the kind character goes; the texts keep
    // every byte: umlauts, undefined bytes, blanks, a lone CR, a NUL.
    const std::string texts[] = {"M\xE4" "dler \x81\x8D\x8F\x90\x9D", " 9,7 ", "-20,1", "abc", "\x80 Euro",
                                 "a\rb", std::string("\0z", 2)};
    // After the rewrite, "120 Krater" becomes 120, "  130" becomes 130, "+5x" becomes 5, "-0"
    // becomes 0 and "2 nachgetragen" becomes 2. The texts in between are kept unchanged.
    const std::string odd = Crlf({"120 Krater", "  130", "+5x", "-0", texts[0], texts[1], texts[2], texts[3],
                                  texts[4], texts[5], texts[6], "2 nachgetragen"});
    // This record has only LF line ends and no CR. The rewrite gives it CR LF, as Record(1, 2, 3,
    // 4, "LF", "1") expects.
    const std::string lf = "1\n2\n3\n4\nLF\n\n\n\n\n\n\n1\n";
    Write("objects.dat", odd + lf + Eigenes);
    RemoveFormation(Folder, "Eigenes");
    EXPECT_EQ(Read("objects.dat"), Crlf({"120", "130", "5", "0", texts[0], texts[1], texts[2], texts[3], texts[4],
                                         texts[5], texts[6], "2"}) +
                                       Record(1, 2, 3, 4, "LF", "1"));
    // A name made of non-UTF-8 bytes is still found, and the NUL byte in the last description line
    // survives the rewrite.
    const auto record = FindFormationByName(Folder, texts[0]);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Left, 120);
    EXPECT_EQ(record->Kind, '2');
    EXPECT_EQ(record->Description[2], texts[6]);
}

TEST_F(FormationCatalogue, RecordsAreReadWhileLinesRemain)
{
    const struct {
        const char* Name;
        std::string Bytes;
        Names Listed;
    } cases[] = {
        {"empty file", "", {}},
        {"a blank line after the last record", Kopernikus + "\r\n", {"Kopernikus"}},
        {"several blank lines", Kopernikus + "\r\n\n\r\n", {"Kopernikus"}},
        {"no line end after the kind", Kopernikus + Eigenes.substr(0, Eigenes.size() - 2), {"Kopernikus", "Eigenes"}},
        {"record cut short", Kopernikus + Crlf({"1", "2", "3", "4", "Halb", "5"}), {"Kopernikus", "Halb"}},
    };
    for (const auto& c : cases) {
        Write("objects.dat", c.Bytes);
        EXPECT_EQ(ListFormationNames(Folder), c.Listed) << c.Name;
        // No blank line, in any of these cases, is read as a record with an empty name.
        EXPECT_FALSE(FindFormationByName(Folder, "")) << c.Name;
    }

    // Missing lines give zeros and empty texts, and the rewrite fills them in.
    Write("objects.dat", Crlf({"1", "2", "3"}));
    const auto cut = FindFormationByName(Folder, "");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->Left, 1);
    EXPECT_EQ(cut->Right, 2);
    EXPECT_EQ(cut->Top, 3);
    EXPECT_EQ(cut->Bottom, 0);
    EXPECT_EQ(cut->Name, "");
    EXPECT_EQ(cut->Kind, '\0');
    // "x" matches no record, yet afterwards the file holds the full twelve lines of Record(1, 2,
    // 3, 0, "", "").
    RemoveFormation(Folder, "x");
    EXPECT_EQ(Read("objects.dat"), Record(1, 2, 3, 0, "", ""));
}

TEST_F(FormationCatalogue, TheListAndTheLookupsReadBlankLinesByOneRule)
{
    // Blank lines (LF, CR LF, blanks) in front of a frame number are passed
    // over by every reader: the list names what the lookups find.
    const std::string blank = "\r\n";
    const struct {
        const char* Name;
        std::string Bytes;
    } cases[] = {
        {"before the first record", blank + Kopernikus + Eigenes},
        {"between records", Kopernikus + blank + "\n \t\r\n" + Eigenes},
        {"between frame lines", std::string(Kopernikus).insert(4, blank + blank) + Eigenes},
        {"many before the first record", std::string(200000, '\n') + Kopernikus + Eigenes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Write("objects.dat", c.Bytes);
        EXPECT_EQ(ListFormationNames(Folder), (Names{"Kopernikus", "Eigenes"}));
        std::vector<std::string> all;
        for (const FormationRecord& record : ReadAllFormations(Folder))
            all.push_back(record.Name);
        EXPECT_EQ(all, (Names{"Kopernikus", "Eigenes"}));
        const auto found = FindFormationByName(Folder, "Eigenes");
        ASSERT_TRUE(found);
        EXPECT_EQ(found->Right, 60);
        // The point (11, 21) lies only in Kopernikus. Reading Bottom as 50 shows that the frame
        // lines after the blank lines were read in their right places.
        const auto at = FindFormationAt(Folder, 11, 21);
        ASSERT_TRUE(at);
        EXPECT_EQ(at->Name, "Kopernikus");
        EXPECT_EQ(at->Bottom, 50);
        // A rewrite drops the blank lines.
        RemoveFormation(Folder, "x");
        EXPECT_EQ(Read("objects.dat"), Kopernikus + Eigenes);
    }
}

TEST_F(FormationCatalogue, AFrameLineWithoutANumberIsInOutError106)
{
    // "zwei" stands on the Right line, so this record's frame has no number.
    const std::string bad = Kopernikus + Crlf({"1", "zwei", "3", "4", "Kaputt", "", "", "", "", "", "", "2"});
    Write("objects.dat", bad + Eigenes);
    // Lookups stop at the bad record unless they found theirs before it.
    EXPECT_TRUE(FindFormationByName(Folder, "Kopernikus"));
    // The match is only reachable past the bad record, so the lookup fails. The point (45, 35)
    // lies in Eigenes but not in Kopernikus, whose columns end at 40.
    EXPECT_EQ(ErrorOf([&] { FindFormationByName(Folder, "Eigenes"); }), "E/A-Fehler 106");
    EXPECT_EQ(ErrorOf([&] { FindFormationAt(Folder, 45, 35); }), "E/A-Fehler 106");
    // The failed removal leaves the file unchanged and leaves no temporary objects2.dat behind.
    EXPECT_EQ(ErrorOf([&] { RemoveFormation(Folder, "Eigenes"); }), "E/A-Fehler 106");
    EXPECT_EQ(Read("objects.dat"), bad + Eigenes);
    EXPECT_EQ(TemporaryFiles(Folder, "objects2.dat"), std::vector<std::string>{});
    // The name list reads no number.
    EXPECT_EQ(ListFormationNames(Folder), (Names{"Kopernikus", "Kaputt", "Eigenes"}));
}

TEST_F(FormationCatalogue, AppendsTheTwelveLines)
{
    FormationRecord record;
    record.Left = 5;
    record.Right = 25;
    // A negative Top is written with its minus sign, as "-3".
    record.Top = -3;
    record.Bottom = 400;
    record.Name = "Mein Krater \xE4\x9D";
    record.SelenographicLatitude = "-12,25";
    record.SelenographicLongitude = "";
    record.HeightText = "1200";
    record.Description = {"erste", "", "dritte"};
    record.Kind = '2';
    AppendFormation(Folder, record);
    const std::string appended = Record(5, 25, -3, 400, "Mein Krater \xE4\x9D", "2", "-12,25", "", "1200", "erste", "",
                                        "dritte");
    EXPECT_EQ(Read("objects.dat"), Catalogue + appended);
    // (5, 400) is the appended frame's corner at Left and Bottom. No earlier frame holds it, so
    // the new record must be found there.
    const auto found = FindFormationAt(Folder, 5, 400);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Name, record.Name);
    EXPECT_EQ(found->Description, record.Description);

    // A catalogue without a line end at its end gets one first.
    Write("objects.dat", Kopernikus.substr(0, Kopernikus.size() - 2));
    AppendFormation(Folder, record);
    EXPECT_EQ(Read("objects.dat"), Kopernikus + appended);

    // A record without a kind is written with an empty line 12, not a NUL byte.
    Write("objects.dat", "");
    record.Kind = '\0';
    AppendFormation(Folder, record);
    EXPECT_EQ(Read("objects.dat"), Record(5, 25, -3, 400, "Mein Krater \xE4\x9D", "", "-12,25", "", "1200", "erste",
                                          "", "dritte"));
}

TEST_F(FormationCatalogue, FileErrors)
{
    // Every reader reports a missing file with the same message.
    fs::remove(File("objects.dat"));
    EXPECT_EQ(ErrorOf([&] { ListFormationNames(Folder); }), "Datei nicht gefunden");
    EXPECT_EQ(ErrorOf([&] { FindFormationAt(Folder, 1, 1); }), "Datei nicht gefunden");
    EXPECT_EQ(ErrorOf([&] { FindFormationByName(Folder, "a"); }), "Datei nicht gefunden");
    // When a directory stands where the file should be, the lookup fails with a numbered error,
    // and so does the append.
    fs::create_directory(File("objects.dat"));
    EXPECT_EQ(ErrorOf([&] { FindFormationByName(Folder, "a"); }), "E/A-Fehler 21");
    EXPECT_EQ(ErrorOf([&] { AppendFormation(Folder, FormationRecord{}); }), "E/A-Fehler 21");
}
