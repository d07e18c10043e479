#include "data/LineStream.h"

#include "engine/RuntimeError.h"
#include "data/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace DataFiles {

LineStream::LineStream(const std::filesystem::path& file, std::size_t chunkSize)
    : Descriptor(OpenForReading(file)), ChunkSize(std::max<std::size_t>(chunkSize, 16)),
      Buffer(new char[2 * ChunkSize]), Capacity(2 * ChunkSize)
{
}

LineStream::~LineStream()
{
    if (Descriptor >= 0)
        ::close(Descriptor);
}

bool LineStream::Fill(std::size_t& scan)
{
    if (FileEnded)
        return false;
    if (End == Capacity && Position == RecordStart && RecordStart > 0) {
        // Nothing of the current record has been handed out yet: the unread
        // rest moves to the front instead of into a larger buffer.
        const std::size_t kept = End - RecordStart;
        std::memmove(Buffer.get(), Buffer.get() + RecordStart, kept);
        scan -= RecordStart;
        Position = 0;
        End = kept;
        RecordStart = 0;
    } else if (End == Capacity) {
        // The current record fills the buffer: it moves into a larger one,
        // and the views already taken of it keep pointing into the old one.
        const std::size_t kept = End - RecordStart;
        const std::size_t larger = std::max(2 * Capacity, kept + ChunkSize);
        std::unique_ptr<char[]> buffer(new char[larger]);
        std::memcpy(buffer.get(), Buffer.get() + RecordStart, kept);
        Outgrown.push_back(std::move(Buffer));
        Buffer = std::move(buffer);
        Capacity = larger;
        scan -= RecordStart;
        Position -= RecordStart;
        End = kept;
        RecordStart = 0;
    }
    ssize_t count;
    do
        count = ::read(Descriptor, Buffer.get() + End, Capacity - End);
    while (count < 0 && errno == EINTR);
    if (count < 0)
        ThrowFileError(errno);
    if (count == 0) {
        FileEnded = true;
        return false;
    }
    End += static_cast<std::size_t>(count);
    return true;
}

bool LineStream::Available(std::size_t& scan)
{
    while (scan >= End)
        if (!Fill(scan))
            return false;
    return true;
}

bool LineStream::NextRecord()
{
    // No view of the last record is in use any more: the unread rest moves to
    // the front once little of it is left, so that the next chunk fits behind.
    Outgrown.clear();
    if (Position > 0 && End - Position < ChunkSize / 4) {
        std::memmove(Buffer.get(), Buffer.get() + Position, End - Position);
        End -= Position;
        Position = 0;
    }
    RecordStart = Position;

    // Empty lines (LF alone or CR LF alone) in front of the record are passed
    // over once, here, whatever their number; false when they reach the end
    // of the file.
    std::size_t scan = Position;
    for (;;) {
        if (!Available(scan))
            return false;
        const char c = Buffer[scan];
        if (c == '\r') {
            std::size_t next = scan + 1;
            if (!Available(next) || Buffer[next] != '\n')
                return true; // a CR of its own is a line's content
            scan = next;
        } else if (c != '\n') {
            return true;
        }
        RecordStart = Position = ++scan;
    }
}

std::string_view LineStream::ReadLine()
{
    std::size_t scan = Position;
    if (!Available(scan))
        return {};
    for (;;) {
        const char* data = Buffer.get();
        const void* lineFeed = std::memchr(data + scan, '\n', End - scan);
        if (lineFeed) {
            const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - data);
            const std::size_t start = Position;
            std::size_t end = at;
            if (end > start && data[end - 1] == '\r')
                --end;
            Position = at + 1;
            return {data + start, end - start};
        }
        scan = End;
        if (!Available(scan)) {
            // The last line of the file, without a line end.
            const std::size_t start = Position;
            Position = End;
            return {Buffer.get() + start, End - start};
        }
    }
}

void LineStream::SkipLine()
{
    std::size_t scan = Position;
    while (Available(scan)) {
        const void* lineFeed = std::memchr(Buffer.get() + scan, '\n', End - scan);
        if (lineFeed) {
            Position = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - Buffer.get()) + 1;
            return;
        }
        scan = End;
    }
    Position = End;
}

bool LineStream::SkipBlanksBeforeNumber()
{
    std::size_t at = Position; // never Position itself: Available moves both
    bool more = Available(at);
    while (more && IsBlankBeforeNumber(Buffer[at])) {
        ++at;
        more = Available(at);
    }
    Position = at;
    return more;
}

int LineStream::ReadInteger()
{
    if (!SkipBlanksBeforeNumber())
        return 0;
    return LeadingInteger(ReadLine());
}

void LineStream::SkipInteger()
{
    if (SkipBlanksBeforeNumber())
        SkipLine();
}

} // namespace DataFiles
