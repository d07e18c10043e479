// Installation: the installer's steps, without widgets.
//
// The installer copies the eight payload files from its source folder (the
// current directory at start) into the install folder <base>/Vorla-Nusk and
// optionally writes a desktop entry (the menu shortcut) for the program.
//
// The install folder appears whole or not at all: the payload is checked
// against its sums before anything is created, copied into a temporary
// folder beside the install folder (<base>/.Vorla-Nusk.install-<process>),
// checked again, flushed to disk and only then renamed to Vorla-Nusk. A run
// killed in the middle leaves at most that temporary folder, which the next
// run removes (its process is gone); an install folder that an older
// installer left half-filled is named as such in the refusal.
//
//   Installer::Installation run(sourceDir, targetBase, iconBytes);
//   if (!run.CreateInstallFolder())          -> "Das Verzeichnis kann nicht angelegt werden!"
//   else if (!run.CopyPayload()
//            || !run.WriteShortcut(Installer::ApplicationsFolder()))
//       { run.Rollback(); show run.ErrorMessage(); }
//
// Every step is checked. A failing step leaves ErrorMessage() naming the file
// and the reason in German ("Die Datei vorl.d03 kann nicht kopiert werden:
// Datei nicht gefunden."); Rollback() then removes what this run created:
// the install folder with everything in it, the desktop entry or its
// temporary file, and the folders made for the desktop entry while still
// empty. A folder that existed before the run is never touched: the install
// folder must not exist yet, so an earlier installation stays as it was.
//
// All paths are byte paths (UTF-8 on our systems). File operations go through
// FileOperations so that tests can make any single operation fail.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Installer {

namespace fs = std::filesystem;

// One payload file: its name in the source folder, its name in the install
// folder and the permissions it gets there (the program executable, the
// data files, the manual, the sample picture and the licence readable and
// writable by the user).
struct PayloadFile {
    std::string_view Source;
    std::string_view Target;
    fs::perms Mode;
};

inline constexpr fs::perms ProgramMode = static_cast<fs::perms>(0755);
inline constexpr fs::perms DataMode = static_cast<fs::perms>(0644);

// In the order of copying. A further payload file needs a row here and its
// entry in MakePackage.cmake, which writes the checksums. The sample picture
// lies beside the program, in the working folder the desktop entry starts it
// in (the manual names it there).
inline constexpr PayloadFile Payload[] = {
    {"vorl.d01", "vorla", ProgramMode},           // the main program
    {"vorl.d02", "vorla.ini", DataMode},          // the initial settings
    {"vorl.d03", "objects.dat", DataMode},        // the formation catalogue
    {"vorl.d04", "places.dat", DataMode},         // the place catalogue
    {"vorl.d05", "manual.pdf", DataMode},         // the manual
    {"vorl.d06", "iaunames.dat", DataMode},       // the IAU names of the search window
    {"vorl.d07", "sample_moon.fits", DataMode},   // a sample picture for "Foto vermessen..."
    {"vorl.d08", "COPYING", DataMode},            // the licence, GPL version 3
};

// Beside the payload files: their SHA-256 sums as sha256sum writes them
// ("<64 hex digits>  vorl.d01", one line each), so a damaged download or
// medium is noticed before anything is installed.
inline constexpr std::string_view PayloadSumsFileName = "vorl.sha256";

inline constexpr std::string_view ProductFolderName = "Vorla-Nusk";
// The temporary folder of a run: this prefix and the run's process number.
inline constexpr std::string_view TemporaryFolderPrefix = ".Vorla-Nusk.install-";
inline constexpr std::string_view ProgramFileName = "vorla";
inline constexpr std::string_view IconFileName = "vorla.png";
inline constexpr std::string_view ShortcutFileName = "Vorla-Nusk.desktop";

// The base folder offered at start: the user's home folder ($HOME, else the
// password database's entry).
fs::path DefaultTargetBase();

// <base>/Vorla-Nusk ("/" gives "/Vorla-Nusk", "/opt/" gives "/opt/Vorla-Nusk").
fs::path InstallFolder(const fs::path& base);

// Where the user's desktop entries live: $XDG_DATA_HOME/applications when
// XDG_DATA_HOME is an absolute path, else $HOME/.local/share/applications.
fs::path ApplicationsFolder();

// True when a path can be written into a desktop entry and shown in the
// window: no control character (newline, carriage return, tab, ...).
bool IsAcceptablePath(const fs::path& path);

// The whole desktop entry for a program installed in installFolder (an
// absolute path without control characters), lines ending in "\n"; the
// values escaped by the rules of DesktopEntry.h.
std::string DesktopEntryText(const fs::path& installFolder);

// The German reason for a failed file operation, without a full stop:
// "Datei nicht gefunden", "Zugriff verweigert", ..., "E/A-Fehler <errno>".
std::string ErrorReason(std::error_code error);

// The file system as the installer uses it. Each operation reports failure
// through its error code.
class FileOperations {
public:
    virtual ~FileOperations() = default;
    // Creates one folder; an existing folder (or file) of that name is an error.
    virtual std::error_code CreateDirectory(const fs::path& path);
    // Copies a regular file, replacing an existing target.
    virtual std::error_code CopyFile(const fs::path& from, const fs::path& to);
    virtual std::error_code SetPermissions(const fs::path& path, fs::perms mode);
    // Writes bytes into a new file with the given permissions. The file is
    // created exclusively: an existing file, or a link planted under that
    // name, is an error (never followed, never overwritten).
    virtual std::error_code WriteFile(const fs::path& path, std::string_view bytes, fs::perms mode);
    // Renames, replacing an existing file of the new name.
    virtual std::error_code Rename(const fs::path& from, const fs::path& to);
    // Renames a folder to a name that must not exist yet (never replaces).
    virtual std::error_code RenameFolder(const fs::path& from, const fs::path& to);
    // Flushes a file or a folder to disk.
    virtual std::error_code Sync(const fs::path& path);
    // Removes a file or an empty folder; a missing one is no error.
    virtual std::error_code Remove(const fs::path& path);
    // Removes a folder with everything in it; a missing one is no error.
    virtual std::error_code RemoveAll(const fs::path& path);
};

// The real file system.
FileOperations& SystemFileOperations();

class Installation {
public:
    // sourceDir holds the payload files; the install folder is
    // InstallFolder(targetBase), made absolute against the current directory.
    // iconBytes is the picture installed as vorla.png for the desktop entry.
    Installation(fs::path sourceDir, const fs::path& targetBase, std::string iconBytes,
                 FileOperations& files = SystemFileOperations());

    const fs::path& Folder() const { return folder_; }
    // Where the payload is copied before it is renamed to Folder().
    const fs::path& TemporaryFolder() const { return staging_; }

    // Refuses an existing install folder ("Das Verzeichnis kann nicht
    // angelegt werden!", followed by a paragraph naming the missing files
    // when it is the rest of an interrupted installation), checks every
    // payload file against its SHA-256 sum in vorl.sha256 (a damaged or
    // missing one fails here, before anything is created), removes the
    // temporary folders of runs that died, and creates this run's temporary
    // folder. Fails with the refusal when the base folder is missing or not
    // writable, or when the path holds a control character.
    bool CreateInstallFolder();

    // Copies the payload files in order into the temporary folder, gives
    // each its permissions, writes the icon, checks the copies' sums,
    // flushes everything and renames the temporary folder to the install
    // folder (never over one that has appeared meanwhile). Stops at the
    // first failure.
    bool CopyPayload();

    // Writes Vorla-Nusk.desktop into applicationsFolder (made when missing)
    // through a temporary file, so that an existing entry is either replaced
    // whole or left as it was. Whatever stands under the temporary name is
    // removed first (a link is removed, not followed) and the temporary file
    // is then created exclusively.
    bool WriteShortcut(const fs::path& applicationsFolder);

    // Removes what this run created. False when something could not be
    // removed; ErrorMessage() then says so in an added paragraph.
    bool Rollback();

    // The last failure's message, empty while nothing failed.
    const std::string& ErrorMessage() const { return error_; }

private:
    bool Fail(std::string message);
    bool CheckPayloadSums();
    bool CheckCopies();
    std::string LeftoverNote() const;
    void RemoveDeadLeftovers() const;

    FileOperations& files_;
    fs::path source_;
    fs::path folder_;
    fs::path staging_;
    std::string icon_;
    std::map<std::string, std::string> sums_; // by payload source name
    std::string error_;

    bool stagingCreated_ = false;
    bool folderCreated_ = false;
    std::vector<fs::path> createdDirectories_; // for the desktop entry, outermost first
    fs::path temporaryShortcut_;
    fs::path writtenShortcut_;                 // only when this run created it
};

} // namespace Installer
