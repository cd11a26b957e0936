#include "MoveProcessedFile.h"

#include "FileNames.h"
#include "kz/Cp1251Text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace data {

namespace {

// Outcome of one step: 0, or the errno of its failure.
using Errno = int;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    Errno Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

Errno SyncFolder(const std::string& folder)
{
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (dir.Get() < 0)
        return errno;
    return ::fsync(dir.Get()) == 0 ? 0 : errno;
}

// Renames without replacing a file that appeared meanwhile.
Errno RenameNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    ::unlink(from.c_str());
    return 0;
}

Errno CopyBytes(int from, int to)
{
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer.data() + done, static_cast<size_t>(got - done));
            if (put < 0 && errno != EINTR)
                return errno;
            done += put < 0 ? 0 : put;
        }
    }
}

// Copies `source` to a temporary file in `folder`, flushes it to disk and
// gives it the name `candidate`. Nothing stays behind when a step fails.
Errno CopyIntoPlace(const std::string& source, const std::string& candidate,
                    const std::string& folder)
{
    FileDescriptor in(::open(source.c_str(), O_RDONLY));
    if (in.Get() < 0)
        return errno;
    std::string temp = JoinPath(folder, ".moving-XXXXXX");
    FileDescriptor out(::mkstemp(temp.data()));
    if (out.Get() < 0)
        return errno;
    Errno failure = CopyBytes(in.Get(), out.Get());
    if (failure == 0 && ::fsync(out.Get()) != 0)
        failure = errno;
    if (const Errno closed = out.Close(); failure == 0)
        failure = closed;
    if (failure == 0)
        failure = RenameNoReplace(temp, candidate);
    if (failure != 0) {
        ::unlink(temp.c_str());
        return failure;
    }
    return SyncFolder(folder);
}

Errno RemoveSource(const std::string& source)
{
    ::chmod(source.c_str(), S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
    return ::unlink(source.c_str()) == 0 ? 0 : errno;
}

std::string FileNamePart(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Raises the failure, or reports it to the DEBUG callback.
std::string Fail(const MoveOptions& options, Errno error, std::string_view message,
                 const std::string& path)
{
    if (!options.debug)
        throw std::runtime_error(kz::Cp1251(message) + path);
    if (options.onDebugFailure)
        options.onDebugFailure(std::strerror(error));
    return {};
}

} // namespace

std::string FreeFileName(const std::string& folder, const std::string& name)
{
    std::string candidate = JoinPath(folder, name);
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n)
        candidate = JoinPath(folder, name + "_" + std::to_string(n));
    return candidate;
}

std::string MoveProcessedFile(const std::string& source, const std::string& target,
                              const std::string& targetFolder, const MoveOptions& options)
{
    std::error_code ec;
    fs::create_directories(targetFolder, ec);
    const std::string name = FileNamePart(target);
    std::string candidate = FreeFileName(targetFolder, name);

    Errno moved = options.forceCopy ? EXDEV : RenameNoReplace(source, candidate);
    if (moved == 0)
        return candidate;
    if (moved == EXDEV)
        moved = CopyIntoPlace(source, candidate, targetFolder);
    if (moved != 0)
        return Fail(options, moved, "Не удалось скопировать файл ", candidate);
    if (const Errno removed = RemoveSource(source); removed != 0) {
        Fail(options, removed, "Не удалось удалить файл ", source);
        return candidate;
    }
    return candidate;
}

} // namespace data
