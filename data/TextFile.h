// The line layer under the three data files.
//
// Data files are Windows-1252 text, kept here as bytes. On reading, a line
// ends at CR LF or at a lone LF; a CR that is not followed by LF belongs to
// the line. Every line written ends in CR LF. Reading past the end of the
// data gives empty lines.
//
// ReadWholeFile      the bytes of a regular file; "Datei nicht gefunden" when
//                    it is missing, "E/A-Fehler <errno>" for any other
//                    failure. A FIFO, a device or anything else that is not a
//                    regular file is refused without waiting for it
//                    ("E/A-Fehler 21" for a folder, "E/A-Fehler 22" otherwise).
// OpenForReading     the one way a data file is opened for reading (also by
//                    LineStream), with the same errors and refusals.
// ModifyFile         the one way a data file is changed: a locked
//                    read-modify-write. A symbolic link is followed to the
//                    file it points to; the lock is taken in that file's own
//                    folder, so that every data folder sharing the file
//                    through links waits for the same lock. ModifyFile then
//                    reads the file, asks `change` for the new contents,
//                    writes them under a temporary name of its own beside
//                    the file (<temporaryName>.<unique>, created exclusively,
//                    links not followed; files of that pattern left by a
//                    crashed run are removed first), flushes them to disk,
//                    renames them over the file, which keeps its permissions,
//                    and flushes the folder. At every instant the complete
//                    old or the complete new file is there under its name; a
//                    failure (also one thrown by `change`) leaves the old
//                    file as it was and removes the temporary file again. A
//                    read-only file (no write permission, or none granted to
//                    us) is refused with "E/A-Fehler 13". The link stays a
//                    link.
// ReplaceFile        ModifyFile with contents that do not depend on the old
//                    ones; a missing file is created.
// AppendToFile       ModifyFile that adds lines at the end, first a line end
//                    when the last line has none; a crash in the middle
//                    leaves the old file, never half a record.
//
// The lock is an advisory lock (flock) on the file .vorla.lock in the folder
// of the file changed; every program of ours that changes a data file takes
// it, waiting while another one holds it. So two programs at once never undo
// each other's changes. The wait goes in short steps and tells the installed
// LockWaiting at each step, which may give the change up (a window stays
// responsive meanwhile and offers to cancel). Readers take no lock: they see
// the old or the new file.
//
// Every file is closed on every path. Errors are Rechn::RuntimeError; a full
// disk and a read-only medium carry a German reason behind the number
// ("E/A-Fehler 28 (Datenträger voll)").
#pragma once

#include "engine/RuntimeError.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace DataFiles {

// The integer lines' rules, shared by LineReader and LineStream (LineStream.h):
// blanks and line ends stand in front of the number, which is an optionally
// signed decimal integer at the start of its line; the rest of the line is
// dropped. A line without a number, or one beyond 32 bits, is
// "E/A-Fehler 106".
bool IsBlankBeforeNumber(char c);
int LeadingInteger(std::string_view line);

class LineReader {
public:
    explicit LineReader(std::string_view bytes);

    // True once every byte has been read.
    bool AtEnd() const { return Position >= Bytes.size(); }

    // True when nothing but empty lines is left: a catalogue holds no further
    // record then (an empty file holds none, a trailing blank line adds none).
    bool OnlyEmptyLinesRemain() const { return Position >= ContentEnd; }

    // The next line without its line end; empty at the end of the data.
    std::string_view ReadLine();

    // Skips the next line unread.
    void SkipLine();

    // An integer line: blanks and line ends in front of the number are
    // skipped, an optionally signed decimal integer is read and the rest of
    // its line is dropped. At the end of the data the value is 0. A line
    // without a number, or one beyond 32 bits, is "E/A-Fehler 106".
    int ReadInteger();

    // Passes an integer line over as ReadInteger reads it (the blanks and
    // line ends in front of it too), without reading the number.
    void SkipInteger();

private:
    void SkipBlanksBeforeNumber();

    std::string_view Bytes;
    std::size_t Position = 0;
    std::size_t ContentEnd = 0; // just after the last line that is not empty
};

// Collects lines, each followed by CR LF. A LF inside a text would split it
// into two lines and shift every later record, so it is written as a blank.
class LineWriter {
public:
    void WriteLine(std::string_view text);
    void WriteInteger(int value);
    const std::string& Text() const { return Buffer; }

private:
    std::string Buffer;
};

std::string ReadWholeFile(const std::filesystem::path& file);

// What ModifyFile does when the file is missing: report "Datei nicht
// gefunden" (the three data files of the program), or start from empty
// contents (a file that the program creates at its first change).
enum class WhenMissing { Fail, StartEmpty };

// Gets the old bytes, gives the new bytes.
using FileChange = std::function<std::string(const std::string& oldBytes)>;

void ModifyFile(const std::filesystem::path& folder, const std::string& fileName,
                const std::string& temporaryName, const FileChange& change,
                WhenMissing missing = WhenMissing::Fail);

// Opens a data file for reading (every reader opens its file here); returns
// the descriptor, which the caller closes.
int OpenForReading(const std::filesystem::path& file);
void ReplaceFile(const std::filesystem::path& folder, const std::string& fileName,
                 const std::string& temporaryName, std::string_view contents);
void AppendToFile(const std::filesystem::path& folder, const std::string& fileName,
                  const std::string& temporaryName, std::string_view lines,
                  WhenMissing missing = WhenMissing::Fail);

// The lock file every change of a data file in a folder is serialised on.
inline constexpr const char* LockFileName = ".vorla.lock";

// The working directory, where the programs keep their data files. When it
// cannot be named (it has been deleted meanwhile) the result is ".", so
// every file operation then ends with its file error instead of the program.
std::filesystem::path WorkingFolder();

// The runtime error for a failed system call: "Datei nicht gefunden" for
// ENOENT, otherwise "E/A-Fehler <code>", followed by a plain reason for a
// full disk or quota (" (Datenträger voll)") and a read-only medium
// (" (Datenträger schreibgeschützt)").
[[noreturn]] void ThrowFileError(int code);
Rechn::RuntimeError FileError(int code);

// The system calls by which a change reaches the disk, in this order: the new
// contents are written to the temporary file, flushed, renamed over the file,
// and the folder is flushed. Each returns 0 or the errno of its failure. A
// test installs its own to record the order or to fail one of them.
class FileSystemCalls {
public:
    virtual ~FileSystemCalls() = default;
    virtual int Write(int descriptor, std::string_view bytes); // every byte
    virtual int SyncFile(int descriptor);
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // A file system that cannot flush a folder is no error (the rename has
    // succeeded by then); the result is only reported.
    virtual int SyncFolder(const std::filesystem::path& folder);
};

// Puts `calls` in place for every later change (nullptr: the system's own);
// returns the ones in place before.
FileSystemCalls* UseFileSystemCalls(FileSystemCalls* calls);

// Told while a change waits for the lock that another program holds.
class LockWaiting {
public:
    virtual ~LockWaiting() = default;
    // Called every LockWaitStep or so while the lock is held elsewhere, with
    // the time waited so far. False gives the change up: nothing is changed
    // and ModifyFile throws LockWaitCancelled.
    virtual bool KeepWaiting(std::chrono::milliseconds waited) = 0;
    // Called once when a wait that has called KeepWaiting ends, either way.
    virtual void WaitEnded() {}
};

inline constexpr std::chrono::milliseconds LockWaitStep{20};

// Puts `waiting` in place for every later change (nullptr: wait without
// asking, as a command-line program does); returns the one in place before.
LockWaiting* UseLockWaiting(LockWaiting* waiting);

// A change given up while it waited for the lock.
class LockWaitCancelled : public Rechn::RuntimeError {
public:
    LockWaitCancelled();
};
inline constexpr const char* LockWaitCancelledMessage =
    "Die Änderung wurde abgebrochen: Die Daten werden gerade von einem anderen Vorla-Nusk-Fenster geändert. "
    "Es wurde nichts gespeichert.";

} // namespace DataFiles
