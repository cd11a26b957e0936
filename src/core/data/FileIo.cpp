/*
 * Thin POSIX file helpers that return an errno value, or 0 on success. WriteFileDurably is the
 * exception and throws on failure. FileDescriptor owns one descriptor and closes it on destruction
 * or Reset; Close also reports the close error. WriteFileDurably chains a uniquely named temporary
 * file, a full write, fsync, close, a rename over the target and a folder fsync.
 */
#include "FileIo.h"

#include "kz/Error.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace data {

FileDescriptor::~FileDescriptor()
{
    // A negative value means no descriptor is held.
    if (m_fd >= 0)
        ::close(m_fd);
}

void FileDescriptor::Reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

Errno FileDescriptor::Close()
{
    const int fd = m_fd;
    // Cleared before closing, so the destructor never closes the descriptor twice.
    m_fd = -1;
    return ::close(fd) == 0 ? 0 : errno;
}

Errno ReadWholeFile(const fs::path& path, std::string& bytes)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0)
        return errno;
    bytes.clear();
    // Reads in 16 KiB chunks and retries reads interrupted by EINTR.
    char buffer[1 << 14];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got == 0)
            return 0;
        if (got > 0)
            bytes.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            return errno;
    }
}

Errno SyncFolder(const fs::path& folder)
{
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (dir.Get() < 0)
        return errno;
    return ::fsync(dir.Get()) == 0 ? 0 : errno;
}

Errno RenameNoReplace(const fs::path& from, const fs::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS means the flag or the call is unsupported; other errors, such as EEXIST,
    // are returned as they are.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // File systems without the flag: a hard link fails on an existing name too.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    ::unlink(from.c_str());
    return 0;
}

Errno CreateTemporaryFile(const fs::path& folder, std::string_view name, FileDescriptor& file,
                          fs::path& temp)
{
    static std::atomic<unsigned> counter{0};
    for (;;) {
        // The process id and a process-wide counter give names such as ".t.dbf.1234-0.tmp". On
        // EEXIST the loop tries the next counter.
        temp = folder / ("." + std::string(name) + "." + std::to_string(::getpid()) + "-" +
                         std::to_string(counter++) + ".tmp");
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            file.Reset(fd);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
}

Errno WriteAll(const FileDescriptor& file, std::string_view bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        // A write may put fewer bytes than asked, so the loop continues from `done`.
        const ssize_t put = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
        if (put >= 0)
            done += static_cast<std::size_t>(put);
        else if (errno != EINTR)
            return errno;
    }
    return 0;
}

Errno WriteTemporaryFile(const fs::path& folder, std::string_view name, std::string_view bytes,
                         fs::path& temp)
{
    FileDescriptor file;
    if (const Errno created = CreateTemporaryFile(folder, name, file, temp); created != 0)
        return created;
    Errno failure = WriteAll(file, bytes);
    // fsync before close, so the data is on disk before the rename exposes it.
    if (failure == 0 && ::fsync(file.Get()) != 0)
        failure = errno;
    // A close error counts only when nothing failed earlier.
    if (const Errno closed = file.Close(); failure == 0)
        failure = closed;
    if (failure != 0)
        ::unlink(temp.c_str());
    return failure;
}

void WriteFileDurably(const fs::path& path, std::string_view bytes)
{
    // A bare file name writes into the current folder.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    fs::path temp;
    if (WriteTemporaryFile(folder, path.filename().native(), bytes, temp) != 0)
        throw kz::Error("Не удалось записать файл ", path);
    // The file keeps the permissions it had (a folder shared by several users).
    if (struct stat old{}; ::stat(path.c_str(), &old) == 0)
        ::chmod(temp.c_str(), old.st_mode & 07777);
    // rename replaces the target in one step, so readers see either the old file or the new one.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        throw kz::Error("Не удалось заменить файл ", path);
    }
    // Makes the rename itself persistent.
    SyncFolder(folder);
}

FileIdentity IdentityOf(const fs::path& path)
{
    struct stat st {};
    // lstat takes a symlink's own identity; a failure gives a default identity.
    if (::lstat(path.c_str(), &st) != 0)
        return {};
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

Errno WriteTail(const fs::path& path, std::uint64_t offset, std::string_view bytes)
{
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    struct stat st {};
    if (file.Get() < 0 || ::fstat(file.Get(), &st) != 0)
        return errno;
    // An offset past the end is clamped to the size: offset 100 on a 60-byte file writes at 60.
    // Everything after the start is truncated.
    const auto start = std::min<std::uint64_t>(offset, static_cast<std::uint64_t>(st.st_size));
    if (::ftruncate(file.Get(), static_cast<off_t>(start)) != 0 ||
        ::lseek(file.Get(), static_cast<off_t>(start), SEEK_SET) < 0)
        return errno;
    if (const Errno written = WriteAll(file, bytes); written != 0)
        return written;
    return file.Close();
}

Errno PlaceFile(const fs::path& path, std::string_view bytes)
{
    // One fixed temporary name per target in the same folder; O_TRUNC overwrites any leftover.
    // There is no fsync here.
    const fs::path temp = path.parent_path() / ("." + path.filename().native() + ".tmp");
    FileDescriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.Get() < 0)
        return errno;
    Errno failure = WriteAll(file, bytes);
    if (const Errno closed = file.Close(); failure == 0)
        failure = closed;
    if (failure == 0 && ::rename(temp.c_str(), path.c_str()) != 0)
        failure = errno;
    if (failure != 0)
        ::unlink(temp.c_str());
    return failure;
}

FileDescriptor OpenForSync(const fs::path& path)
{
    // A negative descriptor in the result means the open failed.
    return FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
}

} // namespace data
