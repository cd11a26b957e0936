/*
 * Implements shapelib's SAHooks file callbacks over POSIX descriptors for a dBASE table. It keeps
 * the 32-byte header and one read-ahead block in memory, and gathers writes that follow each other
 * into one pending run that is written with pwrite. Each SAFile handle is a heap OpenFile cast to
 * the opaque type: Open creates it and Close flushes and deletes it. Read, an end-relative Seek,
 * Flush, Close, RereadShape and TakeWriteError flush pending bytes first. OpenTableFile sets
 * thread-local state so that Open uses the given path for shapelib's ".dbf" name and records the
 * handle it made.
 */
#include "TableFile.h"

#include "FileNames.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace data {

namespace {

// The fixed dBASE header length; only this prefix is cached and parsed.
constexpr SAOffset kHeaderSize = 32;
// Reads smaller than this refill the read-ahead block; larger ones go straight to the caller's
// buffer.
constexpr SAOffset kBlockSize = 16 * 1024;

struct OpenFile {
    int fd = -1;
    SAOffset pos = 0;
    // Valid only while headerKnown; Write patches it so that it matches pending bytes not yet in
    // the file.
    std::array<char, kHeaderSize> header{};
    bool headerKnown = false;
    std::vector<char> block; // the bytes from blockStart on, as read or since written
    SAOffset blockStart = 0;
    std::string pending; // written bytes not yet in the file, from pendingStart on
    SAOffset pendingStart = 0;
    // The first errno of a failed flush, kept until TakeWriteError; while it is nonzero, pending
    // bytes are dropped unwritten.
    Errno writeError = 0;
};

// The handle is the OpenFile pointer made by Open and stays valid until Close deletes it.
OpenFile& Of(SAFile file)
{
    return *reinterpret_cast<OpenFile*>(file);
}

// After a failed write nothing more is written until the failure is taken:
// a post whose row did not reach the file does not count it in the header.
void FlushPending(OpenFile& f)
{
    if (f.writeError != 0)
        f.pending.clear();
    // A short write continues from where it stopped, at pendingStart + done; EINTR retries the
    // same range.
    for (SAOffset done = 0; done < f.pending.size();) {
        const ssize_t put = ::pwrite(f.fd, f.pending.data() + done, f.pending.size() - done,
                                     static_cast<off_t>(f.pendingStart + done));
        if (put < 0 && errno == EINTR)
            continue;
        // A write of zero bytes is recorded as EIO so that the loop cannot spin.
        if (put <= 0) {
            if (f.writeError == 0)
                f.writeError = put < 0 ? errno : EIO;
            break;
        }
        done += static_cast<SAOffset>(put);
    }
    f.pending.clear();
    // The head as written may not be the file's: it is read again when needed.
    if (f.writeError != 0)
        f.headerKnown = false;
}

// The head written again as the file already holds it, as a row changed in
// place does: there is nothing to write.
bool RewritesKnownHeader(const OpenFile& f, const char* from, SAOffset bytes)
{
    return f.headerKnown && f.writeError == 0 && f.pos == 0 && bytes == kHeaderSize &&
           std::memcmp(from, f.header.data(), kHeaderSize) == 0;
}

// Copies what `from` (starting at file offset `start`) holds of [pos, pos + size).
void Patch(char* to, SAOffset pos, SAOffset size, const char* from, SAOffset start, SAOffset length)
{
    // Intersects the two ranges. For example, with the header (pos 0, size 32) and 10 bytes
    // written at 30, first is 30 and last is 32, so from[0..1] lands in header[30..31].
    const SAOffset first = std::max(pos, start);
    const SAOffset last = std::min(pos + size, start + length);
    if (first < last)
        std::memcpy(to + (first - pos), from + (first - start), last - first);
}

// True when all of [pos, pos + size) lies inside [start, start + length).
bool Covers(SAOffset start, SAOffset length, SAOffset pos, SAOffset size)
{
    return pos >= start && pos + size <= start + length;
}

// Returns the bytes read; this is fewer than size at end of file or on an error, which it does not
// report.
SAOffset ReadAt(OpenFile& f, char* to, SAOffset size, SAOffset pos)
{
    SAOffset done = 0;
    while (done < size) {
        const ssize_t got = ::pread(f.fd, to + done, size - done, static_cast<off_t>(pos + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<SAOffset>(got);
    }
    return done;
}

// Serves a read from the header cache, then from the block, then straight from the file for large
// reads, and otherwise refills the block at pos. It returns whole items, so with size 10 and 25
// bytes got it returns 2.
SAOffset Read(void* buffer, SAOffset size, SAOffset count, SAFile file)
{
    OpenFile& f = Of(file);
    FlushPending(f);
    char* to = static_cast<char*>(buffer);
    const SAOffset bytes = size * count;
    SAOffset got = 0;
    if (f.headerKnown && Covers(0, kHeaderSize, f.pos, bytes)) {
        std::memcpy(to, f.header.data() + f.pos, bytes);
        got = bytes;
    } else if (!f.block.empty() && Covers(f.blockStart, f.block.size(), f.pos, bytes)) {
        std::memcpy(to, f.block.data() + (f.pos - f.blockStart), bytes);
        got = bytes;
    } else if (bytes >= kBlockSize) {
        got = ReadAt(f, to, bytes, f.pos);
    } else {
        // The block shrinks to the bytes actually read, so near end of file it may hold less than
        // requested, or nothing.
        f.block.resize(kBlockSize);
        f.block.resize(ReadAt(f, f.block.data(), kBlockSize, f.pos));
        f.blockStart = f.pos;
        got = std::min<SAOffset>(bytes, f.block.size());
        std::memcpy(to, f.block.data(), got);
    }
    // The first read from offset 0 that returns at least 32 bytes fills the header cache.
    if (!f.headerKnown && f.pos == 0 && got >= kHeaderSize) {
        std::memcpy(f.header.data(), to, kHeaderSize);
        f.headerKnown = true;
    }
    f.pos += got;
    return size == 0 ? 0 : got / size;
}

// Nothing reaches the descriptor here unless a non-contiguous write forces a flush, and count is
// always returned. Failures surface later through Flush or TakeWriteError.
SAOffset Write(void* buffer, SAOffset size, SAOffset count, SAFile file)
{
    OpenFile& f = Of(file);
    const char* from = static_cast<const char*>(buffer);
    const SAOffset bytes = size * count;
    if (RewritesKnownHeader(f, from, bytes)) {
        f.pos += bytes;
        return count;
    }
    // A write extends the run only if it starts where the run ends. With 200 bytes pending from
    // 1000, a write at 1200 is appended; a write at 0 flushes first and starts a new run at 0.
    if (f.pending.empty() || f.pendingStart + f.pending.size() != f.pos) {
        FlushPending(f);
        f.pendingStart = f.pos;
    }
    f.pending.append(from, bytes);
    // Keeps both caches equal to what the file will hold once the run is flushed; an empty block
    // gets no copy.
    if (f.headerKnown)
        Patch(f.header.data(), 0, kHeaderSize, from, f.pos, bytes);
    Patch(f.block.data(), f.blockStart, f.block.size(), from, f.pos, bytes);
    f.pos += bytes;
    return count;
}

// SEEK_SET and SEEK_CUR only move pos. Any other whence flushes first, so the size from fstat
// includes pending bytes, and it returns -1 when fstat fails.
SAOffset Seek(SAFile file, SAOffset offset, int whence)
{
    OpenFile& f = Of(file);
    if (whence == SEEK_SET) {
        f.pos = offset;
    } else if (whence == SEEK_CUR) {
        f.pos += offset;
    } else {
        FlushPending(f);
        struct stat info {};
        if (::fstat(f.fd, &info) != 0)
            return static_cast<SAOffset>(-1);
        f.pos = static_cast<SAOffset>(info.st_size) + offset;
    }
    return 0;
}

SAOffset Tell(SAFile file)
{
    return Of(file).pos;
}

// Returns -1 while a write failure is recorded, without clearing it.
int Flush(SAFile file)
{
    OpenFile& f = Of(file);
    FlushPending(f);
    return f.writeError == 0 ? 0 : -1;
}

// Returns close's result; a write failure found in the last flush is not reported here, and the
// handle is gone afterwards.
int Close(SAFile file)
{
    OpenFile* f = &Of(file);
    FlushPending(*f);
    const int closed = ::close(f->fd);
    delete f;
    return closed;
}

// The table OpenTableFile opens, and the file the hooks opened for it.
thread_local const char* t_tablePath = nullptr;
thread_local SAFile t_tableFile = nullptr;

// A '+' in access opens read-write and a leading 'w' creates and truncates. A name ending in
// ".dbf" in any case is replaced by t_tablePath while OpenTableFile has set it.
SAFile Open(const char* fileName, const char* access)
{
    const std::string_view name(fileName);
    const bool table = name.size() >= 4 && SameNameNoCase(name.substr(name.size() - 4), ".dbf");
    const bool update = std::strchr(access, '+') != nullptr;
    int flags = (update ? O_RDWR : O_RDONLY) | O_CLOEXEC;
    if (access[0] == 'w')
        flags |= O_CREAT | O_TRUNC;
    const int fd = ::open(table && t_tablePath != nullptr ? t_tablePath : fileName, flags, 0666);
    if (fd < 0)
        return nullptr;
    auto* file = new OpenFile;
    file->fd = fd;
    const SAFile opened = reinterpret_cast<SAFile>(file);
    if (table && t_tablePath != nullptr)
        t_tableFile = opened;
    return opened;
}

} // namespace

// Starts from shapelib's defaults and replaces the seven file callbacks; the other hooks keep
// their default behaviour.
SAHooks TableFileHooks()
{
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = Open;
    hooks.FRead = Read;
    hooks.FWrite = Write;
    hooks.FSeek = Seek;
    hooks.FTell = Tell;
    hooks.FFlush = Flush;
    hooks.FClose = Close;
    return hooks;
}

// The thread-locals are set just around DBFOpenLL, so only opens made during that call on this
// thread are redirected. "rb+" opens read-write without creating, and file stays null when the
// open fails.
OpenedTableFile OpenTableFile(const char* path)
{
    SAHooks hooks = TableFileHooks();
    t_tablePath = path;
    t_tableFile = nullptr;
    OpenedTableFile opened;
    opened.handle = DBFOpenLL(path, "rb+", &hooks);
    if (opened.handle != nullptr)
        opened.file = t_tableFile;
    t_tablePath = nullptr;
    t_tableFile = nullptr;
    return opened;
}

// Flushes, drops both caches and reads 32 bytes at offset 0; after a short read the header stays
// unknown.
std::optional<TableShape> RereadShape(SAFile file)
{
    OpenFile& f = Of(file);
    FlushPending(f);
    f.block.clear();
    f.headerKnown = false;
    if (ReadAt(f, f.header.data(), kHeaderSize, 0) != kHeaderSize)
        return std::nullopt;
    f.headerKnown = true;
    const auto byte = [&f](int at) { return static_cast<unsigned char>(f.header[at]); };
    TableShape shape;
    // The fields are little-endian, as dBASE stores them: bytes 8 and 9 of 0x41 and 0x01 give a
    // header length of 0x141, which is 321.
    shape.records = static_cast<int>(byte(4) | byte(5) << 8 | byte(6) << 16 |
                                     static_cast<unsigned>(byte(7)) << 24);
    shape.headerLength = byte(8) | byte(9) << 8;
    shape.recordLength = byte(10) | byte(11) << 8;
    return shape;
}

// Compares device and inode of the open descriptor with those of the path; false if either call
// fails, as when the path was removed.
bool StillAt(SAFile file, const char* path)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(Of(file).fd, &open) == 0 && ::stat(path, &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Flushes first so that a failure of still-pending bytes is the one returned; clearing it lets
// later writes reach the file again.
Errno TakeWriteError(SAFile file)
{
    OpenFile& f = Of(file);
    FlushPending(f);
    const Errno error = f.writeError;
    f.writeError = 0;
    return error;
}

} // namespace data
