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
//                    read-modify-write. It waits for the folder's lock, reads
//                    the file, asks `change` for the new contents, writes them
//                    under a temporary name beside the file (created
//                    exclusively, links not followed; one left behind by a
//                    crashed run is removed first), flushes them to disk and
//                    renames them over the file, which keeps its permissions.
//                    At every instant the complete old or the complete new
//                    file is there under its name; a failure (also one thrown
//                    by `change`) leaves the old file as it was and removes
//                    the temporary file again. A read-only file (no write
//                    permission, or none granted to us) is refused with
//                    "E/A-Fehler 13". A symbolic link stays a link: the file
//                    it points to is replaced, in that file's own folder.
// ReplaceFile        ModifyFile with contents that do not depend on the old
//                    ones; a missing file is created.
// AppendToFile       ModifyFile that adds lines at the end, first a line end
//                    when the last line has none; a crash in the middle
//                    leaves the old file, never half a record.
//
// The lock is an advisory lock (flock) on the file .vorla.lock in the data
// folder; every program of ours that changes a data file takes it, waiting
// while another one holds it. So two programs at once never undo each
// other's changes. Readers take no lock: they see the old or the new file.
//
// Every file is closed on every path. Errors are Rechn::RuntimeError.
#pragma once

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

private:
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
// ENOENT, otherwise "E/A-Fehler <code>".
[[noreturn]] void ThrowFileError(int code);

} // namespace DataFiles
