/*
 * Performs the installer's file-system steps on Linux. The payload is verified against its sums,
 * copied into a per-process temporary folder beside the target, verified again, flushed and
 * renamed into place, and then a desktop entry is written through a temporary file. Every change
 * goes through the FileOperations virtuals, and each step records what it created in the staging,
 * folder and shortcut members, so Rollback undoes only this run's work. The expected order is
 * CreateInstallFolder, CopyPayload, WriteShortcut, with Rollback after any failure. Fail stores
 * the German message and returns false.
 */
#include "installer/Installation.h"

#include "platform/DesktopEntry.h"
#include "installer/Sha256.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Installer {

namespace {

// Must be called right after the failing system call, before anything else can change errno.
std::error_code LastError() { return {errno, std::generic_category()}; }

std::string HomeFolder()
{
    // HOME is used only when set and non-empty. Otherwise the password database entry is used, and
    // failing that, "/".
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

} // namespace

fs::path DefaultTargetBase() { return HomeFolder(); }

fs::path InstallFolder(const fs::path& base) { return base / ProductFolderName; }

fs::path ApplicationsFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An unset XDG_DATA_HOME is passed as an empty string. DesktopEntry::BaseFolder chooses
    // between it and ~/.local/share.
    return DesktopEntry::BaseFolder(dataHome ? dataHome : "", fs::path(HomeFolder()) / ".local/share") / "applications";
}

bool IsAcceptablePath(const fs::path& path)
{
    // Bytes are read as unsigned, so UTF-8 bytes of 0x80 and above pass. Only C0 control
    // characters and DEL are rejected.
    for (const unsigned char c : path.native())
        if (c < 0x20 || c == 0x7F)
            return false;
    return !path.empty();
}

std::string DesktopEntryText(const fs::path& installFolder)
{
    const fs::path program = installFolder / ProgramFileName;
    const fs::path icon = installFolder / IconFileName;
    std::string text;
    text += "[Desktop Entry]\n";
    text += "Type=Application\n";
    text += "Name=Vorla-Nusk\n";
    text += "Comment=Vorla-Nusk\n";
    // Exec gets ExecArgument quoting, while Path and Icon get the plain string escaping. Path
    // makes the install folder the program's working folder.
    text += "Exec=" + DesktopEntry::ExecArgument(program.native()) + "\n";
    text += "Path=" + DesktopEntry::StringValue(installFolder.native()) + "\n";
    text += "Icon=" + DesktopEntry::StringValue(icon.native()) + "\n";
    text += "Terminal=false\n";
    text += "Categories=Education;Astronomy;\n";
    return text;
}

std::string ErrorReason(std::error_code error)
{
    // Known errno values map to fixed phrases; any other value shows its number, so 5 gives
    // "E/A-Fehler 5".
    switch (error.value()) {
    case ENOENT:
        return "Datei nicht gefunden";
    case ENOTDIR:
        return "Pfad nicht gefunden";
    case EACCES:
    case EPERM:
        return "Zugriff verweigert";
    case EEXIST:
        return "Datei existiert bereits";
    case EISDIR:
        return "Ist ein Verzeichnis";
    case ENOSPC:
    case EDQUOT:
        return "Nicht genügend Speicherplatz auf dem Datenträger";
    case EROFS:
        return "Der Datenträger ist schreibgeschützt";
    case ENAMETOOLONG:
        return "Dateiname zu lang";
    default:
        return "E/A-Fehler " + std::to_string(error.value());
    }
}

std::error_code FileOperations::CreateDirectory(const fs::path& path)
{
    // Fails with EEXIST when anything already has this name; the mode is further reduced by the
    // umask.
    if (::mkdir(path.c_str(), 0755) != 0)
        return LastError();
    return {};
}

std::error_code FileOperations::CopyFile(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    // fs::status follows links. A directory source is reported as EISDIR, so ErrorReason gives
    // "Ist ein Verzeichnis".
    const fs::file_status status = fs::status(from, error);
    if (error)
        return error;
    if (fs::is_directory(status))
        return std::make_error_code(std::errc::is_a_directory);
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    return error;
}

std::error_code FileOperations::SetPermissions(const fs::path& path, fs::perms mode)
{
    std::error_code error;
    // replace sets exactly these bits instead of adding them to the current ones.
    fs::permissions(path, mode, fs::perm_options::replace, error);
    return error;
}

std::error_code FileOperations::WriteFile(const fs::path& path, std::string_view bytes, fs::perms mode)
{
    // O_EXCL together with O_NOFOLLOW makes an existing name, including a symbolic link, fail
    // instead of being opened.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    if (file < 0)
        return LastError();
    std::error_code error;
    // The mode given to open is reduced by the umask, so fchmod sets the exact permissions
    // afterwards.
    if (::fchmod(file, static_cast<mode_t>(mode)) != 0)
        error = LastError();
    // Loops over partial writes and retries after EINTR; any other error stops the loop.
    while (!error && !bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno != EINTR)
                error = LastError();
            continue;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    // The descriptor is closed on every path after a successful open. A close error is reported
    // only when nothing failed earlier, so the first error wins.
    if (::close(file) != 0 && !error)
        error = LastError();
    return error;
}

std::error_code FileOperations::Rename(const fs::path& from, const fs::path& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        return LastError();
    return {};
}

std::error_code FileOperations::RenameFolder(const fs::path& from, const fs::path& to)
{
    // RENAME_NOREPLACE makes an existing target fail with EEXIST instead of being replaced.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    // EINVAL and ENOSYS mean the flag is unsupported; any other error is final.
    if (errno != EINVAL && errno != ENOSYS)
        return LastError();
    // A file system without the flag: rename(2) would replace an empty
    // folder of that name, so it is looked for first.
    std::error_code ignored;
    if (fs::symlink_status(to, ignored).type() != fs::file_type::not_found)
        return std::make_error_code(std::errc::file_exists);
    if (::rename(from.c_str(), to.c_str()) != 0)
        return LastError();
    return {};
}

std::error_code FileOperations::Sync(const fs::path& path)
{
    // O_RDONLY also opens folders, so the same call flushes a folder's entries.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return LastError();
    std::error_code error;
    if (::fsync(descriptor) != 0 && errno != EINVAL) // EINVAL: cannot flush a folder there
        error = LastError();
    ::close(descriptor);
    return error;
}

std::error_code FileOperations::Remove(const fs::path& path)
{
    // A missing file counts as success, so removing the same path twice is harmless.
    if (::remove(path.c_str()) != 0 && errno != ENOENT)
        return LastError();
    return {};
}

std::error_code FileOperations::RemoveAll(const fs::path& path)
{
    std::error_code error;
    fs::remove_all(path, error);
    return error;
}

FileOperations& SystemFileOperations()
{
    // A function-local static: one shared instance, created on first use.
    static FileOperations system;
    return system;
}

Installation::Installation(fs::path sourceDir, const fs::path& targetBase, std::string iconBytes,
                           FileOperations& files)
    : files_(files), source_(std::move(sourceDir)), icon_(std::move(iconBytes))
{
    std::error_code ignored;
    // A relative base is resolved against the current directory. If that fails, the path is empty
    // and targetBase is used unchanged.
    const fs::path base = targetBase.is_absolute() ? targetBase : fs::absolute(targetBase, ignored);
    folder_ = InstallFolder(base.empty() ? targetBase : base);
}

// Each call overwrites error_, so only the most recent failure is kept.
bool Installation::Fail(std::string message)
{
    error_ = std::move(message);
    return false;
}

// An install folder is the rest of an interrupted run when every file in it
// is a payload file as delivered or cut short, and some are missing or cut
// short. A folder with anything else in it (the user's own formations, a
// measurement log) is an installation in use and gets no note.
std::string Installation::LeftoverNote() const
{
    std::error_code error;
    // symlink_status keeps a link to a folder from being examined as the install folder.
    if (!fs::is_directory(fs::symlink_status(folder_, error)))
        return {};
    std::map<std::string, std::string> delivered; // by name in the install folder
    for (const PayloadFile& file : Payload) {
        std::ifstream in(source_ / file.Source, std::ios::binary);
        // An unreadable source yields empty content here, keyed by its target name.
        delivered[std::string(file.Target)] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::map<std::string, bool> whole; // by name: present and whole
    for (fs::directory_iterator entry(folder_, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().native();
        if (name == IconFileName)
            continue;
        const auto payload = delivered.find(name);
        // An unknown name or a non-regular entry means the folder is in use, and no note is given.
        if (payload == delivered.end() || !fs::is_regular_file(fs::symlink_status(entry->path(), error)))
            return {};
        std::ifstream in(entry->path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // A file must be a prefix of its delivered bytes. If 40 of 100 bytes match, it is cut
        // short and marked not whole; a 120-byte file is not a prefix, so no note is given.
        if (payload->second.compare(0, bytes.size(), bytes) != 0 || bytes.size() > payload->second.size())
            return {};
        whole[name] = bytes.size() == payload->second.size();
    }
    // An error while listing the folder also suppresses the note.
    if (error)
        return {};
    std::string incomplete;
    for (const PayloadFile& file : Payload) {
        const auto found = whole.find(std::string(file.Target));
        if (found == whole.end() || !found->second)
            incomplete += (incomplete.empty() ? "" : ", ") + std::string(file.Target);
    }
    // When every payload file is present and whole, the folder is a complete installation and gets
    // no note.
    if (incomplete.empty())
        return {};
    return "\n\nDas Verzeichnis " + folder_.native()
           + " ist der Rest einer abgebrochenen Installation (fehlend oder unvollständig: " + incomplete
           + "). Entfernen Sie es und starten Sie die Installation erneut.";
}

void Installation::RemoveDeadLeftovers() const
{
    // Only folders of our own pattern whose process has ended: a run going
    // on at the same time keeps its folder.
    std::error_code error;
    for (fs::directory_iterator entry(folder_.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // rfind with position 0 tests only whether the name starts with the prefix.
        if (name.rfind(TemporaryFolderPrefix, 0) != 0)
            continue;
        const std::string number = name.substr(TemporaryFolderPrefix.size());
        // Only non-empty digit strings of at most 9 digits are accepted, so stol can neither throw
        // nor overflow.
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number.size() > 9)
            continue;
        const pid_t process = static_cast<pid_t>(std::stol(number));
        // kill with signal 0 only probes. Success, or any error other than ESRCH such as EPERM for
        // another user's process, means the process may still exist, so its folder stays; this
        // run's own folder is skipped too.
        if (process == ::getpid() || ::kill(process, 0) == 0 || errno != ESRCH)
            continue;
        // The result is ignored, so a folder that cannot be removed stays for a later run.
        files_.RemoveAll(entry->path());
    }
}

bool Installation::CreateInstallFolder()
{
    static const std::string refusal = "Das Verzeichnis kann nicht angelegt werden!";
    if (!IsAcceptablePath(folder_))
        return Fail(refusal);
    std::error_code error;
    // Anything under the name, even a dangling link, causes a refusal. LeftoverNote may add an
    // explanation.
    if (fs::symlink_status(folder_, error).type() != fs::file_type::not_found)
        return Fail(refusal + LeftoverNote());
    if (!fs::is_directory(folder_.parent_path(), error))
        return Fail(refusal);
    // Sums are checked before anything is created. CheckPayloadSums sets its own message on
    // failure.
    if (!CheckPayloadSums())
        return false;
    RemoveDeadLeftovers();
    // The name follows the prefix-plus-process-number pattern that RemoveDeadLeftovers parses.
    staging_ = folder_.parent_path() / (std::string(TemporaryFolderPrefix) + std::to_string(::getpid()));
    if (files_.CreateDirectory(staging_))
        return Fail(refusal);
    // Set only after the folder exists, so Rollback removes staging_ only when there is one to
    // remove.
    stagingCreated_ = true;
    return true;
}

bool Installation::CheckPayloadSums()
{
    const fs::path sumsFile = source_ / PayloadSumsFileName;
    std::ifstream in(sumsFile, std::ios::binary);
    if (!in) {
        // A sums file that exists but cannot be opened is reported as access denied, and a missing
        // one as not found.
        const std::error_code error = fs::exists(sumsFile) ? std::make_error_code(std::errc::permission_denied)
                                                           : std::make_error_code(std::errc::no_such_file_or_directory);
        return Fail("Die Prüfsummendatei " + std::string(PayloadSumsFileName) + " kann nicht gelesen werden: "
                    + ErrorReason(error) + ".");
    }
    // "<hex>  <name>" or "<hex> *<name>" (binary mode), as sha256sum writes.
    std::map<std::string, std::string> sums;
    std::string line;
    while (std::getline(in, line)) {
        // Strips the carriage return that files with CRLF line endings leave.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The 64 hex digits are followed by two separator characters and the name from column 66
        // on. A line of exactly 66 characters has no name and is skipped; a later line for the
        // same name replaces an earlier one.
        if (line.size() > 66 && (line.compare(64, 2, "  ") == 0 || line.compare(64, 2, " *") == 0))
            sums[line.substr(66)] = line.substr(0, 64);
    }
    for (const PayloadFile& file : Payload) {
        const std::string name(file.Source);
        std::error_code error;
        // A read failure here is worded as a copy failure, the same as in CopyPayload.
        const std::string actual = Sha256HexOfFile(source_ / file.Source, error);
        if (error)
            return Fail("Die Datei " + name + " kann nicht kopiert werden: " + ErrorReason(error) + ".");
        const auto expected = sums.find(name);
        if (expected == sums.end())
            return Fail("Für die Datei " + name + " fehlt die Prüfsumme in " + std::string(PayloadSumsFileName) + ".");
        // Sums are compared as exact strings.
        if (expected->second != actual)
            return Fail("Die Datei " + name + " ist beschädigt: ihre SHA-256-Prüfsumme stimmt nicht.");
    }
    // Kept for CheckCopies, which looks the sums up by source name.
    sums_ = std::move(sums);
    return true;
}

bool Installation::CheckCopies()
{
    for (const PayloadFile& file : Payload) {
        std::error_code error;
        const std::string actual = Sha256HexOfFile(staging_ / file.Target, error);
        if (error)
            return Fail("Die Datei " + std::string(file.Source) + " kann nicht kopiert werden: " + ErrorReason(error)
                        + ".");
        // sums_ holds every source name here, because CopyPayload needs stagingCreated_, and that
        // is set only after CheckPayloadSums succeeds.
        if (actual != sums_[std::string(file.Source)])
            return Fail("Die Datei " + std::string(file.Source)
                        + " wurde beim Kopieren beschädigt: ihre SHA-256-Prüfsumme stimmt nicht.");
    }
    return true;
}

bool Installation::CopyPayload()
{
    // Runs only after CreateInstallFolder succeeded and before the folder was renamed.
    if (!stagingCreated_)
        return Fail("Das Verzeichnis kann nicht angelegt werden!");
    for (const PayloadFile& file : Payload) {
        const fs::path target = staging_ / file.Target;
        if (const std::error_code error = files_.CopyFile(source_ / file.Source, target))
            return Fail("Die Datei " + std::string(file.Source) + " kann nicht kopiert werden: "
                        + ErrorReason(error) + ".");
        if (const std::error_code error = files_.SetPermissions(target, file.Mode))
            return Fail("Die Zugriffsrechte der Datei " + std::string(file.Target)
                        + " können nicht gesetzt werden: " + ErrorReason(error) + ".");
    }
    // An empty icon counts as a missing file ("Datei nicht gefunden"). WriteFile creates it
    // exclusively inside the new staging folder.
    const std::error_code error = icon_.empty() ? std::make_error_code(std::errc::no_such_file_or_directory)
                                                : files_.WriteFile(staging_ / IconFileName, icon_, DataMode);
    if (error)
        return Fail("Die Datei " + std::string(IconFileName) + " kann nicht angelegt werden: " + ErrorReason(error)
                    + ".");
    // Only the payload files are re-hashed; the icon has no sum.
    if (!CheckCopies())
        return false;

    // On disk before the folder gets its name: after a power cut the install
    // folder is whole or not there.
    for (const PayloadFile& file : Payload)
        if (const std::error_code synced = files_.Sync(staging_ / file.Target))
            return Fail("Die Datei " + std::string(file.Target) + " kann nicht gespeichert werden: "
                        + ErrorReason(synced) + ".");
    // The icon is flushed first, then the staging folder itself, so its entries reach the disk.
    for (const fs::path& path : {staging_ / IconFileName, staging_})
        if (const std::error_code synced = files_.Sync(path))
            return Fail("Die Datei " + path.filename().native() + " kann nicht gespeichert werden: "
                        + ErrorReason(synced) + ".");
    // A folder that appeared meanwhile makes this fail with EEXIST rather than being replaced.
    if (const std::error_code renamed = files_.RenameFolder(staging_, folder_))
        return Fail("Das Verzeichnis " + folder_.native() + " kann nicht angelegt werden: " + ErrorReason(renamed)
                    + ".");
    // From now on Rollback removes folder_, since staging_ no longer exists under its old name.
    stagingCreated_ = false;
    folderCreated_ = true;
    files_.Sync(folder_.parent_path()); // the new name; the folder is complete either way
    return true;
}

bool Installation::WriteShortcut(const fs::path& applicationsFolder)
{
    const fs::path shortcut = applicationsFolder / ShortcutFileName;
    const auto failure = [&](std::error_code error) {
        return Fail("Die Verknüpfung " + shortcut.native() + " kann nicht angelegt werden: " + ErrorReason(error)
                    + ".");
    };
    // folder_ goes into the entry's text, so it must hold no control character.
    if (!IsAcceptablePath(folder_))
        return failure(std::make_error_code(std::errc::invalid_argument));

    // The folders up to the applications folder, made where missing.
    fs::path partial;
    // Each component extends the prefix; for an absolute path the first component is the root.
    for (const fs::path& part : applicationsFolder) {
        partial /= part;
        std::error_code error;
        // fs::status follows links, so a link to a folder counts as a folder.
        const fs::file_status status = fs::status(partial, error);
        if (status.type() == fs::file_type::not_found) {
            if (const std::error_code made = files_.CreateDirectory(partial))
                return Fail("Das Verzeichnis " + partial.native() + " kann nicht angelegt werden: "
                            + ErrorReason(made) + ".");
            // Recorded outermost first, which Rollback walks in reverse.
            createdDirectories_.push_back(partial);
        } else if (error) {
            return Fail("Das Verzeichnis " + partial.native() + " kann nicht angelegt werden: " + ErrorReason(error)
                        + ".");
        } else if (!fs::is_directory(status)) {
            return Fail("Das Verzeichnis " + partial.native() + " kann nicht angelegt werden: "
                        + ErrorReason(std::make_error_code(std::errc::file_exists)) + ".");
        }
    }

    // A complete file under a name the menus ignore, then renamed over the
    // entry: a failure never leaves half an entry behind.
    const fs::path temporary = applicationsFolder / ("." + std::string(ShortcutFileName) + ".tmp");
    // One left behind, or a link planted there: removed, never followed.
    if (const std::error_code error = files_.Remove(temporary))
        return failure(error);
    // Recorded before writing, so Rollback removes a partly written temporary file.
    temporaryShortcut_ = temporary;
    if (const std::error_code error = files_.WriteFile(temporary, DesktopEntryText(folder_), DataMode))
        return failure(error);
    std::error_code ignored;
    // Checked before the rename. An entry that existed before is replaced but never recorded, so
    // Rollback leaves it in place.
    const bool existed = fs::symlink_status(shortcut, ignored).type() != fs::file_type::not_found;
    if (const std::error_code error = files_.Rename(temporary, shortcut))
        return failure(error);
    // After the rename the temporary name is gone and must not be removed later.
    temporaryShortcut_.clear();
    if (!existed)
        writtenShortcut_ = shortcut;
    return true;
}

bool Installation::Rollback()
{
    std::string notes;
    const auto note = [&](std::string_view kind, const fs::path& path, std::error_code error) {
        notes += "\n\n" + std::string(kind) + " " + path.native() + " kann nicht entfernt werden: "
                 + ErrorReason(error) + ".";
    };
    if (!temporaryShortcut_.empty())
        if (const std::error_code error = files_.Remove(temporaryShortcut_))
            note("Die Datei", temporaryShortcut_, error);
    if (!writtenShortcut_.empty())
        if (const std::error_code error = files_.Remove(writtenShortcut_))
            note("Die Verknüpfung", writtenShortcut_, error);
    // Folders made for the entry go only while empty: something else may
    // have put files there in the meantime.
    for (auto folder = createdDirectories_.rbegin(); folder != createdDirectories_.rend(); ++folder)
        if (const std::error_code error = files_.Remove(*folder);
            error && error != std::errc::directory_not_empty && error != std::errc::file_exists)
            note("Das Verzeichnis", *folder, error);
    if (stagingCreated_)
        if (const std::error_code error = files_.RemoveAll(staging_))
            note("Das Verzeichnis", staging_, error);
    if (folderCreated_)
        if (const std::error_code error = files_.RemoveAll(folder_))
            note("Das Verzeichnis", folder_, error);

    // The state is cleared, so a second Rollback does nothing.
    temporaryShortcut_.clear();
    writtenShortcut_.clear();
    createdDirectories_.clear();
    stagingCreated_ = false;
    folderCreated_ = false;
    // Notes are appended to the failure message that caused the rollback.
    error_ += notes;
    return notes.empty();
}

} // namespace Installer
