// The line layer under the three data files.
//
// Data files are Windows-1252 text, kept here as bytes. On reading, a line
// ends at CR LF or at a lone LF; a CR that is not followed by LF belongs to
// the line. Every line written ends in CR LF. Reading past the end of the
// data gives empty lines.
//
// ReadWholeFile      the bytes of a file; "Datei nicht gefunden" when it is
//                    missing, "E/A-Fehler <errno>" for any other failure.
// OpenForReading     the one way a data file is opened for reading (also by
//                    LineStream), with the same errors.
// ReplaceFile        writes new contents under a temporary name beside the
//                    file, flushes them to disk and renames the temporary file
//                    over the file, which keeps its permissions. At every
//                    instant the complete old or the complete new file is
//                    there under its name; a failure leaves the old file as
//                    it was and removes the temporary file again.
// AppendToFile       appends lines to an existing file, adding a line end
//                    first when its last line has none; a failed write cuts
//                    the file back to its old length.
//
// Every file is closed on every path. Errors are Rechn::RuntimeError.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace DataFiles {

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
// Opens a data file for reading (every reader opens its file here); returns
// the descriptor, which the caller closes.
int OpenForReading(const std::filesystem::path& file);
void ReplaceFile(const std::filesystem::path& folder, const std::string& fileName,
                 const std::string& temporaryName, std::string_view contents);
void AppendToFile(const std::filesystem::path& file, std::string_view lines);

// The runtime error for a failed system call: "Datei nicht gefunden" for
// ENOENT, otherwise "E/A-Fehler <code>".
[[noreturn]] void ThrowFileError(int code);

} // namespace DataFiles
