#include "data/TextFile.h"

#include "engine/RuntimeError.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DataFiles {

namespace {

constexpr int BadNumberCode = 106; // the runtime's "invalid numeric format"

// Just after the last line that holds at least one byte: trailing empty lines
// (CR LF or LF alone) are cut off. An unterminated last line always holds one.
std::size_t EndOfContent(std::string_view bytes)
{
    std::size_t end = bytes.size();
    while (end > 0 && bytes[end - 1] == '\n') {
        const std::size_t lineFeed = end - 1;
        if (lineFeed == 0 || bytes[lineFeed - 1] == '\n') {
            end = lineFeed; // LF alone
        } else if (bytes[lineFeed - 1] == '\r' && (lineFeed == 1 || bytes[lineFeed - 2] == '\n')) {
            end = lineFeed - 1; // CR LF alone
        } else {
            break;
        }
    }
    return end;
}

// Closes a descriptor on every path.
class FileHandle {
public:
    explicit FileHandle(int descriptor) : Descriptor(descriptor) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle()
    {
        if (Descriptor >= 0)
            ::close(Descriptor);
    }
    int Get() const { return Descriptor; }
    // Gives the descriptor up without closing it.
    int Release()
    {
        const int descriptor = Descriptor;
        Descriptor = -1;
        return descriptor;
    }
    // Closes now and reports the result (a late write error shows here).
    int Close()
    {
        const int result = ::close(Descriptor);
        Descriptor = -1;
        return result;
    }

private:
    int Descriptor;
};

int OpenOrThrow(const std::filesystem::path& file, int flags, mode_t mode = 0)
{
    int descriptor;
    do
        descriptor = ::open(file.c_str(), flags | O_CLOEXEC, mode);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        ThrowFileError(errno);
    return descriptor;
}

std::atomic<FileSystemCalls*> InstalledCalls{nullptr};
std::atomic<LockWaiting*> InstalledWaiting{nullptr};

FileSystemCalls& Calls()
{
    static FileSystemCalls system;
    FileSystemCalls* installed = InstalledCalls.load();
    return installed != nullptr ? *installed : system;
}

} // namespace

LineReader::LineReader(std::string_view bytes) : Bytes(bytes), ContentEnd(EndOfContent(bytes)) {}

std::string_view LineReader::ReadLine()
{
    if (AtEnd())
        return {};
    const std::size_t start = Position;
    const std::size_t lineFeed = Bytes.find('\n', start);
    std::size_t end;
    if (lineFeed == std::string_view::npos) {
        end = Bytes.size();
        Position = Bytes.size();
    } else {
        end = lineFeed;
        Position = lineFeed + 1;
        if (end > start && Bytes[end - 1] == '\r')
            --end;
    }
    return Bytes.substr(start, end - start);
}

void LineReader::SkipLine()
{
    const std::size_t lineFeed = Bytes.find('\n', Position);
    Position = lineFeed == std::string_view::npos ? Bytes.size() : lineFeed + 1;
}

void LineReader::SkipBlanksBeforeNumber()
{
    while (Position < Bytes.size() && IsBlankBeforeNumber(Bytes[Position]))
        ++Position;
}

int LineReader::ReadInteger()
{
    SkipBlanksBeforeNumber();
    if (AtEnd())
        return 0;
    return LeadingInteger(ReadLine());
}

void LineReader::SkipInteger()
{
    SkipBlanksBeforeNumber();
    SkipLine();
}

bool IsBlankBeforeNumber(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int LeadingInteger(std::string_view line)
{
    std::size_t at = 0;
    bool negative = false;
    if (at < line.size() && (line[at] == '+' || line[at] == '-')) {
        negative = line[at] == '-';
        ++at;
    }
    // Accumulated as a negative number so that INT_MIN fits; clamped below
    // INT_MIN so that a long row of digits cannot overflow.
    constexpr std::int64_t TooSmall = std::int64_t{INT_MIN} - 1;
    std::int64_t value = 0;
    std::size_t digits = 0;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') {
        value = value * 10 - (line[at] - '0');
        if (value < TooSmall)
            value = TooSmall;
        ++at;
        ++digits;
    }
    if (digits == 0)
        throw Rechn::InOutError(BadNumberCode);
    if (!negative)
        value = -value;
    if (value < INT_MIN || value > INT_MAX)
        throw Rechn::InOutError(BadNumberCode);
    return static_cast<int>(value);
}

void LineWriter::WriteLine(std::string_view text)
{
    const std::size_t start = Buffer.size();
    Buffer.append(text);
    for (std::size_t i = start; i < Buffer.size(); ++i)
        if (Buffer[i] == '\n')
            Buffer[i] = ' ';
    Buffer.append("\r\n");
}

void LineWriter::WriteInteger(int value) { WriteLine(std::to_string(value)); }

Rechn::RuntimeError FileError(int code)
{
    if (code == ENOENT)
        return Rechn::FileNotFoundError();
    const std::string number = Rechn::InOutError(code).what();
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        return Rechn::RuntimeError(number + " (Datenträger voll)");
    case EROFS:
        return Rechn::RuntimeError(number + " (Datenträger schreibgeschützt)");
    default:
        return Rechn::InOutError(code);
    }
}

void ThrowFileError(int code) { throw FileError(code); }

int FileSystemCalls::Write(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int FileSystemCalls::SyncFile(int descriptor) { return ::fsync(descriptor) == 0 ? 0 : errno; }

int FileSystemCalls::Rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int FileSystemCalls::SyncFolder(const std::filesystem::path& folder)
{
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    const int result = ::fsync(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    return result;
}

FileSystemCalls* UseFileSystemCalls(FileSystemCalls* calls) { return InstalledCalls.exchange(calls); }

LockWaiting* UseLockWaiting(LockWaiting* waiting) { return InstalledWaiting.exchange(waiting); }

LockWaitCancelled::LockWaitCancelled() : Rechn::RuntimeError(LockWaitCancelledMessage) {}

namespace {

// Opens without waiting (a FIFO would block an open for reading until a
// writer comes) and refuses what is not a regular file: a FIFO never ends, a
// device such as /dev/zero would fill the memory.
int OpenRegularFile(const std::filesystem::path& file, int flags, struct stat& status)
{
    const int descriptor = OpenOrThrow(file, flags | O_NONBLOCK);
    FileHandle handle(descriptor);
    if (::fstat(descriptor, &status) != 0)
        ThrowFileError(errno);
    if (S_ISDIR(status.st_mode))
        ThrowFileError(EISDIR);
    if (!S_ISREG(status.st_mode))
        ThrowFileError(EINVAL);
    const int fileFlags = ::fcntl(descriptor, F_GETFL);
    if (fileFlags >= 0)
        ::fcntl(descriptor, F_SETFL, fileFlags & ~O_NONBLOCK);
    return handle.Release();
}

std::string ReadAll(int descriptor, const struct stat& status)
{
    // Read straight into a buffer of the file's size; a file that grows
    // meanwhile is read to its end all the same.
    std::string bytes(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 0) + 1, '\0');
    std::size_t length = 0;
    for (;;) {
        if (length == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t count = ::read(descriptor, bytes.data() + length, bytes.size() - length);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            ThrowFileError(errno);
        }
        if (count == 0)
            break;
        length += static_cast<std::size_t>(count);
    }
    bytes.resize(length);
    return bytes;
}

// The folder's advisory lock, held while this lives. The lock goes with the
// descriptor, also when a process is killed. While another program holds it,
// the lock is tried again in short steps, and the installed LockWaiting is
// asked each time whether to go on.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder)
        : Handle(OpenOrThrow((folder.empty() ? std::filesystem::path(".") : folder) / LockFileName,
                             O_RDWR | O_CREAT | O_NOFOLLOW, 0666))
    {
        if (TryLock())
            return;
        LockWaiting* const waiting = InstalledWaiting.load();
        const auto start = std::chrono::steady_clock::now();
        bool asked = false;
        // WaitEnded is owed once KeepWaiting has been called, however the
        // wait ends (also by an exception).
        const auto ended = [&] {
            if (asked)
                waiting->WaitEnded();
        };
        try {
            for (;;) {
                std::this_thread::sleep_for(LockWaitStep);
                if (TryLock())
                    break;
                if (waiting == nullptr)
                    continue;
                asked = true;
                const auto waited =
                    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
                if (!waiting->KeepWaiting(waited))
                    throw LockWaitCancelled();
            }
        } catch (...) {
            ended();
            throw;
        }
        ended();
    }

private:
    // True when the lock is ours now, false while another holds it.
    bool TryLock()
    {
        for (;;) {
            if (::flock(Handle.Get(), LOCK_EX | LOCK_NB) == 0)
                return true;
            if (errno == EWOULDBLOCK)
                return false;
            if (errno != EINTR)
                ThrowFileError(errno);
        }
    }

    FileHandle Handle; // closing it releases the lock
};

// Where the file really lies: a symbolic link is followed to its final target,
// which is then replaced in its own folder and the link stays as it was.
std::filesystem::path RealFile(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, error)))
        return file;
    const std::filesystem::path target = std::filesystem::canonical(file, error);
    if (error)
        ThrowFileError(error.value());
    return target;
}

// A temporary file of this change: <temporaryName>.<process>-<random>.
bool IsTemporaryName(const std::string& name, const std::string& temporaryName)
{
    return name == temporaryName
           || (name.size() > temporaryName.size() + 1 && name.compare(0, temporaryName.size(), temporaryName) == 0
               && name[temporaryName.size()] == '.');
}

// Removes the temporary files that runs killed in the middle left in the
// folder. Holding the folder's lock, no other change of ours is writing one.
// Anything else of such a name (a folder, say) is left alone.
void RemoveLeftovers(const std::filesystem::path& folder, const std::string& temporaryName)
{
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error), end;
         !error && entry != end; entry.increment(error)) {
        const std::filesystem::path& path = entry->path();
        if (!IsTemporaryName(path.filename().string(), temporaryName))
            continue;
        std::error_code ignored;
        if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ignored)))
            ::unlink(path.c_str());
    }
}

// Creates a new temporary file of a unique name in the folder, exclusively
// and without following a link; returns its descriptor and sets `path`.
int CreateTemporary(const std::filesystem::path& folder, const std::string& temporaryName,
                    std::filesystem::path& path)
{
    static thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0;; ++attempt) {
        char suffix[40];
        std::snprintf(suffix, sizeof suffix, ".%ld-%08llx", static_cast<long>(::getpid()),
                      static_cast<unsigned long long>(random() & 0xFFFFFFFFu));
        path = folder / (temporaryName + suffix);
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0)
            return descriptor;
        if (errno != EEXIST || attempt == 100)
            ThrowFileError(errno);
    }
}

// Writes the new contents into a temporary file, flushes it and renames it
// over `target`, then flushes the folder. On a failure the temporary file is
// gone again.
void WriteAndRename(const std::filesystem::path& folder, const std::string& temporaryName,
                    const std::filesystem::path& target, std::string_view contents, const struct stat* old)
{
    RemoveLeftovers(folder, temporaryName);
    std::filesystem::path temporary;
    FileHandle handle(CreateTemporary(folder, temporaryName, temporary));
    FileSystemCalls& calls = Calls();

    int failure = 0;
    // The new file keeps the permissions of the old one.
    if (old != nullptr && ::fchmod(handle.Get(), old->st_mode & 07777) != 0)
        failure = errno;
    if (failure == 0)
        failure = calls.Write(handle.Get(), contents);
    if (failure == 0)
        failure = calls.SyncFile(handle.Get());
    if (handle.Close() != 0 && failure == 0)
        failure = errno;
    if (failure == 0)
        failure = calls.Rename(temporary, target);
    if (failure != 0) {
        ::unlink(temporary.c_str());
        ThrowFileError(failure);
    }
    calls.SyncFolder(folder);
}

} // namespace

int OpenForReading(const std::filesystem::path& file)
{
    struct stat status {};
    return OpenRegularFile(file, O_RDONLY, status);
}

std::string ReadWholeFile(const std::filesystem::path& file)
{
    struct stat status {};
    FileHandle handle(OpenRegularFile(file, O_RDONLY, status));
    return ReadAll(handle.Get(), status);
}

void ModifyFile(const std::filesystem::path& folder, const std::string& fileName,
                const std::string& temporaryName, const FileChange& change, WhenMissing missing)
{
    // The lock lies beside the real file. Should a link change while we wait
    // for it, the new target's folder is locked instead.
    std::filesystem::path target = RealFile(folder / fileName);
    std::unique_ptr<FolderLock> lock;
    for (;;) {
        lock = std::make_unique<FolderLock>(target.parent_path());
        std::filesystem::path now = RealFile(folder / fileName);
        if (now == target)
            break;
        lock.reset();
        target = std::move(now);
    }

    // Opened for writing although it is only read: a file we may not write
    // is refused here, as an append to it always was.
    std::string oldBytes;
    struct stat old {};
    bool exists = true;
    try {
        FileHandle handle(OpenRegularFile(target, O_RDWR, old));
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            ThrowFileError(EACCES); // read-only, even for the administrator
        oldBytes = ReadAll(handle.Get(), old);
    } catch (const Rechn::RuntimeError&) {
        std::error_code ignored;
        if (missing == WhenMissing::Fail || std::filesystem::exists(std::filesystem::symlink_status(target, ignored)))
            throw;
        exists = false; // created by this change
    }

    const std::string newBytes = change(oldBytes);
    WriteAndRename(target.parent_path(), temporaryName, target, newBytes, exists ? &old : nullptr);
}

void ReplaceFile(const std::filesystem::path& folder, const std::string& fileName,
                 const std::string& temporaryName, std::string_view contents)
{
    ModifyFile(folder, fileName, temporaryName, [&](const std::string&) { return std::string(contents); },
               WhenMissing::StartEmpty);
}

void AppendToFile(const std::filesystem::path& folder, const std::string& fileName,
                  const std::string& temporaryName, std::string_view lines, WhenMissing missing)
{
    ModifyFile(
        folder, fileName, temporaryName,
        [&](const std::string& oldBytes) {
            std::string bytes;
            bytes.reserve(oldBytes.size() + 2 + lines.size());
            bytes = oldBytes;
            if (!bytes.empty() && bytes.back() != '\n')
                bytes += "\r\n"; // the last line has no line end yet
            bytes.append(lines);
            return bytes;
        },
        missing);
}

std::filesystem::path WorkingFolder()
{
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    if (error || folder.empty())
        return ".";
    return folder;
}

} // namespace DataFiles
