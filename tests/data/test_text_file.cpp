// The line layer: line ends, integer lines, the end of the records, and the
// safety of every rewrite and append of the three data files.
#include "DataFixture.h"

#include "Formations.h"
#include "Places.h"
#include "Settings.h"
#include "TextFile.h"

#include <csignal>
#include <functional>
#include <vector>

#include <sys/resource.h>

using namespace DataFiles;
using namespace DataTest;

namespace {

std::vector<std::string> AllLines(std::string_view bytes)
{
    LineReader reader(bytes);
    std::vector<std::string> lines;
    while (!reader.AtEnd())
        lines.emplace_back(reader.ReadLine());
    return lines;
}

} // namespace

TEST(LineReader, SplitsAtCrLfAndLoneLf)
{
    using Lines = std::vector<std::string>;
    const struct {
        const char* Name;
        std::string Bytes;
        Lines Expected;
    } cases[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone LF", "a\nb\n", {"a", "b"}},
        {"mixed", "a\r\nb\nc", {"a", "b", "c"}},
        {"no line end at the end", "a\r\nb", {"a", "b"}},
        {"lone CR belongs to the line", "a\rb\r\n", {"a\rb"}},
        {"CR before CR LF", "a\r\r\n", {"a\r"}},
        {"CR at the very end", "a\r", {"a\r"}},
        {"empty lines", "\r\n\n\r\n", {"", "", ""}},
        {"blanks kept", "  a \t\r\n", {"  a \t"}},
        {"NUL and high bytes", std::string("a\0\x81\xFF\r\n", 6), {std::string("a\0\x81\xFF", 4)}},
        {"empty data", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AllLines(c.Bytes), c.Expected) << c.Name;
}

TEST(LineReader, ReadingPastTheEndGivesEmptyLines)
{
    LineReader reader("a");
    EXPECT_EQ(reader.ReadLine(), "a");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.ReadLine(), "");
    EXPECT_EQ(reader.ReadLine(), "");
    EXPECT_EQ(reader.ReadInteger(), 0);
}

TEST(LineReader, NoRecordFollowsWhenOnlyEmptyLinesRemain)
{
    const struct {
        const char* Name;
        std::string Bytes;
        int LinesBefore; // lines read before the question
        bool OnlyEmpty;
    } cases[] = {
        {"empty file", "", 0, true},
        {"one empty line", "\r\n", 0, true},
        {"empty lines, both ends", "\n\r\n\r\n", 0, true},
        {"content", "x", 0, false},
        {"lone CR is content", "\r", 0, false},
        {"CR CR LF is content", "\r\r\n", 0, false},
        {"trailing empty line", "x\r\n\r\n", 1, true},
        {"empty line before content", "x\r\n\r\ny", 1, false},
        {"last line without end", "x\r\ny", 1, false},
    };
    for (const auto& c : cases) {
        LineReader reader(c.Bytes);
        for (int i = 0; i < c.LinesBefore; ++i)
            reader.ReadLine();
        EXPECT_EQ(reader.OnlyEmptyLinesRemain(), c.OnlyEmpty) << c.Name;
    }
}

TEST(LineReader, ReadsIntegerLines)
{
    const struct {
        const char* Name;
        std::string Bytes;
        int Value;
        std::string NextLine;
    } cases[] = {
        {"plain", "120\r\nnext", 120, "next"},
        {"text after a blank", "120 Krater\r\nnext", 120, "next"},
        {"text right after", "120abc\r\nnext", 120, "next"},
        {"leading blanks and tab", "  \t-7\r\nnext", -7, "next"},
        {"plus sign", "+5\nnext", 5, "next"},
        {"empty lines skipped", "\r\n\r\n  42\r\nnext", 42, "next"},
        {"largest", "2147483647\r\nnext", 2147483647, "next"},
        {"smallest", "-2147483648\r\nnext", -2147483647 - 1, "next"},
        {"leading zeros", "007\r\nnext", 7, "next"},
        {"end of data", "", 0, ""},
        {"only blank lines to the end", " \r\n\r\n", 0, ""},
    };
    for (const auto& c : cases) {
        LineReader reader(c.Bytes);
        EXPECT_EQ(reader.ReadInteger(), c.Value) << c.Name;
        EXPECT_EQ(reader.ReadLine(), c.NextLine) << c.Name;
    }
}

TEST(LineReader, AnIntegerLineWithoutANumberIsInOutError106)
{
    for (const char* bytes : {"abc\r\n", "-\r\n", "+ 5\r\n", "x12\r\n", "2147483648\r\n", "-2147483649\r\n",
                              "99999999999999999999999\r\n", "\r\n\r\nKrater\r\n", "\x0B" "5\r\n"}) {
        LineReader reader(bytes);
        EXPECT_EQ(ErrorOf([&] { reader.ReadInteger(); }), "E/A-Fehler 106") << bytes;
    }
}

TEST(LineWriter, EndsEveryLineInCrLfAndKeepsALineOneLine)
{
    LineWriter writer;
    writer.WriteLine("K\xF6ln");
    writer.WriteLine("");
    writer.WriteInteger(-12);
    writer.WriteLine("zwei\nZeilen\r");
    EXPECT_EQ(writer.Text(), "K\xF6ln\r\n\r\n-12\r\nzwei Zeilen\r\r\n");
    EXPECT_EQ(AllLines(writer.Text()), (std::vector<std::string>{"K\xF6ln", "", "-12", "zwei Zeilen\r"}));
}

// ---------------------------------------------------------------------------
// Rewrites: every operation that rewrites a data file, with a file it changes.

namespace {

struct Rewrite {
    const char* Name;
    const char* File;
    const char* Temporary;
    std::string Before;
    std::string After;
    std::function<void(const fs::path&)> Run;
};

std::vector<Rewrite> Rewrites()
{
    const std::string formation = Crlf({"1", "2", "3", "4", "Eigenes", "", "", "", "", "", "", "2"});
    const std::string delivered = Crlf({"5", "6", "7", "8", "Kopernikus", "9,7", "-20,1", "3800", "a", "b", "c", "1"});
    return {
        {"WriteSortMode", "vorla.ini", "vorla2.ini", Crlf({"Art", "Bonn", "50,7", "7,1"}),
         Crlf({"Alph", "Bonn", "50,7", "7,1"}), [](const fs::path& f) { WriteSortMode(f, SortMode::Alphabetical); }},
        {"WriteCurrentPlace", "vorla.ini", "vorla2.ini", Crlf({"Art", "Bonn", "50,7", "7,1"}),
         Crlf({"Art", "Wien", "48,2", "16,4", ""}), [](const fs::path& f) { WriteCurrentPlace(f, "Wien", "48,2", "16,4"); }},
        {"ReplacePlace", "places.dat", "places2.dat", Crlf({"A", "1", "2", "B", "3", "4"}),
         Crlf({"A", "1", "2", "E", "5", "6"}), [](const fs::path& f) { ReplacePlace(f, "B", "E", "5", "6"); }},
        {"RemovePlace", "places.dat", "places2.dat", Crlf({"A", "1", "2", "B", "3", "4"}), Crlf({"A", "1", "2"}),
         [](const fs::path& f) { RemovePlace(f, "B"); }},
        {"RemoveFormation", "objects.dat", "objects2.dat", delivered + formation, delivered,
         [](const fs::path& f) { RemoveFormation(f, "Eigenes"); }},
    };
}

// Files may grow to `bytes` only while this lives (root is bound by it too).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &Saved);
        OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = Saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &Saved);
        std::signal(SIGXFSZ, OldHandler);
    }

private:
    rlimit Saved{};
    void (*OldHandler)(int) = nullptr;
};

} // namespace

using RewriteSafety = DataFolder;

TEST_F(RewriteSafety, ReplacesTheFileAsAWholeAndLeavesNoTemporaryFile)
{
    for (const Rewrite& r : Rewrites()) {
        SCOPED_TRACE(r.Name);
        Write(r.File, r.Before);
        // A second name for the old file: a rewrite in place would change it too.
        fs::remove(File("old"));
        fs::create_hard_link(File(r.File), File("old"));
        const auto permissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
        fs::permissions(File(r.File), permissions);
        r.Run(Folder);
        EXPECT_EQ(Read(r.File), r.After);
        EXPECT_EQ(Read("old"), r.Before);
        EXPECT_FALSE(fs::exists(File(r.Temporary)));
        EXPECT_EQ(fs::status(File(r.File)).permissions(), permissions);
    }
}

TEST_F(RewriteSafety, ReplacesATemporaryFileLeftBehind)
{
    for (const Rewrite& r : Rewrites()) {
        SCOPED_TRACE(r.Name);
        Write(r.File, r.Before);
        Write(r.Temporary, "Reste eines Absturzes, deutlich l\xE4nger als die neue Datei\r\n\r\n\r\n\r\n\r\n");
        r.Run(Folder);
        EXPECT_EQ(Read(r.File), r.After);
        EXPECT_FALSE(fs::exists(File(r.Temporary)));
    }
}

TEST_F(RewriteSafety, ATemporaryFileThatCannotBeCreatedLeavesTheOldFile)
{
    for (const Rewrite& r : Rewrites()) {
        SCOPED_TRACE(r.Name);
        Write(r.File, r.Before);
        fs::create_directory(File(r.Temporary));
        Write(std::string(r.Temporary) + "/inhalt", "x");
        EXPECT_EQ(ErrorOf([&] { r.Run(Folder); }), "E/A-Fehler 21"); // EISDIR
        EXPECT_EQ(Read(r.File), r.Before);
        EXPECT_EQ(ReadBytes(File(r.Temporary) / "inhalt"), "x");
        fs::remove_all(File(r.Temporary));
    }
}

TEST_F(RewriteSafety, AFailedWriteLeavesTheOldFile)
{
    for (const Rewrite& r : Rewrites()) {
        SCOPED_TRACE(r.Name);
        Write(r.File, r.Before);
        std::string error;
        {
            FileSizeLimit limit(r.After.size() - 3); // as on a full disk
            error = ErrorOf([&] { r.Run(Folder); });
        }
        EXPECT_EQ(error, "E/A-Fehler 27"); // EFBIG
        EXPECT_EQ(Read(r.File), r.Before);
        EXPECT_FALSE(fs::exists(File(r.Temporary)));
    }
}

TEST_F(RewriteSafety, AFailedRenameLeavesTheTargetAndRemovesTheTemporaryFile)
{
    // Renaming a file onto a folder fails (EISDIR) even for root.
    fs::create_directory(File("vorla.ini"));
    Write("vorla.ini/inhalt", "x");
    EXPECT_EQ(ErrorOf([&] { ReplaceFile(Folder, "vorla.ini", "vorla2.ini", "Art\r\n"); }), "E/A-Fehler 21");
    EXPECT_EQ(ReadBytes(File("vorla.ini") / "inhalt"), "x");
    EXPECT_FALSE(fs::exists(File("vorla2.ini")));
}

TEST_F(RewriteSafety, AFailedAppendCutsTheFileBackToItsOldLength)
{
    const struct {
        const char* Name;
        const char* File;
        std::function<void(const fs::path&)> Run;
    } appends[] = {
        {"AppendPlace", "places.dat", [](const fs::path& f) { AppendPlace(f, "D", "7", "8"); }},
        {"AppendFormation", "objects.dat",
         [](const fs::path& f) {
             FormationRecord record;
             record.Name = "Eigenes";
             record.Kind = '2';
             AppendFormation(f, record);
         }},
    };
    const std::string before = "A\r\n1\r\n2"; // no line end yet: that is written first
    for (const auto& a : appends) {
        SCOPED_TRACE(a.Name);
        Write(a.File, before);
        std::string error;
        {
            FileSizeLimit limit(before.size() + 6); // room for part of the record
            error = ErrorOf([&] { a.Run(Folder); });
        }
        EXPECT_EQ(error, "E/A-Fehler 27");
        EXPECT_EQ(Read(a.File), before);
    }
}

TEST_F(RewriteSafety, AMissingFileIsNotCreated)
{
    const struct {
        const char* Name;
        const char* File;
        std::function<void(const fs::path&)> Run;
    } operations[] = {
        {"WriteSortMode", "vorla.ini", [](const fs::path& f) { WriteSortMode(f, SortMode::ByKind); }},
        {"WriteCurrentPlace", "vorla.ini", [](const fs::path& f) { WriteCurrentPlace(f, "a", "1", "2"); }},
        {"AppendPlace", "places.dat", [](const fs::path& f) { AppendPlace(f, "a", "1", "2"); }},
        {"ReplacePlace", "places.dat", [](const fs::path& f) { ReplacePlace(f, "a", "b", "1", "2"); }},
        {"RemovePlace", "places.dat", [](const fs::path& f) { RemovePlace(f, "a"); }},
        {"AppendFormation", "objects.dat", [](const fs::path& f) { AppendFormation(f, FormationRecord{}); }},
        {"RemoveFormation", "objects.dat", [](const fs::path& f) { RemoveFormation(f, "a"); }},
    };
    for (const auto& o : operations) {
        EXPECT_EQ(ErrorOf([&] { o.Run(Folder); }), "Datei nicht gefunden") << o.Name;
        EXPECT_TRUE(fs::is_empty(Folder)) << o.Name;
    }
}
