#pragma once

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

// Replaces `path` with a file of `bytes` so that a crash leaves the old file
// or the whole new one, never a part. Throws kz::Error naming `path`.
void WriteFileDurably(const std::filesystem::path& path, std::string_view bytes);

} // namespace data
