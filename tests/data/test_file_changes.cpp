// How a change reaches the disk: the order of its system calls, the German
// reasons of their failures, data folders sharing a file through links, and a
// lock holder that has been stopped.
#include "tests/data/DataFixture.h"

#include "data/Formations.h"
#include "data/Places.h"
#include "data/TextFile.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace DataFiles;
using namespace DataTest;

namespace {

// Records every call in order and fails the one named in FailAt.
class RecordingCalls : public FileSystemCalls {
public:
    std::vector<std::string> Calls;
    std::string FailAt;
    int FailWith = 0;
    fs::path RenamedFrom, RenamedTo, SyncedFolder;

    int Write(int descriptor, std::string_view bytes) override
    {
        return Record("write") ? FailWith : FileSystemCalls::Write(descriptor, bytes);
    }
    int SyncFile(int descriptor) override
    {
        return Record("sync file") ? FailWith : FileSystemCalls::SyncFile(descriptor);
    }
    int Rename(const fs::path& from, const fs::path& to) override
    {
        RenamedFrom = from;
        RenamedTo = to;
        return Record("rename") ? FailWith : FileSystemCalls::Rename(from, to);
    }
    int SyncFolder(const fs::path& folder) override
    {
        SyncedFolder = folder;
        return Record("sync folder") ? FailWith : FileSystemCalls::SyncFolder(folder);
    }

private:
    bool Record(const char* call)
    {
        Calls.emplace_back(call);
        return call == FailAt;
    }
};

// Puts calls in place for one test.
class InstalledCalls {
public:
    explicit InstalledCalls(FileSystemCalls& calls) : Previous(UseFileSystemCalls(&calls)) {}
    ~InstalledCalls() { UseFileSystemCalls(Previous); }

private:
    FileSystemCalls* Previous;
};

using FileChanges = DataFolder;

} // namespace

TEST_F(FileChanges, WritesFlushesRenamesAndFlushesTheFolderInThisOrder)
{
    // Without the flush before the rename a crash could leave the new name
    // on an empty file; without the last one the rename itself could be lost.
    fs::create_directory(File("real"));
    WriteBytes(File("real") / "places.dat", Crlf({"A", "1", "2"}));
    fs::create_symlink("real/places.dat", File("places.dat"));
    RecordingCalls calls;
    {
        const InstalledCalls installed(calls);
        AppendPlace(Folder, "B", "3", "4");
    }
    EXPECT_EQ(calls.Calls, (std::vector<std::string>{"write", "sync file", "rename", "sync folder"}));
    // Everything happens beside the real file, the link stays.
    EXPECT_EQ(calls.RenamedFrom.parent_path(), fs::canonical(File("real")));
    EXPECT_EQ(calls.RenamedTo, fs::canonical(File("real") / "places.dat"));
    EXPECT_EQ(calls.SyncedFolder, fs::canonical(File("real")));
    EXPECT_TRUE(fs::is_symlink(File("places.dat")));
    EXPECT_EQ(ReadFileBytes(File("real") / "places.dat"), Crlf({"A", "1", "2", "B", "3", "4"}));
}

TEST_F(FileChanges, AFailedCallLeavesTheOldFileAndSaysWhyInGerman)
{
    const struct {
        const char* FailAt;
        int Error;
        const char* Message;
    } cases[] = {
        {"write", ENOSPC, "E/A-Fehler 28 (Datenträger voll)"},
        {"write", EDQUOT, "E/A-Fehler 122 (Datenträger voll)"},
        {"sync file", EIO, "E/A-Fehler 5"},
        {"rename", EROFS, "E/A-Fehler 30 (Datenträger schreibgeschützt)"},
    };
    const std::string before = Crlf({"A", "1", "2"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        Write("places.dat", before);
        RecordingCalls calls;
        calls.FailAt = c.FailAt;
        calls.FailWith = c.Error;
        const InstalledCalls installed(calls);
        EXPECT_EQ(ErrorOf([&] { AppendPlace(Folder, "B", "3", "4"); }), c.Message);
        EXPECT_EQ(Read("places.dat"), before);
        EXPECT_EQ(TemporaryFiles(Folder, "places2.dat"), std::vector<std::string>{});
        EXPECT_EQ(calls.Calls.back(), c.FailAt); // nothing after the failure
    }
}

TEST(FileErrors, TheRuntimeNumberStaysTheStartOfEveryMessage)
{
    const struct {
        int Code;
        const char* Message;
    } cases[] = {
        {ENOENT, "Datei nicht gefunden"},
        {EACCES, "E/A-Fehler 13"},
        {ENOSPC, "E/A-Fehler 28 (Datenträger voll)"},
        {EROFS, "E/A-Fehler 30 (Datenträger schreibgeschützt)"},
        {EDQUOT, "E/A-Fehler 122 (Datenträger voll)"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(FileError(c.Code).what(), c.Message) << c.Code;
}

// Two data folders sharing objects.dat through a link, a process appending in
// each: every append reported as done is in the file, and none reports an
// error. VORLA_RACE_ROUNDS sets the appends per process (tests/data/race.sh
// runs 300).
TEST_F(FileChanges, TwoFoldersSharingAFileThroughALinkLoseNoAppend)
{
    const char* rounds = std::getenv("VORLA_RACE_ROUNDS");
    const int Rounds = rounds != nullptr ? std::atoi(rounds) : 40;
    fs::create_directories(File("sh/a"));
    fs::create_directories(File("sh/b"));
    std::string catalogue;
    for (int i = 0; i < 100; ++i) // a larger file keeps each append busy
        catalogue += Crlf({"5", "6", "7", "8", "Kopernikus", "9,7", "-20,1", "3800", "a", "b", "c", "1"});
    WriteBytes(File("sh/b/objects.dat"), catalogue);
    fs::create_symlink("../b/objects.dat", File("sh/a/objects.dat"));

    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const char* folders[] = {"sh/a", "sh/b"};
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            ::close(go[1]);
            char byte;
            (void)!::read(go[0], &byte, 1); // both start together
            int failures = 0;
            for (int i = 0; i < Rounds; ++i) {
                FormationRecord record{1, 2, 3, 4, std::string(1, "AB"[c]) + std::to_string(i), "", "", "", {}, '2'};
                failures += !ErrorOf([&] { AppendFormation(File(folders[c]), record); }).empty();
            }
            ::_exit(failures > 100 ? 100 : failures);
        }
    }
    ::close(go[0]);
    ::close(go[1]);
    int failed = 0;
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        failed += WIFEXITED(status) ? WEXITSTATUS(status) : 100;
    }
    const std::vector<std::string> names = ListFormationNames(File("sh/b"));
    const std::set<std::string> present(names.begin(), names.end());
    int lost = 0;
    for (const char* prefix : {"A", "B"})
        for (int i = 0; i < Rounds; ++i)
            lost += present.count(prefix + std::to_string(i)) == 0;
    EXPECT_EQ(lost, 0) << "appends missing, of " << 2 * Rounds;
    EXPECT_EQ(failed, 0) << "appends that reported an error, of " << 2 * Rounds;
    EXPECT_TRUE(fs::is_symlink(File("sh/a/objects.dat")));
    EXPECT_EQ(TemporaryFiles(File("sh/a"), "objects2.dat"), std::vector<std::string>{});
    EXPECT_EQ(TemporaryFiles(File("sh/b"), "objects2.dat"), std::vector<std::string>{});
}

namespace {

// A child that takes the lock for a change of places.dat and stops itself
// (SIGSTOP) while it holds it, as a program suspended with Ctrl+Z would.
pid_t StoppedHolder(const fs::path& folder)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const std::string error = ErrorOf([&] {
            ModifyFile(folder, "places.dat", "places2.dat", [](const std::string& old) {
                ::raise(SIGSTOP);
                return old + Crlf({"Gehalten", "1", "2"});
            });
        });
        ::_exit(error.empty() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, WUNTRACED); // returns once it has stopped
    return WIFSTOPPED(status) ? child : -1;
}

// Records the calls of a wait; gives up at GiveUpAfter, or calls OnFirstCall.
class RecordingWaiting : public LockWaiting {
public:
    std::vector<std::chrono::milliseconds> Waited;
    int Ended = 0;
    std::chrono::milliseconds GiveUpAfter{0};
    std::function<void()> OnFirstCall;

    bool KeepWaiting(std::chrono::milliseconds waited) override
    {
        Waited.push_back(waited);
        if (Waited.size() == 1 && OnFirstCall)
            OnFirstCall();
        return GiveUpAfter.count() == 0 || waited < GiveUpAfter;
    }
    void WaitEnded() override { ++Ended; }
};

class InstalledWaiting {
public:
    explicit InstalledWaiting(LockWaiting& waiting) : Previous(UseLockWaiting(&waiting)) {}
    ~InstalledWaiting() { UseLockWaiting(Previous); }

private:
    LockWaiting* Previous;
};

} // namespace

TEST_F(FileChanges, AStoppedLockHolderIsWaitedForInShortStepsThatCanBeCancelled)
{
    const std::string before = Crlf({"A", "1", "2"});
    Write("places.dat", before);
    pid_t holder = StoppedHolder(Folder);
    ASSERT_GT(holder, 0);
    // A failed check must not leave the holder stopped for ever.
    struct Reaper {
        pid_t& Pid;
        ~Reaper()
        {
            if (Pid > 0) {
                ::kill(Pid, SIGKILL);
                ::waitpid(Pid, nullptr, 0);
            }
        }
    } reaper{holder};

    // Cancelled: nothing written, the holder's change still to come.
    RecordingWaiting cancelling;
    cancelling.GiveUpAfter = std::chrono::milliseconds(300);
    {
        const InstalledWaiting installed(cancelling);
        EXPECT_EQ(ErrorOf([&] { AppendPlace(Folder, "B", "3", "4"); }), LockWaitCancelledMessage);
    }
    EXPECT_EQ(Read("places.dat"), before);
    ASSERT_GE(cancelling.Waited.size(), 3u);
    EXPECT_LE(cancelling.Waited.front(), std::chrono::milliseconds(150)); // asked early and often
    for (std::size_t i = 1; i < cancelling.Waited.size(); ++i) {
        EXPECT_GE(cancelling.Waited[i], cancelling.Waited[i - 1]);
        EXPECT_LE(cancelling.Waited[i] - cancelling.Waited[i - 1], std::chrono::milliseconds(150));
    }
    EXPECT_GE(cancelling.Waited.back(), std::chrono::milliseconds(300));
    EXPECT_EQ(cancelling.Ended, 1);

    // Waited for: the holder goes on, then this change follows; both stay.
    RecordingWaiting patient;
    patient.OnFirstCall = [&] { ::kill(holder, SIGCONT); };
    {
        const InstalledWaiting installed(patient);
        EXPECT_EQ(ErrorOf([&] { AppendPlace(Folder, "B", "3", "4"); }), "");
    }
    int status = 0;
    ::waitpid(holder, &status, 0);
    holder = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Read("places.dat"), Crlf({"A", "1", "2", "Gehalten", "1", "2", "B", "3", "4"}));
    EXPECT_GE(patient.Waited.size(), 1u);
    EXPECT_EQ(patient.Ended, 1);
}
