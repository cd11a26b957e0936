#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

// File operations on POSIX calls, each with the errno of its failure:
// whole reads, and writes that a crash never leaves half done.
namespace data {

// Outcome of one file-system step: 0, or the errno of its failure.
using Errno = int;

// An open file descriptor, closed with the object.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        Reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    int Get() const { return m_fd; }
    // Takes `fd`, closing the descriptor held so far.
    void Reset(int fd);
    Errno Close();

private:
    int m_fd;
};

// The whole file into `bytes`.
Errno ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

Errno SyncFolder(const std::filesystem::path& folder);

// Renames without replacing a file that appeared meanwhile: EEXIST then.
Errno RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// A new hidden file in `folder` for `name` (mode 0666 less the umask); `temp`
// receives its path. The caller writes it, flushes it and gives it its name.
Errno CreateTemporaryFile(const std::filesystem::path& folder, std::string_view name,
                          FileDescriptor& file, std::filesystem::path& temp);

// Writes all of `bytes` to `file` at its position.
Errno WriteAll(const FileDescriptor& file, std::string_view bytes);

// Writes `bytes` to a temporary file in `folder` and flushes it to disk; on
// failure nothing is left behind.
Errno WriteTemporaryFile(const std::filesystem::path& folder, std::string_view name,
                         std::string_view bytes, std::filesystem::path& temp);

// Which file a path names: the same until the file is deleted, renamed or
// not; nothing (zeros) when the path names no file.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t node = 0;
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity IdentityOf(const std::filesystem::path& path);

// Makes `bytes` the file's content from `offset` on, cutting what followed; a
// file shorter than `offset` gets them at its end; a missing file is made.
// Writing the same again changes nothing. Not flushed.
Errno WriteTail(const std::filesystem::path& path, std::uint64_t offset, std::string_view bytes);

// Writes the file `path` through the hidden name ".name.tmp" beside it, so
// that the name never holds a part of it and writing it again after a stop
// leaves nothing behind; what the name held is replaced. Not flushed.
Errno PlaceFile(const std::filesystem::path& path, std::string_view bytes);

// A file or folder opened to be flushed; -1 held when it cannot be opened.
FileDescriptor OpenForSync(const std::filesystem::path& path);

// Replaces `path` with a file of `bytes` so that a crash leaves the old file
// or the whole new one, never a part. Throws kz::Error naming `path`.
void WriteFileDurably(const std::filesystem::path& path, std::string_view bytes);

} // namespace data
