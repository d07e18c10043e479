// The line layer: line ends, integer lines, the end of the records, and the
// safety of every rewrite and append of the three data files.
#include "tests/data/DataFixture.h"

#include "data/Formations.h"
#include "data/Places.h"
#include "data/Settings.h"
#include "data/TextFile.h"

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <functional>
#include <future>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace DataFiles;
using namespace DataTest;

namespace {

// The loop reads lines until AtEnd, so the result shows where the reader splits and that data
// without a final line end still yields its last line.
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
    // A CR ends a line only when an LF follows it directly. Anywhere else it stays as content,
    // including at the very end, and blanks, NULs and high bytes are kept.
    for (const auto& c : cases)
        EXPECT_EQ(AllLines(c.Bytes), c.Expected) << c.Name;
}

TEST(LineReader, ReadingPastTheEndGivesEmptyLines)
{
    LineReader reader("a");
    EXPECT_EQ(reader.ReadLine(), "a");
    EXPECT_TRUE(reader.AtEnd());
    // After the end, reads don't fail: ReadLine gives empty lines and ReadInteger gives 0.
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
    // LinesBefore lines are read first, so the question is also asked partway through the data.
    // Whether a CR counts decides the result: a lone CR is content, not a line end.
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
    // ReadInteger skips empty and blank-only lines, allows leading blanks, tabs and a sign, and
    // ignores text after the digits. It consumes the whole line, so the next ReadLine gives
    // "next". At the end of the data it gives 0.
    for (const auto& c : cases) {
        LineReader reader(c.Bytes);
        EXPECT_EQ(reader.ReadInteger(), c.Value) << c.Name;
        EXPECT_EQ(reader.ReadLine(), c.NextLine) << c.Name;
    }
}

TEST(LineReader, AnIntegerLineWithoutANumberIsInOutError106)
{
    // Each input is refused: a sign with no digits, a blank after the sign, a letter first, a
    // value outside the int range, text after skipped empty lines, or a control byte before the
    // digit. The literal is split after "\x0B" so that the 5 is not read as part of the hex
    // escape.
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
    // Each line gets CR LF, and an LF inside a text becomes a blank. A trailing CR is kept, which
    // gives CR CR LF, and the reader below reads that back as one line ending in CR.
    EXPECT_EQ(writer.Text(), "K\xF6ln\r\n\r\n-12\r\nzwei Zeilen\r\r\n");
    EXPECT_EQ(AllLines(writer.Text()), (std::vector<std::string>{"K\xF6ln", "", "-12", "zwei Zeilen\r"}));
}

// ---------------------------------------------------------------------------
// Rewrites: every operation that rewrites a data file, with a file it changes.

namespace {

struct Rewrite {
    const char* Name;
    const char* File;
    // Temporary is the plain temporary name of File. The unique names used below are this name
    // followed by a suffix.
    const char* Temporary;
    std::string Before;
    std::string After;
    // Run performs the change on the folder it is given.
    std::function<void(const fs::path&)> Run;
};

// Each case is one operation that rewrites a data file, with a Before that the operation really
// changes. This lets the checks tell a rewrite from a no-op.
std::vector<Rewrite> Rewrites()
{
    const std::string formation = Crlf({"1", "2", "3", "4", "Eigenes", "", "", "", "", "", "", "2"});
    // A removal of "Eigenes" must leave exactly these delivered lines.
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
    // Only the soft limit is lowered. SIGXFSZ is ignored so that writing past the limit makes the
    // write fail instead of ending the test process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &Saved);
        OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = Saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The destructor restores both the saved limit and the old handler, so later tests write
    // without a cap.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &Saved);
        std::signal(SIGXFSZ, OldHandler);
    }

private:
    // The whole limit pair is saved and restored as it was.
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
        // The unusual mode lets the check below tell whether the new file takes over the old
        // file's permissions rather than a default.
        fs::permissions(File(r.File), permissions);
        r.Run(Folder);
        EXPECT_EQ(Read(r.File), r.After);
        EXPECT_EQ(Read("old"), r.Before);
        // After a successful change, nothing is left under the temporary name.
        EXPECT_EQ(TemporaryFiles(Folder, r.Temporary), std::vector<std::string>{});
        EXPECT_EQ(fs::status(File(r.File)).permissions(), permissions);
    }
}

TEST_F(RewriteSafety, ReplacesATemporaryFileLeftBehind)
{
    for (const Rewrite& r : Rewrites()) {
        SCOPED_TRACE(r.Name);
        Write(r.File, r.Before);
        // Under the plain name (older versions) and under a unique one.
        Write(r.Temporary, "Reste eines Absturzes, deutlich l\xE4nger als die neue Datei\r\n\r\n\r\n\r\n\r\n");
        Write(std::string(r.Temporary) + ".4711-0badf00d", "Reste\r\n");
        r.Run(Folder);
        EXPECT_EQ(Read(r.File), r.After);
        EXPECT_EQ(TemporaryFiles(Folder, r.Temporary), std::vector<std::string>{});
    }
}

TEST_F(RewriteSafety, AFolderAtTheTemporaryNameIsLeftAlone)
{
    // Each change writes a temporary file of its own name, so nothing standing
    // at the plain temporary name can block it or be harmed by it.
    for (const Rewrite& r : Rewrites()) {
        SCOPED_TRACE(r.Name);
        Write(r.File, r.Before);
        fs::create_directory(File(r.Temporary));
        Write(std::string(r.Temporary) + "/inhalt", "x");
        // An empty error string means the operation succeeded despite the folder at the plain
        // temporary name.
        EXPECT_EQ(ErrorOf([&] { r.Run(Folder); }), "");
        EXPECT_EQ(Read(r.File), r.After);
        EXPECT_EQ(ReadFileBytes(File(r.Temporary) / "inhalt"), "x");
        // The folder is removed, so each case starts without it and the check that follows sees no
        // other leftovers.
        fs::remove_all(File(r.Temporary));
        EXPECT_EQ(TemporaryFiles(Folder, r.Temporary), std::vector<std::string>{});
    }
}

TEST_F(RewriteSafety, AFailedWriteLeavesTheOldFile)
{
    for (const Rewrite& r : Rewrites()) {
        SCOPED_TRACE(r.Name);
        Write(r.File, r.Before);
        std::string error;
        {
            // For RemovePlace, After is the 9 bytes of Crlf({"A","1","2"}), so the limit is 6
            // bytes and the new file fails partway through.
            FileSizeLimit limit(r.After.size() - 3); // as on a full disk
            error = ErrorOf([&] { r.Run(Folder); });
        }
        EXPECT_EQ(error, "E/A-Fehler 27"); // EFBIG
        // The failed write leaves the data file holding the old bytes, and no temporary file
        // remains.
        EXPECT_EQ(Read(r.File), r.Before);
        EXPECT_EQ(TemporaryFiles(Folder, r.Temporary), std::vector<std::string>{});
    }
}

TEST_F(RewriteSafety, AFailedRenameLeavesTheTargetAndRemovesTheTemporaryFile)
{
    // Renaming a file onto a folder fails (EISDIR) even for root.
    fs::create_directory(File("vorla.ini"));
    Write("vorla.ini/inhalt", "x");
    // ReplaceFile writes the temporary file and renames it onto the target. Here the rename fails
    // with error 21, the folder and its content stay, and the temporary file is removed.
    EXPECT_EQ(ErrorOf([&] { ReplaceFile(Folder, "vorla.ini", "vorla2.ini", "Art\r\n"); }), "E/A-Fehler 21");
    EXPECT_EQ(ReadFileBytes(File("vorla.ini") / "inhalt"), "x");
    EXPECT_EQ(TemporaryFiles(Folder, "vorla2.ini"), std::vector<std::string>{});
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
            // 7 + 6 = 13 bytes lets the 7 old bytes and the 2-byte CR LF through but stops inside
            // the new record.
            FileSizeLimit limit(before.size() + 6); // room for part of the record
            error = ErrorOf([&] { a.Run(Folder); });
        }
        EXPECT_EQ(error, "E/A-Fehler 27");
        // Not even the added line end stays: the file reads exactly as before.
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
    // Each change reports "Datei nicht gefunden" instead of creating the missing file.
    for (const auto& o : operations) {
        EXPECT_EQ(ErrorOf([&] { o.Run(Folder); }), "Datei nicht gefunden") << o.Name;
        // Only the lock file that every change takes is there.
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(Folder))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{LockFileName}) << o.Name;
    }
}

// ---------------------------------------------------------------------------
// Every change of the three files: the rewrites above and the two appends.

namespace {

std::vector<Rewrite> Changes()
{
    // The two appends join the rewrites, each with an After that is Before plus one record.
    std::vector<Rewrite> changes = Rewrites();
    const std::string delivered = Crlf({"5", "6", "7", "8", "Kopernikus", "9,7", "-20,1", "3800", "a", "b", "c", "1"});
    changes.push_back({"AppendPlace", "places.dat", "places2.dat", Crlf({"A", "1", "2"}),
                       Crlf({"A", "1", "2", "D", "7", "8"}), [](const fs::path& f) { AppendPlace(f, "D", "7", "8"); }});
    changes.push_back({"AppendFormation", "objects.dat", "objects2.dat", delivered,
                       delivered + Crlf({"1", "2", "3", "4", "Neu", "", "", "", "", "", "", "2"}),
                       [](const fs::path& f) {
                           FormationRecord record{1, 2, 3, 4, "Neu", "", "", "", {}, '2'};
                           AppendFormation(f, record);
                       }});
    return changes;
}

} // namespace

TEST_F(RewriteSafety, AppendsTooAreWrittenAsANewFileAndRenamed)
{
    // A second name for the old file shows that the bytes were not added in
    // place, where a crash could leave half a record.
    for (const Rewrite& r : Changes()) {
        SCOPED_TRACE(r.Name);
        Write(r.File, r.Before);
        fs::remove(File("old"));
        // If the append wrote into the old file itself, the second name would show the new record
        // too.
        fs::create_hard_link(File(r.File), File("old"));
        r.Run(Folder);
        EXPECT_EQ(Read(r.File), r.After);
        EXPECT_EQ(Read("old"), r.Before);
        EXPECT_EQ(TemporaryFiles(Folder, r.Temporary), std::vector<std::string>{});
    }
}

TEST_F(RewriteSafety, AReadOnlyFileIsRefusedForEveryChange)
{
    for (const Rewrite& r : Changes()) {
        SCOPED_TRACE(r.Name);
        Write(r.File, r.Before);
        fs::permissions(File(r.File), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // Every change refuses a read-only file with error 13, including the appends, and no
        // temporary file is left.
        EXPECT_EQ(ErrorOf([&] { r.Run(Folder); }), "E/A-Fehler 13");
        EXPECT_EQ(Read(r.File), r.Before);
        EXPECT_EQ(TemporaryFiles(Folder, r.Temporary), std::vector<std::string>{});
        // Write permission is given back so the next case's Write can replace the file.
        fs::permissions(File(r.File), fs::perms::owner_write, fs::perm_options::add);
    }
}

TEST_F(RewriteSafety, ASymbolicLinkStaysALinkAndItsTargetIsReplacedInItsOwnFolder)
{
    fs::create_directory(File("elsewhere"));
    for (const Rewrite& r : Changes()) {
        SCOPED_TRACE(r.Name);
        const fs::path target = File("elsewhere") / (std::string("real-") + r.File);
        WriteBytes(target, r.Before);
        // Two cases share a file name, so the link from the previous case is removed first.
        fs::remove(File(r.File));
        fs::create_symlink(fs::path("elsewhere") / target.filename(), File(r.File)); // a relative link
        r.Run(Folder);
        EXPECT_TRUE(fs::is_symlink(File(r.File)));
        EXPECT_EQ(fs::read_symlink(File(r.File)), fs::path("elsewhere") / target.filename());
        // The link itself is unchanged and still relative. The target, in its own folder, holds
        // the new bytes, and no temporary file is left in either folder.
        EXPECT_EQ(ReadFileBytes(target), r.After);
        EXPECT_EQ(TemporaryFiles(Folder, r.Temporary), std::vector<std::string>{});
        EXPECT_EQ(TemporaryFiles(File("elsewhere"), r.Temporary), std::vector<std::string>{});
        fs::remove(File(r.File));
    }
}

TEST_F(RewriteSafety, ALinkPlantedAtTheTemporaryNameIsRemovedNotFollowed)
{
    for (const Rewrite& r : Changes()) {
        SCOPED_TRACE(r.Name);
        Write(r.File, r.Before);
        Write("victim", "fremde Datei");
        // The link at the temporary name points at another file, so following it would overwrite
        // that file.
        fs::create_symlink(File("victim"), File(r.Temporary));
        r.Run(Folder);
        EXPECT_EQ(Read(r.File), r.After);
        EXPECT_FALSE(fs::is_symlink(File(r.File)));
        EXPECT_EQ(Read("victim"), "fremde Datei");
        // symlink_status is used so that a dangling link would still be seen; the check shows the
        // link itself is gone.
        EXPECT_FALSE(fs::exists(fs::symlink_status(File(r.Temporary))));
    }
}

TEST_F(RewriteSafety, AChangeWaitsForTheFolderLock)
{
    Write("places.dat", Crlf({"A", "1", "2"}));
    // An open of the same lock file, held with flock, takes the lock the way another program
    // would.
    const int lock = ::open(File(LockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0); // as another program would hold it
    auto append = std::async(std::launch::async, [&] { AppendPlace(Folder, "B", "3", "4"); });
    // While the lock is held, the append is still waiting after 300 ms and the file is unchanged.
    EXPECT_EQ(append.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    EXPECT_EQ(Read("places.dat"), Crlf({"A", "1", "2"}));
    ::close(lock);
    // Closing the descriptor releases the lock, and the waiting append then finishes.
    ASSERT_EQ(append.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    append.get();
    EXPECT_EQ(Read("places.dat"), Crlf({"A", "1", "2", "B", "3", "4"}));
}

// Two programs deleting different formations at the same moment: each
// deletion reported as done stays done, and neither reports an error.
// VORLA_RACE_ROUNDS sets the number of rounds (tests/safety/race.sh runs 300;
// the test command a few, each round flushes four files to disk).
TEST_F(RewriteSafety, TwoProcessesDeletingAtOnceKeepBothDeletions)
{
    const std::string delivered = Crlf({"5", "6", "7", "8", "Kopernikus", "9,7", "-20,1", "3800", "a", "b", "c", "1"});
    // The user records differ only in name, so A and B are the two formations the children delete.
    const auto user = [](const char* name) { return Crlf({"1", "2", "3", "4", name, "1", "2", "", "", "", "", "2"}); };
    // A large catalogue keeps each rewrite busy long enough to overlap.
    std::string catalogue;
    for (int i = 0; i < 200; ++i)
        catalogue += delivered;
    catalogue += user("A") + user("B");
    const char* rounds = std::getenv("VORLA_RACE_ROUNDS");
    // Without the variable the test runs 30 rounds; a value that atoi reads as 0 runs none.
    const int Rounds = rounds != nullptr ? std::atoi(rounds) : 30;
    int lost = 0, failed = 0;
    for (int round = 0; round < Rounds; ++round) {
        Write("objects.dat", catalogue);
        int go[2];
        // Both children block on reading the pipe until every write end is closed. That is why
        // each child closes its own copy first, and why the parent's close starts both at once.
        ASSERT_EQ(::pipe(go), 0);
        pid_t children[2];
        for (int c = 0; c < 2; ++c) {
            children[c] = ::fork();
            ASSERT_GE(children[c], 0);
            if (children[c] == 0) {
                ::close(go[1]);
                char byte;
                (void)!::read(go[0], &byte, 1); // both start together
                // Each child deletes a different formation, and its exit status tells whether an
                // error was reported.
                const std::string error = ErrorOf([&] { RemoveFormation(Folder, c == 0 ? "A" : "B"); });
                ::_exit(error.empty() ? 0 : 1);
            }
        }
        ::close(go[0]);
        ::close(go[1]); // releases both
        for (const pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            // A child that did not exit normally with status 0 counts as a failed deletion.
            failed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        // After both deletions only the 200 delivered blocks should remain, so any round with A or
        // B still in the file counts as lost.
        lost += Read("objects.dat") != catalogue.substr(0, 200 * delivered.size());
    }
    EXPECT_EQ(lost, 0) << "rounds in which a deletion was undone, of " << Rounds;
    EXPECT_EQ(failed, 0) << "deletions that reported an error, of " << 2 * Rounds;
}

// ---------------------------------------------------------------------------
// What is not a regular file is refused at once, by readers and writers.

namespace {

// Runs `action` on a thread; when it has not ended after a few seconds (it
// waits on a FIFO), the FIFO gets a writer and a reader so that it ends.
std::string ErrorWithin(const fs::path& fifo, const std::function<void()>& action)
{
    // action is captured by reference, so the function waits for the thread to end before it
    // returns, even when it gives up.
    auto result = std::async(std::launch::async, [&] { return ErrorOf(action); });
    if (result.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        // Opening the FIFO for both reading and writing without blocking provides the missing
        // partner, and closing it then lets a blocked read see the end.
        const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
        ::close(writer);
        result.wait();
        // "blocked" marks an operation that waited on the FIFO instead of refusing it, so the
        // comparison fails with a clear value.
        return "blocked";
    }
    return result.get();
}

} // namespace

TEST_F(RewriteSafety, AFifoOrADeviceIsRefusedWithoutWaiting)
{
    const struct {
        const char* Name;
        const char* File;
        std::function<void(const fs::path&)> Run;
    } operations[] = {
        {"ListFormationNames", "objects.dat", [](const fs::path& f) { ListFormationNames(f); }},
        {"FindFormationAt", "objects.dat", [](const fs::path& f) { FindFormationAt(f, 1, 1); }},
        {"AppendFormation", "objects.dat", [](const fs::path& f) { AppendFormation(f, FormationRecord{}); }},
        {"RemoveFormation", "objects.dat", [](const fs::path& f) { RemoveFormation(f, "a"); }},
        {"ListPlaceNames", "places.dat", [](const fs::path& f) { ListPlaceNames(f); }},
        {"AppendPlace", "places.dat", [](const fs::path& f) { AppendPlace(f, "a", "1", "2"); }},
        {"ReadSortMode", "vorla.ini", [](const fs::path& f) { ReadSortMode(f); }},
        {"WriteSortMode", "vorla.ini", [](const fs::path& f) { WriteSortMode(f, SortMode::ByKind); }},
    };
    for (const auto& o : operations) {
        SCOPED_TRACE(o.Name);
        // A FIFO at the data file's name would block any reader or writer that opens it as a plain
        // file.
        ASSERT_EQ(::mkfifo(File(o.File).c_str(), 0666), 0);
        EXPECT_EQ(ErrorWithin(File(o.File), [&] { o.Run(Folder); }), "E/A-Fehler 22") << "FIFO";
        fs::remove(File(o.File));
        // Endless zeros: read to the end, they would fill the memory.
        fs::create_symlink("/dev/zero", File(o.File));
        // Through a link, a character device must also be refused with error 22, and at once.
        EXPECT_EQ(ErrorOf([&] { o.Run(Folder); }), "E/A-Fehler 22") << "/dev/zero";
        fs::remove(File(o.File));
    }
}

TEST(WorkingFolder, ADeletedWorkingFolderGivesFileErrors)
{
    // In a child process: the working directory belongs to the whole process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child makes a fresh folder, enters it and removes it, so the working directory no
        // longer exists. The exit codes 10, 11 and 12 tell setup failure, wrong errors and an
        // escaped exception apart.
        std::string pattern = (fs::temp_directory_path() / "vorla-gone-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0 || ::rmdir(pattern.c_str()) != 0)
            ::_exit(10);
        try {
            const fs::path folder = WorkingFolder();
            // Both a reader and a change must report the missing file as "Datei nicht gefunden"
            // for a folder that no longer exists.
            const bool listFails = ErrorOf([&] { ListFormationNames(folder); }) == "Datei nicht gefunden";
            const bool appendFails = ErrorOf([&] { AppendPlace(folder, "a", "1", "2"); }) == "Datei nicht gefunden";
            ::_exit(listFails && appendFails ? 0 : 11);
        } catch (...) {
            ::_exit(12); // anything else escaping would end the program
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The parent checks that the child exited normally with status 0.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
