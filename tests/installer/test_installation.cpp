// The installer's steps in a scratch world (see InstallerFixture.h):
//
//   Installation run(source, base, icon);
//   run.CreateInstallFolder(); run.CopyPayload(); run.WriteShortcut(apps);
//   run.Rollback(); run.ErrorMessage();
//   DesktopEntry::StringValue, DesktopEntry::ExecArgument, DesktopEntryText,
//   InstallFolder, ApplicationsFolder, DefaultTargetBase, Sha256Hex.
//
// The desktop entries written are checked by desktop-file-validate and
// started through GLib's launcher (gio launch), which must start the
// installed program in the install folder and nothing else.
#include "tests/installer/InstallerFixture.h"

#include "platform/DesktopEntry.h"
#include "installer/Installation.h"
#include "installer/Sha256.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

using namespace InstallerTest;
using Installer::Installation;

namespace {

// The exact message expected from CreateInstallFolder when it refuses the install folder; for a
// half-filled folder left by an older run, the test further down expects a note appended to it.
const std::string Refusal = "Das Verzeichnis kann nicht angelegt werden!";
// Stands in as the icon passed to each Installation. Only its bytes matter: they must come back
// unchanged in vorla.png, with mode 0644, and IsCompleteInstallation compares them.
const std::string IconBytes = "\x89PNG icon bytes";

// Wraps text in single quotes and turns each ' into '\'' (close, escaped quote, reopen), so
// "Müller's" becomes 'Müller'\''s'. Every path handed to RunCommand goes through it, because popen
// passes the whole line to the shell and the test folders hold blanks, $, backquotes and
// apostrophes.
std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// exitCode stays -1 when popen fails or when the command did not end with a normal exit, for
// example when it was killed by a signal.
struct CommandResult {
    int exitCode = -1;
    std::string output;
};

// Runs the line through the shell, collects everything it writes and returns its exit status.
CommandResult RunCommand(const std::string& commandLine)
{
    CommandResult result;
    // Appending 2>&1 puts standard error into output, which the tests search for "error" or for a
    // payload name.
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[512];
    // Reads until fread returns 0, at end of output or on an error; each chunk is appended with
    // its real length, so NUL bytes are kept.
    while (const size_t n = fread(buffer, 1, sizeof buffer, pipe))
        result.output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not an exit code; it is unpacked only for a normal exit.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Permission bits of the file a path leads to (fs::status follows links), as a number comparable
// with octal literals such as 0755 or with the mask 0111.
unsigned Mode(const fs::path& path) { return static_cast<unsigned>(fs::status(path).permissions()); }

// The installer's order of steps: folder, payload, then the entry.
bool Install(Installation& run, bool shortcut, const fs::path& applications)
{
    // The && chain stops at the first failing step, so ErrorMessage holds that step's message.
    // With shortcut false WriteShortcut is never called, and the applications folder is left
    // untouched.
    return run.CreateInstallFolder() && run.CopyPayload() && (!shortcut || run.WriteShortcut(applications));
}

// Replaces "{home}" and "{apps}" in an expected message.
std::string Expand(std::string text, const ScratchWorld& world)
{
    // Each key is searched again from the start after every replacement, so every occurrence is
    // replaced; "{apps}/Vorla-Nusk.desktop" becomes the world's
    // data/applications/Vorla-Nusk.desktop.
    for (const auto& [key, value] :
         {std::pair<std::string, std::string>{"{home}", world.home.native()}, {"{apps}", world.applications().native()}})
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key))
            text.replace(at, key.size(), value);
    return text;
}

} // namespace

// ---------------------------------------------------------------------------
// Paths

TEST(InstallerPaths, InstallFolderJoinsTheProductFolder)
{
    // "/opt" and "/opt/" must give the same folder, so a trailing separator on the base must not
    // leave an empty path part.
    const struct {
        const char* base;
        const char* expected;
    } rows[] = {
        {"/", "/Vorla-Nusk"},
        {"/opt", "/opt/Vorla-Nusk"},
        {"/opt/", "/opt/Vorla-Nusk"},
        {"/home/u/Mond Daten", "/home/u/Mond Daten/Vorla-Nusk"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Installer::InstallFolder(row.base), fs::path(row.expected)) << row.base;
}

TEST(InstallerPaths, HomeIsTheDefaultBaseAndXdgDataHomeHoldsTheEntries)
{
    // The fixture has set HOME and XDG_DATA_HOME to its own folders, so both defaults must point
    // into the scratch world.
    ScratchWorld world;
    EXPECT_EQ(Installer::DefaultTargetBase(), world.home);
    EXPECT_EQ(Installer::ApplicationsFolder(), world.dataHome / "applications");

    // A relative XDG_DATA_HOME counts as unset, exactly like an empty one, and the entries then go
    // below HOME.
    const struct {
        const char* name;
        std::optional<std::string> dataHome;
        fs::path expected;
    } rows[] = {
        {"unset", std::nullopt, world.home / ".local/share/applications"},
        {"empty", "", world.home / ".local/share/applications"},
        {"relative (ignored)", "rel/data", world.home / ".local/share/applications"},
        {"absolute", "/srv/data", "/srv/data/applications"},
    };
    // The rows change XDG_DATA_HOME through the world, so the destructor restores the value it had
    // before the test.
    for (const auto& row : rows) {
        if (row.dataHome)
            world.Set("XDG_DATA_HOME", *row.dataHome);
        else
            world.Unset("XDG_DATA_HOME");
        EXPECT_EQ(Installer::ApplicationsFolder(), row.expected) << row.name;
    }
}

// ---------------------------------------------------------------------------
// Desktop entry text

TEST(DesktopEntry, ValuesAreEscapedForTheEntryFile)
{
    // Expected values worked out by hand from the Desktop Entry rules: quote
    // escapes first ('"', '`', '$', '\' get a backslash), "%" doubled, then
    // the string rule doubles every backslash.
    const struct {
        // Three columns: the raw path, the value as a plain string key, and the value as the
        // quoted Exec argument.
        const char* input;
        const char* stringValue;
        const char* execArgument;
    } rows[] = {
        {"/opt/Vorla-Nusk/vorla", "/opt/Vorla-Nusk/vorla", R"("/opt/Vorla-Nusk/vorla")"},
        {"/a b/vorla", "/a b/vorla", R"("/a b/vorla")"},
        {R"(/a"b/vorla)", R"(/a"b/vorla)", R"("/a\\"b/vorla")"},
        {"/a`b/vorla", "/a`b/vorla", R"("/a\\`b/vorla")"},
        {"/a$b/vorla", "/a$b/vorla", R"("/a\\$b/vorla")"},
        {R"(/a\b/vorla)", R"(/a\\b/vorla)", R"("/a\\\\b/vorla")"},
        {"/100%/vorla", "/100%/vorla", R"("/100%%/vorla")"},
        {"/Müller/vorla", "/Müller/vorla", R"("/Müller/vorla")"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(DesktopEntry::StringValue(row.input), row.stringValue) << row.input;
        EXPECT_EQ(DesktopEntry::ExecArgument(row.input), row.execArgument) << row.input;
    }
}

// The help command reads the viewer's entry from the same base folders: a
// list keeps only its absolute entries, and falls back when none is left.
TEST(DesktopEntry, BaseFolderListsKeepOnlyAbsoluteEntries)
{
    using Folders = std::vector<fs::path>;
    // BaseFolders splits a colon list and keeps only absolute parts; the fallback list is used
    // when nothing is left. BaseFolder does the same for a single folder.
    const struct {
        const char* name;
        const char* value;
        Folders expected;
    } rows[] = {
        {"unset or empty", "", {"/usr/local/share", "/usr/share"}},
        {"two absolute", "/opt/share:/usr/share", {"/opt/share", "/usr/share"}},
        {"relative and empty parts dropped", "share::/srv/share:./x", {"/srv/share"}},
        {"nothing absolute", "share:data", {"/usr/local/share", "/usr/share"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(DesktopEntry::BaseFolders(row.value, "/usr/local/share:/usr/share"), row.expected) << row.name;
    EXPECT_EQ(DesktopEntry::BaseFolder("/srv/config", "/home/u/.config"), fs::path("/srv/config"));
    EXPECT_EQ(DesktopEntry::BaseFolder("config", "/home/u/.config"), fs::path("/home/u/.config"));
}

TEST(DesktopEntry, WholeTextForAFolderWithABlankAndADollar)
{
    // Only Exec is escaped: "$" gets a backslash from the quote rule, and the string rule doubles
    // it (written \\\\$ in the C++ literal). Path and Icon follow the string rule alone, so the
    // blank and the "$" stay as they are.
    EXPECT_EQ(Installer::DesktopEntryText("/home/u/Mond $Daten/Vorla-Nusk"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Vorla-Nusk\n"
              "Comment=Vorla-Nusk\n"
              "Exec=\"/home/u/Mond \\\\$Daten/Vorla-Nusk/vorla\"\n"
              "Path=/home/u/Mond $Daten/Vorla-Nusk\n"
              "Icon=/home/u/Mond $Daten/Vorla-Nusk/vorla.png\n"
              "Terminal=false\n"
              "Categories=Education;Astronomy;\n");
}

// ---------------------------------------------------------------------------
// A normal installation

TEST(Installation, CopiesThePayloadWithItsModesAndWritesTheEntry)
{
    // The source files are read-only here; the copies must still get 0755 or 0644, so the
    // installer sets modes itself and does not keep the source's.
    ScratchWorld world;
    // A copy from a read-only medium: the installed files must be writable.
    for (const auto& [name, content] : PayloadContents())
        fs::permissions(world.source / name, static_cast<fs::perms>(0444));

    // The three-argument constructor uses the real file operations; the tests with fault injection
    // pass a FileOperations as the fourth argument.
    Installation run(world.source, world.home, IconBytes);
    ASSERT_TRUE(Install(run, true, world.applications())) << run.ErrorMessage();
    EXPECT_EQ(run.ErrorMessage(), "");

    // The install folder is the base with the product folder joined, as the path test above
    // requires.
    const fs::path folder = world.home / "Vorla-Nusk";
    EXPECT_EQ(run.Folder(), folder);
    const auto payload = PayloadContents();
    // Each payload file is installed under a target name, with vorl.d01 becoming the executable
    // program; the icon is written from the constructor's bytes, not copied from the source.
    const struct {
        const char* target;
        std::string content;
        unsigned mode;
    } expected[] = {
        {"vorla", payload.at("vorl.d01"), 0755},
        {"vorla.ini", payload.at("vorl.d02"), 0644},
        {"objects.dat", payload.at("vorl.d03"), 0644},
        {"places.dat", payload.at("vorl.d04"), 0644},
        {"manual.pdf", payload.at("vorl.d05"), 0644},
        {"iaunames.dat", payload.at("vorl.d06"), 0644},
        {"sample_moon.fits", payload.at("vorl.d07"), 0644},
        {"COPYING", payload.at("vorl.d08"), 0644},
        {"vorla.png", IconBytes, 0644},
    };
    for (const auto& file : expected) {
        EXPECT_EQ(ReadFileBytes(folder / file.target), file.content) << file.target;
        EXPECT_EQ(Mode(folder / file.target), file.mode) << file.target;
    }
    // Snapshot counts files and folders recursively, so an equal size also rules out subfolders
    // and leftover temporary files.
    EXPECT_EQ(Snapshot(folder).size(), std::size(expected)) << "nothing else in the install folder";

    // The applications folder did not exist: it is made, and holds the entry only.
    const auto entries = Snapshot(world.applications());
    // The applications folder did not exist before the run, so a single entry proves the run
    // created it and wrote only the desktop file there.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.begin()->first, "Vorla-Nusk.desktop");
    EXPECT_EQ(entries.begin()->second, Installer::DesktopEntryText(folder));
}

TEST(Installation, WithoutTheShortcutNoEntryIsWritten)
{
    ScratchWorld world;
    Installation run(world.source, world.home, IconBytes);
    ASSERT_TRUE(Install(run, false, world.applications())) << run.ErrorMessage();
    EXPECT_TRUE(fs::exists(world.home / "Vorla-Nusk" / "manual.pdf"));
    // Even the applications folder must be missing, since without a shortcut nothing below
    // XDG_DATA_HOME may be created.
    EXPECT_EQ(Snapshot(world.dataHome), (std::map<std::string, std::string>{}));
}

TEST(Installation, AnOlderEntryIsReplacedWhole)
{
    ScratchWorld world;
    fs::create_directories(world.applications());
    // A stale entry with other text; the run must replace all of its content, not append to it.
    WriteAll(world.applications() / "Vorla-Nusk.desktop", "old entry\n");
    Installation run(world.source, world.home, IconBytes);
    ASSERT_TRUE(Install(run, true, world.applications())) << run.ErrorMessage();
    EXPECT_EQ(ReadFileBytes(world.applications() / "Vorla-Nusk.desktop"),
              Installer::DesktopEntryText(world.home / "Vorla-Nusk"));
    // The entry is written to a temporary file and renamed, as the fault rows below show; one file
    // left means that rename took place.
    EXPECT_EQ(Snapshot(world.applications()).size(), 1u) << "no temporary file left";
}

// ---------------------------------------------------------------------------
// The entry is valid and starts the right program in the right folder

TEST(Installation, EntryIsValidAndStartsTheInstalledProgram)
{
    // Both macros give program paths found by the build, or an empty string. The validator is
    // required for every row; gio only for rows that launch.
    const std::string validator = DESKTOP_FILE_VALIDATE;
    const std::string launcher = GIO_PROGRAM;
    ASSERT_FALSE(validator.empty()) << "desktop-file-validate is missing (tools/setup.sh installs it)";

    // The folder names hold characters that a shell or the Exec parser would treat as special; if
    // any reached a shell unquoted, the backquote row would create files named injected, and those
    // are searched for below.
    const struct {
        const char* name;
        const char* base; // below HOME
        bool launch;      // GLib refuses to load an entry whose program path holds "%"
    } rows[] = {
        {"plain", "Programme", true},
        {"blanks", "Mond Programme", true},
        {"quotes and dollar", "Mond \"Programme\" $HOME", true},
        {"backquote and command", "a `touch injected` $(touch injected2)", true},
        {"backslashes", R"(a\b\\c)", true},
        {"apostrophe and umlaut", "Müller's Programme", true},
        {"percent", "100% Mond %f", false},
    };
    for (const auto& row : rows) {
        // Each row gets a fresh world, so its log file and applications folder start empty.
        SCOPED_TRACE(row.name);
        ScratchWorld world;
        const fs::path base = world.home / row.base;
        fs::create_directories(base);
        Installation run(world.source, base, IconBytes);
        ASSERT_TRUE(Install(run, true, world.applications())) << run.ErrorMessage();
        const fs::path entry = world.applications() / "Vorla-Nusk.desktop";

        // desktop-file-validate can print errors and still exit with 0, so its output is also
        // searched for the word "error".
        const CommandResult validation = RunCommand(ShellQuoted(validator) + " " + ShellQuoted(entry.native()));
        EXPECT_EQ(validation.exitCode, 0) << validation.output;
        EXPECT_EQ(validation.output.find("error"), std::string::npos) << validation.output;

        if (!row.launch)
            continue;
        ASSERT_FALSE(launcher.empty()) << "gio is missing (tools/setup.sh installs libglib2.0-bin)";
        // gio launch returns once the program has been started, not once it ends, so the program's
        // log is polled below.
        const CommandResult launch = RunCommand(ShellQuoted(launcher) + " launch " + ShellQuoted(entry.native()));
        ASSERT_EQ(launch.exitCode, 0) << launch.output;

        // The program reports: working directory, its path, argument count.
        std::string report;
        // Waits up to 500 × 20 ms = 10 s for the three newline-ended lines the fake program
        // writes: pwd, $0 and $#.
        for (int wait = 0; wait < 500; ++wait) {
            report = ReadFileBytes(world.log);
            if (std::count(report.begin(), report.end(), '\n') >= 3)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const fs::path folder = base / "Vorla-Nusk";
        // The working directory must be the install folder (from Path=), $0 the installed program,
        // and 0 arguments passed. pwd -P resolves links, which matches because the world's root is
        // canonical.
        EXPECT_EQ(report, folder.native() + "\n" + (folder / "vorla").native() + "\n0\n");
        // rfind with position 0 tests for a prefix; a file anywhere under root whose name starts
        // with "injected" means a command in the folder name was run.
        for (const auto& item : fs::recursive_directory_iterator(world.root))
            EXPECT_NE(item.path().filename().native().rfind("injected", 0), 0u) << item.path();
    }
}

// ---------------------------------------------------------------------------
// Refusals and failures: nothing of the failed run stays behind

TEST(Installation, RefusedInstallFolderLeavesEverythingAsItWas)
{
    // Each row builds its own obstacle and returns the base folder to install into.
    const struct {
        const char* name;
        std::function<fs::path(const ScratchWorld&)> prepare; // gives the base folder
    } rows[] = {
        {"install folder exists",
         [](const ScratchWorld& w) {
             // An existing install folder with the user's own files must be refused and left with
             // its content unchanged.
             fs::create_directories(w.home / "Vorla-Nusk");
             WriteAll(w.home / "Vorla-Nusk" / "objects.dat", "my own formations\r\n");
             WriteAll(w.home / "Vorla-Nusk" / "vorla.ini", "Alph\r\n");
             return w.home;
         }},
        {"base folder missing", [](const ScratchWorld& w) { return w.home / "nowhere"; }},
        {"base is a file",
         [](const ScratchWorld& w) {
             WriteAll(w.home / "file", "x");
             return w.home / "file";
         }},
        {"newline in the folder",
         [](const ScratchWorld& w) {
             // A newline or tab in the base folder leads to the same refusal as the other cases in
             // this table.
             fs::create_directories(w.home / "a\nb");
             return w.home / "a\nb";
         }},
        {"tab in the folder",
         [](const ScratchWorld& w) {
             fs::create_directories(w.home / "a\tb");
             return w.home / "a\tb";
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScratchWorld world;
        const fs::path base = row.prepare(world);
        // The snapshot covers the whole root, including source and log, so any stray file made by
        // the failed run shows up.
        const auto before = Snapshot(world.root);

        Installation run(world.source, base, IconBytes);
        EXPECT_FALSE(run.CreateInstallFolder());
        EXPECT_EQ(run.ErrorMessage(), Refusal);
        // Rolling back a run that created nothing still succeeds and leaves the first message as
        // it was.
        EXPECT_TRUE(run.Rollback());
        EXPECT_EQ(run.ErrorMessage(), Refusal);
        EXPECT_EQ(Snapshot(world.root), before);
    }
}

TEST(Installation, MissingPayloadFileFailsCleanly)
{
    // Removes each of the eight payload files in turn, one run per file; the message names the
    // source name, not the target.
    for (const auto& [name, content] : PayloadContents()) {
        SCOPED_TRACE(name);
        ScratchWorld world;
        fs::remove(world.source / name);
        const auto before = Snapshot(world.root);

        Installation run(world.source, world.home, IconBytes);
        // The whole chain runs, so the copy fails after the install folder was started; rollback
        // must then remove everything the run made.
        EXPECT_FALSE(Install(run, true, world.applications()));
        EXPECT_EQ(run.ErrorMessage(), "Die Datei " + name + " kann nicht kopiert werden: Datei nicht gefunden.");
        EXPECT_TRUE(run.Rollback());
        EXPECT_EQ(Snapshot(world.root), before);
    }
}

TEST(Installation, PayloadThatIsAFolderFailsCleanly)
{
    ScratchWorld world;
    // A folder with the payload's name: the copy must report that it is a folder, not that the
    // file is missing.
    fs::remove(world.source / "vorl.d04");
    fs::create_directory(world.source / "vorl.d04");
    const auto before = Snapshot(world.root);
    Installation run(world.source, world.home, IconBytes);
    EXPECT_FALSE(Install(run, true, world.applications()));
    EXPECT_EQ(run.ErrorMessage(), "Die Datei vorl.d04 kann nicht kopiert werden: Ist ein Verzeichnis.");
    EXPECT_TRUE(run.Rollback());
    EXPECT_EQ(Snapshot(world.root), before);
}

TEST(Installation, BlockedApplicationsFolderFailsCleanly)
{
    ScratchWorld world;
    // A regular file where the applications folder belongs makes creating that folder fail with
    // "already exists" after the payload is already in place.
    WriteAll(world.applications(), "not a folder");
    const auto before = Snapshot(world.root);
    Installation run(world.source, world.home, IconBytes);
    EXPECT_FALSE(Install(run, true, world.applications()));
    EXPECT_EQ(run.ErrorMessage(),
              Expand("Das Verzeichnis {apps} kann nicht angelegt werden: Datei existiert bereits.", world));
    EXPECT_TRUE(run.Rollback());
    // Equal snapshots mean rollback removed the completed install folder as well.
    EXPECT_EQ(Snapshot(world.root), before);
}

namespace {

// Makes one operation on one file fail with a given error number; everything
// else goes to the real file system.
class FaultyFiles : public Installer::FileOperations {
public:
    // One value for each file operation the installer goes through; a FaultyFiles fails exactly
    // one of them.
    enum class Op { CreateDirectory, CopyFile, SetPermissions, WriteFile, Rename, RenameFolder, Sync, RemoveAll };

    // fileName is compared with the last path part only, and error is an errno value.
    FaultyFiles(Op op, std::string fileName, int error) : op_(op), fileName_(std::move(fileName)), error_(error) {}

    std::error_code CreateDirectory(const fs::path& path) override
    {
        // When the operation and name match, the error is returned and the real operation is
        // skipped, so nothing is made.
        return Fault(Op::CreateDirectory, path) ? Error() : FileOperations::CreateDirectory(path);
    }
    std::error_code CopyFile(const fs::path& from, const fs::path& to) override
    {
        // CopyFile matches the source name (vorl.d05), while SetPermissions, WriteFile and Sync
        // match installed names (objects.dat), and the renames match their destination; the rows
        // below pick names to fit.
        return Fault(Op::CopyFile, from) ? Error() : FileOperations::CopyFile(from, to);
    }
    std::error_code SetPermissions(const fs::path& path, fs::perms mode) override
    {
        return Fault(Op::SetPermissions, path) ? Error() : FileOperations::SetPermissions(path, mode);
    }
    std::error_code WriteFile(const fs::path& path, std::string_view bytes, fs::perms mode) override
    {
        // Unlike the other faults, something does reach the disk here, so rollback must also
        // remove a partly written file.
        if (Fault(Op::WriteFile, path)) {
            // A half-written file, as a full disk leaves it.
            FileOperations::WriteFile(path, bytes.substr(0, bytes.size() / 2), mode);
            return Error();
        }
        return FileOperations::WriteFile(path, bytes, mode);
    }
    std::error_code Rename(const fs::path& from, const fs::path& to) override
    {
        // Matched on the destination, so a failing rename of the temporary entry onto
        // Vorla-Nusk.desktop can be chosen.
        return Fault(Op::Rename, to) ? Error() : FileOperations::Rename(from, to);
    }
    std::error_code RenameFolder(const fs::path& from, const fs::path& to) override
    {
        return Fault(Op::RenameFolder, to) ? Error() : FileOperations::RenameFolder(from, to);
    }
    std::error_code Sync(const fs::path& path) override
    {
        return Fault(Op::Sync, path) ? Error() : FileOperations::Sync(path);
    }
    std::error_code RemoveAll(const fs::path& path) override
    {
        return Fault(Op::RemoveAll, path) ? Error() : FileOperations::RemoveAll(path);
    }

private:
    // Fires on every matching call, not only the first.
    bool Fault(Op op, const fs::path& path) const { return op == op_ && path.filename() == fileName_; }
    // A generic-category code, so the installer formats it the same way as a real errno from the
    // file system.
    std::error_code Error() const { return {error_, std::generic_category()}; }

    Op op_;
    std::string fileName_;
    int error_;
};

} // namespace

TEST(Installation, EveryFailingStepIsReportedAndUndone)
{
    using Op = FaultyFiles::Op;
    // Each row fails one step and gives the full message the installer must show; {home} and
    // {apps} are expanded per world.
    const struct {
        const char* name;
        Op op;
        const char* file;
        int error;
        const char* message;
    } rows[] = {
        {"program not copied", Op::CopyFile, "vorl.d01", EACCES,
         "Die Datei vorl.d01 kann nicht kopiert werden: Zugriff verweigert."},
        {"manual not copied, disk full", Op::CopyFile, "vorl.d05", ENOSPC,
         "Die Datei vorl.d05 kann nicht kopiert werden: Nicht genügend Speicherplatz auf dem Datenträger."},
        {"program not executable", Op::SetPermissions, "vorla", EPERM,
         "Die Zugriffsrechte der Datei vorla können nicht gesetzt werden: Zugriff verweigert."},
        {"catalogue stays read-only", Op::SetPermissions, "objects.dat", EROFS,
         "Die Zugriffsrechte der Datei objects.dat können nicht gesetzt werden: Der Datenträger ist "
         "schreibgeschützt."},
        {"icon not written", Op::WriteFile, "vorla.png", EIO,
         "Die Datei vorla.png kann nicht angelegt werden: E/A-Fehler 5."},
        {"catalogue not flushed", Op::Sync, "objects.dat", EIO,
         "Die Datei objects.dat kann nicht gespeichert werden: E/A-Fehler 5."},
        {"install folder not renamed", Op::RenameFolder, "Vorla-Nusk", ENOSPC,
         "Das Verzeichnis {home}/Vorla-Nusk kann nicht angelegt werden: Nicht genügend Speicherplatz auf dem "
         "Datenträger."},
        {"applications folder not made", Op::CreateDirectory, "applications", EACCES,
         "Das Verzeichnis {apps} kann nicht angelegt werden: Zugriff verweigert."},
        {"entry not written", Op::WriteFile, ".Vorla-Nusk.desktop.tmp", ENOSPC,
         "Die Verknüpfung {apps}/Vorla-Nusk.desktop kann nicht angelegt werden: Nicht genügend Speicherplatz auf "
         "dem Datenträger."},
        {"entry not renamed", Op::Rename, "Vorla-Nusk.desktop", EIO,
         "Die Verknüpfung {apps}/Vorla-Nusk.desktop kann nicht angelegt werden: E/A-Fehler 5."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScratchWorld world;
        const auto before = Snapshot(world.root);
        // Declared before run, because the Installation uses it for its whole life.
        FaultyFiles files(row.op, row.file, row.error);

        Installation run(world.source, world.home, IconBytes, files);
        EXPECT_FALSE(Install(run, true, world.applications()));
        EXPECT_EQ(run.ErrorMessage(), Expand(row.message, world));
        EXPECT_TRUE(run.Rollback());
        // The before snapshot precedes the run, so an applications folder created by the run must
        // be gone again too.
        EXPECT_EQ(Snapshot(world.root), before) << "the applications folder, made by the run, goes too";
    }
}

TEST(Installation, FailedEntryKeepsTheOlderEntry)
{
    ScratchWorld world;
    fs::create_directories(world.applications());
    // An older entry and an unrelated entry; after a failing rename both must still be there with
    // their old bytes.
    WriteAll(world.applications() / "Vorla-Nusk.desktop", "old entry\n");
    WriteAll(world.applications() / "other.desktop", "other\n");
    const auto before = Snapshot(world.root);
    FaultyFiles files(FaultyFiles::Op::Rename, "Vorla-Nusk.desktop", EIO);

    Installation run(world.source, world.home, IconBytes, files);
    EXPECT_FALSE(Install(run, true, world.applications()));
    EXPECT_TRUE(run.Rollback());
    // Equal snapshots also mean the temporary .Vorla-Nusk.desktop.tmp was removed.
    EXPECT_EQ(Snapshot(world.root), before);
}

TEST(Installation, RollbackThatCannotRemoveTheFolderSaysSo)
{
    // The entry fails after the install folder got its name.
    ScratchWorld world;
    WriteAll(world.applications(), "not a folder");
    // The entry step fails first; then removing the install folder fails with EBUSY during
    // rollback.
    FaultyFiles files(FaultyFiles::Op::RemoveAll, "Vorla-Nusk", EBUSY);

    Installation run(world.source, world.home, IconBytes, files);
    EXPECT_FALSE(Install(run, true, world.applications()));
    // Rollback reports false, and ErrorMessage keeps the first failure, adds a blank line, then
    // adds the rollback failure with the number the test expects.
    EXPECT_FALSE(run.Rollback());
    EXPECT_EQ(run.ErrorMessage(), Expand("Das Verzeichnis {apps} kann nicht angelegt werden: Datei existiert "
                                         "bereits.\n\n"
                                         "Das Verzeichnis {home}/Vorla-Nusk kann nicht entfernt werden: "
                                         "E/A-Fehler 16.",
                                         world));
}

// ---------------------------------------------------------------------------
// An installer killed at any step leaves no half installation

namespace {

// Kills its own process (SIGKILL, as a crash or a power cut would end it)
// just before the operation numbered KillAt; every operation before it is
// real.
class KilledFiles : public Installer::FileOperations {
public:
    // Steps starts at 0 and is incremented before the comparison, so killAt 0 never matches and
    // the run is never killed.
    explicit KilledFiles(int killAt) : KillAt(killAt) {}
    // The comma operator counts the step first and then returns the real operation's result.
    std::error_code CreateDirectory(const fs::path& p) override { return Step(), FileOperations::CreateDirectory(p); }
    std::error_code CopyFile(const fs::path& f, const fs::path& t) override
    {
        // A copy counts two steps, before and after a half-written target, so one kill point falls
        // between those two writes. Rename and RemoveAll are not overridden and are no kill
        // points.
        Step();
        // Half the file first: a kill in the middle of a copy.
        const std::string bytes = ReadFileBytes(f);
        WriteAll(t, bytes.substr(0, bytes.size() / 2));
        Step();
        return FileOperations::CopyFile(f, t);
    }
    std::error_code SetPermissions(const fs::path& p, fs::perms m) override
    {
        return Step(), FileOperations::SetPermissions(p, m);
    }
    std::error_code WriteFile(const fs::path& p, std::string_view b, fs::perms m) override
    {
        return Step(), FileOperations::WriteFile(p, b, m);
    }
    std::error_code RenameFolder(const fs::path& f, const fs::path& t) override
    {
        return Step(), FileOperations::RenameFolder(f, t);
    }
    std::error_code Sync(const fs::path& p) override { return Step(), FileOperations::Sync(p); }

    // How many steps this object has counted so far.
    int Steps = 0;

private:
    void Step()
    {
        // SIGKILL cannot be caught: no destructor, atexit handler or buffered write runs, so only
        // what already reached the file system stays.
        if (++Steps == KillAt)
            ::raise(SIGKILL);
    }
    int KillAt;
};

// The whole run in a child process, killed at step killAt (0: never).
// Returns true when the child ended by the kill.
bool InstallKilledAt(const ScratchWorld& world, int killAt)
{
    // The child runs the installation so that the kill ends only the child; the test process
    // survives to inspect the disk.
    const pid_t child = ::fork();
    if (child == 0) {
        KilledFiles files(killAt);
        Installation run(world.source, world.home, IconBytes, files);
        // Only the folder and the payload: the shortcut step is not part of this run.
        const bool done = run.CreateInstallFolder() && run.CopyPayload();
        ::_exit(done ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // False for a normal exit with 0 or 1, meaning the run reached its end before step killAt.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// True when the install folder holds every payload file complete.
bool IsCompleteInstallation(const fs::path& folder)
{
    // Installer::Payload pairs each source name with its installed name; the expected bytes are
    // looked up by the source name.
    for (const Installer::PayloadFile& file : Installer::Payload)
        if (ReadFileBytes(folder / file.Target) != PayloadContents().at(std::string(file.Source)))
            return false;
    return ReadFileBytes(folder / "vorla.png") == IconBytes;
}

} // namespace

TEST(Installation, AKilledRunLeavesNoHalfInstallationAndTheNextRunSucceeds)
{
    int kills = 0;
    // Moves the kill point one step later each time, until a run ends without being killed; that
    // run must leave a complete installation.
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE("killed at step " + std::to_string(killAt));
        ScratchWorld world;
        const fs::path folder = world.home / "Vorla-Nusk";
        if (!InstallKilledAt(world, killAt)) {
            EXPECT_TRUE(IsCompleteInstallation(folder)); // every step done
            break;
        }
        ++kills;
        // The install folder is complete or not there at all.
        if (fs::exists(folder)) {
            EXPECT_TRUE(IsCompleteInstallation(folder));
            continue;
        }
        // The next run succeeds and clears the dead run's temporary folder.
        Installation again(world.source, world.home, IconBytes);
        ASSERT_TRUE(Install(again, false, world.applications())) << again.ErrorMessage();
        EXPECT_TRUE(IsCompleteInstallation(folder));
        // No ".Vorla-Nusk.install-" folder may remain in the base folder after the next run.
        for (const auto& entry : fs::directory_iterator(world.home))
            EXPECT_NE(entry.path().filename().native().rfind(".Vorla-Nusk.install-", 0), 0u) << entry.path();
    }
    // More than 20 kills: each of the eight copies counts two steps, and the permission and flush
    // calls add more.
    EXPECT_GT(kills, 20); // every copy, permission, flush and the rename were a kill point
}

TEST(Installation, AHalfFilledInstallFolderOfAnOlderRunIsNamedInTheRefusal)
{
    const auto payload = PayloadContents();
    const struct {
        const char* Name;
        // Files written into a pre-existing install folder before the run.
        std::map<std::string, std::string> Files; // in the install folder
        // Text expected after Refusal. It lists the missing or incomplete payload targets in
        // payload order, without the icon, and stays empty when the folder holds different data,
        // an unknown file, or a complete installation.
        std::string Note;
    } cases[] = {
        {"two files, one cut short",
         {{"vorla", payload.at("vorl.d01")}, {"vorla.ini", payload.at("vorl.d02").substr(0, 5)}},
         "\n\nDas Verzeichnis {home}/Vorla-Nusk ist der Rest einer abgebrochenen Installation (fehlend oder "
         "unvollständig: vorla.ini, objects.dat, places.dat, manual.pdf, iaunames.dat, sample_moon.fits, "
         "COPYING). Entfernen Sie es und starten Sie die Installation erneut."},
        {"empty", {}, "\n\nDas Verzeichnis {home}/Vorla-Nusk ist der Rest einer abgebrochenen Installation "
                      "(fehlend oder unvollständig: vorla, vorla.ini, objects.dat, places.dat, manual.pdf, "
                      "iaunames.dat, sample_moon.fits, COPYING). Entfernen Sie es und starten Sie die "
                      "Installation erneut."},
        // The user's own data: an installation in use, never called a rest.
        {"own formations", {{"vorla", payload.at("vorl.d01")}, {"objects.dat", "Eigene\r\n"}}, ""},
        {"a measurement log", {{"messungen.csv", "x"}}, ""},
        {"complete",
         {{"vorla", payload.at("vorl.d01")}, {"vorla.ini", payload.at("vorl.d02")}, {"objects.dat", payload.at("vorl.d03")},
          {"places.dat", payload.at("vorl.d04")}, {"manual.pdf", payload.at("vorl.d05")},
          {"iaunames.dat", payload.at("vorl.d06")}, {"sample_moon.fits", payload.at("vorl.d07")},
          {"COPYING", payload.at("vorl.d08")}, {"vorla.png", IconBytes}},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ScratchWorld world;
        fs::create_directories(world.home / "Vorla-Nusk");
        for (const auto& [name, bytes] : c.Files)
            WriteAll(world.home / "Vorla-Nusk" / name, bytes);
        const auto before = Snapshot(world.root);
        Installation run(world.source, world.home, IconBytes);
        EXPECT_FALSE(run.CreateInstallFolder());
        // The expected message is the refusal plus the expanded note, which may be empty.
        EXPECT_EQ(run.ErrorMessage(), Refusal + Expand(c.Note, world));
        EXPECT_TRUE(run.Rollback());
        EXPECT_EQ(Snapshot(world.root), before);
    }
}

TEST(Installation, OnlyTheTemporaryFoldersOfEndedRunsAreRemoved)
{
    ScratchWorld world;
    // A process number that has ended: a child reaped at once.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const fs::path dead = world.home / (".Vorla-Nusk.install-" + std::to_string(ended));
    // The test's parent process is running, so a folder with its number must count as a live run's
    // folder.
    const fs::path alive = world.home / (".Vorla-Nusk.install-" + std::to_string(::getppid()));
    // The suffix is no number, so the folder is not a run's temporary folder and must be kept.
    const fs::path other = world.home / ".Vorla-Nusk.install-notes";
    for (const fs::path& folder : {dead, alive, other}) {
        fs::create_directories(folder);
        WriteAll(folder / "vorla", "half");
    }
    Installation run(world.source, world.home, IconBytes);
    // Each of the three folders holds a file; only the dead run's folder may be removed, with its
    // content.
    ASSERT_TRUE(Install(run, false, world.applications())) << run.ErrorMessage();
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(alive / "vorla"));
    EXPECT_TRUE(fs::exists(other / "vorla"));
}

TEST(Installation, AnInstallFolderThatAppearsMeanwhileIsNeverReplaced)
{
    ScratchWorld world;
    Installation run(world.source, world.home, IconBytes);
    ASSERT_TRUE(run.CreateInstallFolder());
    // The folder appears between creation and the final rename; the rename must fail with "already
    // exists" instead of replacing it.
    fs::create_directories(world.home / "Vorla-Nusk"); // another run, or the user
    EXPECT_FALSE(run.CopyPayload());
    EXPECT_EQ(run.ErrorMessage(),
              Expand("Das Verzeichnis {home}/Vorla-Nusk kann nicht angelegt werden: Datei existiert bereits.", world));
    EXPECT_TRUE(run.Rollback());
    // Rollback removes only the run's own temporary folder and leaves the folder it did not make,
    // still empty.
    EXPECT_TRUE(fs::is_empty(world.home / "Vorla-Nusk"));
    EXPECT_FALSE(fs::exists(run.TemporaryFolder()));
}

// ---------------------------------------------------------------------------
// The package made by the target vorla-package holds what the installer takes

TEST(Package, HoldsTheInstallerAndThePayloadItInstalls)
{
    // The sums of the built files below (Python's hashlib).
    const std::string BuiltSums = "084be757e119465127fe619b62892562668e1f7bda4118ca9aa3677eb8d20e97  vorl.d01\n"
                                  "ad2ddd6a2ff6fc031899518623766b2b8625a727398ed449577867f92f83531e  vorl.d02\n"
                                  "f399afa6a0bb478995be6c0acb9f58a2ef7c6e2a4bc801de368eb7ae34f41d02  vorl.d03\n"
                                  "e62a9919661cfa5fefbd4942b04ef54ab345439a974f01871d1f2250147d2c43  vorl.d04\n"
                                  "aaec91ea1bcbf2cb730a5c40f828aba98f4cb80273a0ce17d19350f32adede41  vorl.d05\n"
                                  "8a9a7153d08470973b99dea9217348c6c21f3a9adcd721cc7187fdef44fdf6b4  vorl.d06\n"
                                  "7a77393591d202fa064bde9e6da1eb17699827c3a07d4b4308cb7b7484fdfc84  vorl.d07\n"
                                  "1646bacb6bf81266dce075fa915276ef9d9742af25c0e8363ae2a8fd1ddacb4e  vorl.d08\n";
    ScratchWorld world;
    const fs::path inputs = world.root / "built";
    fs::create_directories(inputs);
    const std::map<std::string, std::string> built = {
        {"installer", "installer program"}, {"vorla", FakeProgram},      {"vorla.ini", "Art\r\n"},
        {"objects.dat", "objects\r\n"},     {"places.dat", "places\r\n"}, {"manual.pdf", "%PDF manual"},
        {"iaunames.dat", "Abbot\tKrater\r\n"}, {"sample_moon.fits", "SIMPLE  = T\n"},
        {"COPYING", "GPL 3\n"},
    };
    for (const auto& [name, content] : built)
        WriteAll(inputs / name, content);
    // Calls cmake in script mode (-P) with one define per input, so a manual path can be given or
    // left empty.
    const auto pack = [&](const std::string& manual) {
        return RunCommand(ShellQuoted(CMAKE_PROGRAM) + " -DINSTALLER=" + ShellQuoted((inputs / "installer").native())
                          + " -DPROGRAM=" + ShellQuoted((inputs / "vorla").native())
                          + " -DSETTINGS=" + ShellQuoted((inputs / "vorla.ini").native())
                          + " -DFORMATIONS=" + ShellQuoted((inputs / "objects.dat").native())
                          + " -DPLACES=" + ShellQuoted((inputs / "places.dat").native())
                          + " -DMANUAL=" + ShellQuoted(manual)
                          + " -DIAUNAMES=" + ShellQuoted((inputs / "iaunames.dat").native())
                          + " -DSAMPLE=" + ShellQuoted((inputs / "sample_moon.fits").native())
                          + " -DLICENCE=" + ShellQuoted((inputs / "COPYING").native())
                          + " -DOUTPUT=" + ShellQuoted((world.root / "out").native())
                          + " -P " + ShellQuoted(PACKAGE_SCRIPT));
    };

    // Without the manual there is no package.
    const CommandResult refused = pack("");
    // An empty MANUAL must make the script fail, name vorl.d05 in its output and create no package
    // folder.
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.output.find("vorl.d05"), std::string::npos) << refused.output;
    EXPECT_FALSE(fs::exists(world.root / "out" / "Vorla-Nusk"));

    const CommandResult made = pack((inputs / "manual.pdf").native());
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const fs::path package = world.root / "out" / "Vorla-Nusk";
    // The package holds the installer under its own name, each built file under its vorl.dNN name,
    // and a sums file for those contents.
    EXPECT_EQ(Snapshot(package), (std::map<std::string, std::string>{{"Vorla_Nusk_Installer", "installer program"},
                                                                     {"vorl.d01", built.at("vorla")},
                                                                     {"vorl.d02", built.at("vorla.ini")},
                                                                     {"vorl.d03", built.at("objects.dat")},
                                                                     {"vorl.d04", built.at("places.dat")},
                                                                     {"vorl.d05", built.at("manual.pdf")},
                                                                     {"vorl.d06", built.at("iaunames.dat")},
                                                                     {"vorl.d07", built.at("sample_moon.fits")},
                                                                     {"vorl.d08", built.at("COPYING")},
                                                                     {"vorl.sha256", BuiltSums}}));
    // Execute bits for owner, group and others must all be set on the installer.
    EXPECT_EQ(Mode(package / "Vorla_Nusk_Installer") & 0111, 0111u);
    // A tarball is made beside the folder; its listing must hold the entries under the Vorla-Nusk/
    // prefix.
    const CommandResult listing = RunCommand("tar tzf " + ShellQuoted((world.root / "out/Vorla-Nusk.tar.gz").native()));
    EXPECT_EQ(listing.exitCode, 0) << listing.output;
    for (const char* name : {"Vorla_Nusk_Installer", "vorl.d01", "vorl.d05", "vorl.d06", "vorl.d07", "vorl.d08"})
        EXPECT_NE(listing.output.find(std::string("Vorla-Nusk/") + name), std::string::npos) << name;

    // The installer takes the package folder as its source.
    Installation run(package, world.home, IconBytes);
    ASSERT_TRUE(Install(run, true, world.applications())) << run.ErrorMessage();
    for (const char* name :
         {"vorla", "vorla.ini", "objects.dat", "places.dat", "manual.pdf", "iaunames.dat", "sample_moon.fits", "COPYING"})
        EXPECT_EQ(ReadFileBytes(world.home / "Vorla-Nusk" / name), built.at(name)) << name;
}

// ---------------------------------------------------------------------------
// The payload's checksums and the temporary desktop entry

TEST(Sha256, KnownDigests)
{
    // The examples of FIPS 180-2 (appendix B) and the empty message.
    const struct {
        // The message bytes; Hex is the expected lowercase digest.
        std::string Bytes;
        const char* Hex;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // Each case is hashed in memory and from a file, so both ways must agree with the known
    // digest.
    ScratchWorld world;
    for (const auto& c : cases) {
        EXPECT_EQ(Installer::Sha256Hex(c.Bytes), c.Hex) << c.Bytes.size() << " bytes";
        WriteAll(world.root / "bytes", c.Bytes);
        std::error_code error;
        EXPECT_EQ(Installer::Sha256HexOfFile(world.root / "bytes", error), c.Hex) << c.Bytes.size() << " bytes";
        // The file variant reports failure through error, which must stay clear for a readable
        // file.
        EXPECT_FALSE(error);
    }
}

TEST(Installation, ADamagedOrUncheckedPayloadIsRefusedBeforeAnythingIsCopied)
{
    const struct {
        const char* Name;
        std::function<void(const ScratchWorld&)> Damage;
        std::string Message;
    } cases[] = {
        {"one byte changed",
         [](const ScratchWorld& w) { WriteAll(w.source / "vorl.d03", "objectS\r\n"); },
         "Die Datei vorl.d03 ist beschädigt: ihre SHA-256-Prüfsumme stimmt nicht."},
        {"cut short",
         [](const ScratchWorld& w) { WriteAll(w.source / "vorl.d05", "%PDF-1.4"); },
         "Die Datei vorl.d05 ist beschädigt: ihre SHA-256-Prüfsumme stimmt nicht."},
        {"no sum for a file",
         [](const ScratchWorld& w) {
             // Each sums line has 64 hex digits and two blanks (66 characters) before the name, so
             // cutting 66 before the first "vorl.d04" ends the text just before that line, and
             // vorl.d04 through vorl.d08 lose their sums.
             WriteAll(w.source / "vorl.sha256", PayloadSums.substr(0, PayloadSums.find("vorl.d04") - 66));
         },
         "Für die Datei vorl.d04 fehlt die Prüfsumme in vorl.sha256."},
        {"no checksum file", [](const ScratchWorld& w) { fs::remove(w.source / "vorl.sha256"); },
         "Die Prüfsummendatei vorl.sha256 kann nicht gelesen werden: Datei nicht gefunden."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ScratchWorld world;
        c.Damage(world);
        const auto before = Snapshot(world.root);
        Installation run(world.source, world.home, IconBytes);
        // The checksums are verified in CreateInstallFolder before anything is made; the root is
        // compared both after this call and after rollback.
        EXPECT_FALSE(run.CreateInstallFolder()); // nothing created
        EXPECT_EQ(run.ErrorMessage(), c.Message);
        EXPECT_EQ(Snapshot(world.root), before);
        EXPECT_TRUE(run.Rollback());
        EXPECT_EQ(Snapshot(world.root), before);
    }
}

TEST(Installation, ALinkPlantedAtTheTemporaryEntryIsNotFollowed)
{
    ScratchWorld world;
    fs::create_directories(world.applications());
    const fs::path victim = world.root / "victim";
    WriteAll(victim, "someone else's file\n");
    const fs::path temporary = world.applications() / ".Vorla-Nusk.desktop.tmp";
    // A link already lying at the temporary entry's name, pointing at a file outside the
    // applications folder.
    fs::create_symlink(victim, temporary);

    Installation run(world.source, world.home, IconBytes);
    ASSERT_TRUE(Install(run, true, world.applications())) << run.ErrorMessage();
    // Writing the entry must not follow the link, so the file it points to keeps its bytes.
    EXPECT_EQ(ReadFileBytes(victim), "someone else's file\n");
    const fs::path entry = world.applications() / "Vorla-Nusk.desktop";
    // symlink_status looks at the entry itself, so a link at that name would fail the check
    // instead of being followed.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry)));
    EXPECT_EQ(ReadFileBytes(entry), Installer::DesktopEntryText(run.Folder()));
    // The temporary name must be gone even as a dangling link.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
}
