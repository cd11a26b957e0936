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

// The name of the n-th try: `name`, then name_1, name_2, ...
fs::path NumberedName(const fs::path& folder, const fs::path& name, int n)
{
    return n == 0 ? folder / name : folder / (name.native() + "_" + std::to_string(n));
}

// The first numbered name in `folder` that nothing holds now: the name a
// failed move tells, the one the move would have taken.
fs::path FirstFreeName(const fs::path& folder, const fs::path& name)
{
    std::error_code ec;
    int n = 0;
    while (fs::exists(fs::symlink_status(NumberedName(folder, name, n), ec)))
        ++n;
    return NumberedName(folder, name, n);
}

// Renames `from` to the first free numbered name in `folder`, set in
// `placed`. The rename itself refuses a taken name, so no name is looked up
// before it and a name taken meanwhile is never overwritten.
Errno PlaceUnderFreeName(const fs::path& from, const fs::path& folder, const fs::path& name,
                         fs::path& placed)
{
    for (int n = 0;; ++n) {
        placed = NumberedName(folder, name, n);
        const Errno renamed = RenameNoReplace(from, placed);
        if (renamed != EEXIST)
            return renamed;
    }
}

// Copies `source` to a temporary file in `folder`, flushes it to disk and
// gives it the first free name, set in `placed`. Nothing stays behind when a
// step fails.
Errno CopyIntoPlace(const fs::path& source, const fs::path& folder, const fs::path& name,
                    fs::path& placed)
{
    FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0)
        return errno;
    std::error_code ec;
    fs::create_directories(folder, ec);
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
        failure = PlaceUnderFreeName(temp, folder, name, placed);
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

// Renames `source` into `targetFolder`; the folder is made only when the
// rename finds it missing, so that a move looks nothing up before it.
Errno RenameIntoFolder(const fs::path& source, const fs::path& targetFolder, const fs::path& name,
                       fs::path& placed)
{
    const Errno moved = PlaceUnderFreeName(source, targetFolder, name, placed);
    if (moved != ENOENT)
        return moved;
    std::error_code ec;
    fs::create_directories(targetFolder, ec);
    return PlaceUnderFreeName(source, targetFolder, name, placed);
}

} // namespace

fs::path MoveProcessedFile(const fs::path& source, const fs::path& target,
                           const fs::path& targetFolder, const MoveOptions& options)
{
    const fs::path name = target.filename();
    fs::path placed;
    Errno moved = options.forceCopy ? EXDEV : RenameIntoFolder(source, targetFolder, name, placed);
    if (moved == 0)
        return placed;
    if (moved == EXDEV)
        moved = CopyIntoPlace(source, targetFolder, name, placed);
    if (moved != 0)
        return Fail(options, moved, "Не удалось скопировать файл ",
                    FirstFreeName(targetFolder, name));
    if (const Errno removed = RemoveSource(source); removed != 0)
        Fail(options, removed, "Не удалось удалить файл ", source);
    return placed;
}

} // namespace data
