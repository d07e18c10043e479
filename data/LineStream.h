// Reading a data file line by line in chunks, with flat memory.
//
// The same line rules as LineReader (TextFile.h): a line ends at CR LF or at
// a lone LF, a CR not followed by LF belongs to the line, reading past the end
// gives empty lines, and an integer line skips blanks and line ends in front
// of an optionally signed decimal number ("E/A-Fehler 106" without one or
// beyond 32 bits). A catalogue scan reads record by record:
//
//   LineStream stream(file);
//   while (stream.NextRecord()) {
//       int left = stream.ReadInteger();
//       std::string_view name = stream.ReadLine();
//       ...
//   }
//
// NextRecord passes the empty lines in front of a record over (in one pass,
// however many there are) and is false once nothing but empty lines is left. The views that
// ReadLine returns stay valid until the next call of NextRecord, so a record's
// fields can be compared after all its lines have been read; the bytes of
// earlier records are not kept. The buffer holds one chunk plus the longest
// record, whatever the size of the file.
//
// The file is opened by OpenForReading (TextFile.h) and closed by the
// destructor; errors are Rechn::RuntimeError as for ReadWholeFile.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace DataFiles {

class LineStream {
public:
    static constexpr std::size_t DefaultChunkSize = 64 * 1024;

    explicit LineStream(const std::filesystem::path& file, std::size_t chunkSize = DefaultChunkSize);
    ~LineStream();
    LineStream(const LineStream&) = delete;
    LineStream& operator=(const LineStream&) = delete;

    // Releases the lines read so far; false when only empty lines are left.
    bool NextRecord();

    std::string_view ReadLine();
    void SkipLine();
    int ReadInteger();
    // Passes an integer line over as ReadInteger reads it (the blanks and
    // line ends in front of it too), without reading the number.
    void SkipInteger();

private:
    // Moves past blanks and line ends; false at the end of the file.
    bool SkipBlanksBeforeNumber();
    // True when the byte at offset scan is in the buffer, reading more of the
    // file as needed; false at the end of the file. Offsets move (scan with
    // them) when the current record outgrows the buffer.
    bool Available(std::size_t& scan);
    // Reads more of the file behind End; false at its end.
    bool Fill(std::size_t& scan);

    int Descriptor = -1;
    std::size_t ChunkSize;
    std::unique_ptr<char[]> Buffer;
    std::size_t Capacity = 0;
    std::size_t RecordStart = 0; // first byte of the current record
    std::size_t Position = 0;    // next byte to read
    std::size_t End = 0;         // bytes read from the file so far
    bool FileEnded = false;
    // Buffers outgrown during the current record; views may still point there.
    std::vector<std::unique_ptr<char[]>> Outgrown;
};

} // namespace DataFiles
