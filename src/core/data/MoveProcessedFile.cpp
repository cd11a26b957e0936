#include "MoveProcessedFile.h"

#include "FileIo.h"
#include "kz/Error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace data {

namespace {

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
Errno CopyIntoPlace(const fs::path& source, const fs::path& candidate, const fs::path& folder)
{
    FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0)
        return errno;
    FileDescriptor out;
    fs::path temp;
    if (const Errno created = CreateTemporaryFile(folder, "moving", out, temp); created != 0)
        return created;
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

Errno RemoveSource(const fs::path& source)
{
    ::chmod(source.c_str(), S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
    return ::unlink(source.c_str()) == 0 ? 0 : errno;
}

// Raises the failure, or reports it to the DEBUG callback.
fs::path Fail(const MoveOptions& options, Errno error, std::string_view message,
              const fs::path& path)
{
    if (!options.debug)
        throw kz::Error(message, path);
    if (options.onDebugFailure)
        options.onDebugFailure(std::strerror(error));
    return {};
}

} // namespace

fs::path FreeFileName(const fs::path& folder, const fs::path& name)
{
    fs::path candidate = folder / name;
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n)
        candidate = folder / (name.native() + "_" + std::to_string(n));
    return candidate;
}

fs::path MoveProcessedFile(const fs::path& source, const fs::path& target,
                           const fs::path& targetFolder, const MoveOptions& options)
{
    std::error_code ec;
    fs::create_directories(targetFolder, ec);
    const fs::path candidate = FreeFileName(targetFolder, target.filename());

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
